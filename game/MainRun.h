#pragma once
// The first component of the start scene: initialisation order, the first
// bundle, login and play-time analytics, the remote-configuration poll, the
// heartbeat and the emergency watchdog. Kept across scene loads.
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"

class MainRun : public engine::Behaviour {
 public:
  // Whole foreground seconds since start or since the last return to the foreground.
  int64_t timer = 0;
  // Seconds to the next heartbeat.
  float countdownTimer = 0;
  // The emergency watchdog is armed.
  bool canShowEmergency = true;
  // The remote-configuration fetch may still be asked for once.
  bool canCallQuestFirebase = true;
  // The remote configuration has arrived.
  bool mIsGetFirebase = false;

  // Foreground seconds after which a start stalled with every bundle in shows
  // the support-mail screen.
  static constexpr int64_t kEmergencySeconds = 15;
  static constexpr float kHeartbeatSeconds = 30;
  static constexpr float kLoginDelaySeconds = 5;

  void NotShowEmergency() { canShowEmergency = false; }

  // A fixed seed for the game's generator (--seed) instead of the local time.
  static void SetSeedOverride(std::optional<uint32_t> seed);
  // The seed the start uses: the override, else the local-time seed.
  static uint32_t StartSeed();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SendLoginEvents();
};
