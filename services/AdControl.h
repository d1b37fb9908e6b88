#pragma once
// The ad placement policy. For now only what the game core needs: the number
// of continues per game and the rewarded-video steps of a game over, which the
// ad policy fills later.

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

 private:
  AdControl() = default;
  static bool sRewardReadyForTests;
};
