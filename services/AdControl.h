#pragma once
// The ad placement policy: when an interstitial, the banner and the rewarded
// "continue" video are requested and shown. Screens ask it at fixed moments
// (the placements); it applies the placement's remote switch and the
// interstitial cool-down, asks the native SDK whether an ad is ready, reports
// each step to analytics and to the ad-event counters, and shows the ad.
//
// Interstitial steps, in the order a screen runs them:
//   ads.ReachInterstitial(t);
//   if (ads.IsFetchBigAd(t)) ads.ShowBigAd(t);
// Rewarded continue: ReachRewardVideo and IsFetchReward at game over,
// TriggerRewardVideo on the continue button and ShowReward a second later;
// the native answer sets RuntimeParam's reward state.
//
// The ad unit ids and the Amazon app key and slot ids are settings (see
// kSetting* below); they are never logged.
#include <cstdint>
#include <string>
#include <vector>

#include "services/AdType.h"

class AdControl {
 public:
  static AdControl& GetInstance();

  // One interstitial placement: its name (sent to the SDK and as analytics
  // "location"), its remote switch (nullptr: none) and its short event codes.
  struct Placement {
    AdType type;
    const char* member;  // the AdType member's name, for logs
    const char* name;
    bool* onSwitch;
    const char* should;
    const char* shown;
    const char* showStart;
    const char* click;
    const char* close;
  };
  // The placement of a type; nullptr for None and unknown values.
  static const Placement* FindPlacement(AdType type);
  // "Open", "Over", ... ("None" for None, "unknown" otherwise).
  static const char* MemberName(AdType type);

  // Settings keys of the ids.
  static constexpr const char* kSettingBannerUnit = "adBannerUnitId";
  static constexpr const char* kSettingInterstitialUnit = "adInterstitialUnitId";
  static constexpr const char* kSettingRewardUnit = "adRewardUnitId";
  static constexpr const char* kSettingAmazonAppKey = "amazonAppKey";
  static constexpr const char* kSettingAmazonBannerSlot = "amazonBannerSlotId";
  static constexpr const char* kSettingAmazonInterstitialSlot = "amazonInterstitialSlotId";
  static constexpr const char* kSettingAmazonRewardSlot = "amazonRewardSlotId";

  // Continues a rewarded video may buy in one game.
  static int CanContinueCount;
  // Cross-promotion switches set by remote configuration (nothing reads them).
  static bool CanShowPushAdWindow;
  static bool CanShowPushAdBig;
  // A game over offers a rewarded continue (never changed).
  static bool CanShowReward;
  // The placement switches, set from the native A/B slots at start.
  static bool CanShowAdBigEnd;
  static bool CanShowAdOpen;
  static bool CanShowAdPause;
  static bool CanShowAdResume;
  static bool CanShowAdNumer15;
  static bool CanShowAdNumer20;
  // Interstitial cool-down in seconds (remote "interCD").
  static int64_t InterCD;
  // An ad was on screen (or the banner clicked) since the last return to the
  // foreground; the screen manager reads and clears it.
  static bool IsAdShow;
  // The banner and the interstitials were initialised.
  static bool IsBannerInited;
  // The placement of the last interstitial request; None while a rewarded
  // video runs. The ad answers tell the two apart by it.
  static AdType NowBigAdType;

  // Once, from the SDK hub's start: the A/B slots, the Amazon video, the
  // banner and the interstitial group.
  void InitBigAd();
  void InitAmazon();
  // The rewarded group, on the first call of the run only.
  void InitReward();

  void ReachInterstitial(AdType type);
  bool IsFetchBigAd(AdType type);
  // The ad break at once, the native show 0.5 s later.
  void ShowBigAd(AdType type);

  void ReachRewardVideo();
  // False while CanContinueCount is below 1 or the SDK has no video ready.
  bool IsFetchReward();
  void TriggerRewardVideo();
  // Shows the video. A video that cannot be shown (no placement name, not
  // ready, the native call failing) ends refused at once (reward state 0), so
  // the continue never waits for an answer that will not come.
  void ShowReward();

  // The placement name; "" (with an error line) for None and unknown values.
  static std::string GetAdTypeStr(AdType type);
  // "continue" in a normal game, "continue_daily" in a daily one.
  static std::string GetGameTypeStr();

  // The Open placement has not been tried yet in this run.
  bool IsFirstFetchOpenAd() const { return mIsFirstFetchOpenAd; }
  // Game-clock seconds of the last interstitial close.
  float lastInterTime() const { return mLastInterTime; }
  void SetLastInterTime(float t) { mLastInterTime = t; }
  // now - lastInterTime < InterCD.
  bool InCoolDown() const;

  std::vector<std::string> bannerid;
  const std::vector<std::string> bigadPlacement{"bigad1_open", "bigad1_resume", "bigad1_pause", "bigad1_over",
                                                "bigad1_middle"};

 private:
  AdControl();
  bool mIsInitReward = false;
  bool mIsFirstFetchOpenAd = true;
  float mLastInterTime = 0;
};
