#pragma once
// The ad-event counters: 29 pairs of persistent counts in the preference
// store, "event_N" and "event_r_N" for N in 1..29. Every increment adds 1 to
// both keys of the pair; an absent key reads 0. A component of the start
// scene that registers itself when it wakes.
//
//   N  1..9   interstitial shown, by placement (Over, Show15, Show20, Open,
//             Pause, Resume, DailyShow15, DailySuccess, DailyFail); 10 any
//   N 11..19  interstitial should, same order; 20 any
//   N 21/22   rewarded video shown (normal / daily)
//   N 23/24   rewarded video ready when the continue offer opened
//   N 25/26   game over with a continue to offer
//   N 27/28   banner shown / failed; 29 either
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/GameType.h"
#include "services/AdType.h"

class AdEventManager : public engine::Behaviour {
 public:
  static constexpr int kCounters = 29;
  // Property names of the pairs are "EventTime" / "EventResume" + this suffix.
  static const char* Suffix(int n);
  // The scene's instance once it has woken, else nullptr.
  static AdEventManager* Instance() { return sInstance.get(); }
  void Awake() override;
  std::string TypeName() const override { return "AdEventManager"; }

  // The two counts of pair n (1..29); other numbers read 0.
  static int EventTime(int n);
  static int EventResume(int n);
  // Adds 1 to both counts of pair n (1..29; others are ignored).
  static void Increment(int n);

  void OnInterShould(AdType type);
  void OnInterShow(AdType type);
  void OnVideoShould(GameType type);
  void OnVideoFill(GameType type);
  void OnVideoShow(GameType type);
  void OnBannerShow();
  void OnBannerFaild();
  // When value > 0: the Yandex and the Firebase event eventName with
  // {eventProperty[i]: value}, then end.
  void SendEvent(const std::string& eventName, const std::vector<std::string>& eventProperty, int value,
                 const std::function<void()>& end = {});

  float timer = 0;
  std::vector<std::string> eventPropertyA{"testa"};
  std::vector<std::string> eventPropertyB{"testb"};

 private:
  static engine::Ref<AdEventManager> sInstance;
};
