#pragma once
// The ad-event counters (event_1..event_29 and event_r_1..event_r_29). A
// component of the start scene that registers itself when it wakes.
// Placeholder: the ad policy's work fills the counters; until then the wake is
// recorded in the CallJournal as "AdEventManager::Awake".
#include "engine/core/Object.h"
#include "game/GameType.h"

class AdEventManager : public engine::Behaviour {
 public:
  // The scene's instance once it has woken, else nullptr.
  static AdEventManager* Instance() { return sInstance.get(); }
  void Awake() override;
  // A game over with a continue to offer (counter 25 normal, 26 daily).
  // Placeholder: recorded as "AdEventManager::OnVideoShould" with the type.
  void OnVideoShould(GameType type);
  // A rewarded video was ready when the continue offer opened.
  // Placeholder: recorded as "AdEventManager::OnVideoFill" with the type.
  void OnVideoFill(GameType type);

 private:
  static engine::Ref<AdEventManager> sInstance;
};
