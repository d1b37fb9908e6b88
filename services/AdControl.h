#pragma once
// The ad placement policy. For now only what the game core and the in-game
// screens need: the number of continues per game, the rewarded-video steps of
// a game over and the interstitial steps of the screens, which the ad policy
// fills later. No video and no interstitial is ready until then.
#include <string>

#include "services/AdType.h"

class AdControl {
 public:
  static AdControl& GetInstance();

  // Continues a rewarded video may buy in one game.
  static int CanContinueCount;
  // A game over offers a rewarded continue (never changed).
  static bool CanShowReward;

  // Sets up the rewarded video once per run. Placeholder: recorded in the
  // CallJournal; the ad policy fills it over the bridge.
  void InitReward();
  // Tells the SDK that the continue placement was reached. Placeholder:
  // recorded in the CallJournal as "ReachRewardVideo".
  void ReachRewardVideo();
  // A rewarded video is ready: never while CanContinueCount is below 1.
  // Placeholder: recorded as "IsFetchReward"; without the SDK no video is
  // ready unless a test says so.
  bool IsFetchReward();
  static void SetRewardReadyForTests(bool ready) { sRewardReadyForTests = ready; }

  // An advertisement was on screen since the last return to the foreground.
  static bool IsAdShow;

  // Placeholders, each recorded in the CallJournal under its own name with its
  // placement: the continue button reports the rewarded placement as
  // triggered, then shows the video; the screens reach interstitial
  // placements and show one when it is fetched (never, until the ad policy).
  void TriggerRewardVideo();
  void ShowReward();
  void ReachInterstitial(AdType type);
  bool IsFetchBigAd(AdType type);
  void ShowBigAd(AdType type);
  bool IsFirstFetchOpenAd();

 private:
  AdControl() = default;
  static bool sRewardReadyForTests;
};
