/*
 * Decides whether interstitials and rewarded videos may run, passes the requests to ZQSDK and
 * reports the steps through SDKManager. Interstitial calls take an AdType and look up its SDK
 * name, switch and event codes in one table, while rewarded calls derive their name from the
 * current game type. NowBigAdType carries the placement from the request to the delayed show, and
 * InterCD with mLastInterTime forms the cool-down. Failures of the native show calls are caught
 * here, so the caller sees no exception from them.
 */
#include "services/AdControl.h"

#include <array>
#include <exception>
#include <memory>

#include "bridge/ZQSDK.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tween.h"
#include "game/RuntimeParam.h"
#include "screens/UiManager.h"
#include "services/AdEventManager.h"
#include "services/SDKManager.h"
#include "services/SesionEventManager.h"

// The static reset below repeats these starting values, so a changed default has to be changed in
// both places.
int AdControl::CanContinueCount = 2;
bool AdControl::CanShowPushAdWindow = true;
bool AdControl::CanShowPushAdBig = true;
bool AdControl::CanShowReward = true;
bool AdControl::CanShowAdBigEnd = true;
bool AdControl::CanShowAdOpen = true;
bool AdControl::CanShowAdPause = true;
bool AdControl::CanShowAdResume = true;
bool AdControl::CanShowAdNumer15 = true;
bool AdControl::CanShowAdNumer20 = true;
int64_t AdControl::InterCD = 0;
bool AdControl::IsAdShow = false;
bool AdControl::IsBannerInited = false;
AdType AdControl::NowBigAdType = AdType::Open;

namespace {
// The static reset destroys the instance, and the next GetInstance builds a new one with its
// cool-down time and first-call flags back at their defaults. A reference from GetInstance must
// therefore not be kept across a reset.
std::unique_ptr<AdControl>& Instance() {
  static std::unique_ptr<AdControl> instance;
  return instance;
}

// The constant exists only so that its initialiser registers the reset during static
// initialisation, before anyone asks for the instance.
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("services.AdControl", [] {
    Instance().reset();
    AdControl::CanContinueCount = 2;
    AdControl::CanShowPushAdWindow = AdControl::CanShowPushAdBig = true;
    AdControl::CanShowReward = true;
    AdControl::CanShowAdBigEnd = AdControl::CanShowAdOpen = AdControl::CanShowAdPause = true;
    AdControl::CanShowAdResume = AdControl::CanShowAdNumer15 = AdControl::CanShowAdNumer20 = true;
    AdControl::InterCD = 0;
    AdControl::IsAdShow = false;
    AdControl::IsBannerInited = false;
    AdControl::NowBigAdType = AdType::Open;
  });
  return true;
}();

using P = AdControl::Placement;
// Columns follow the field order of Placement: type, member, name, switch, should, shown,
// showStart, click, close. The switch is a pointer to the static flag, so a change to the flag
// counts from the next check; the three daily rows have none and cannot be switched off here.
const std::array<P, 9> kPlacements{{
    {AdType::Open, "Open", "open", &AdControl::CanShowAdOpen, "W", "N", "AO", "AF", "AAL"},
    {AdType::Over, "Over", "bigend", &AdControl::CanShowAdBigEnd, "T", "I", "AL", "AC", "AAI"},
    {AdType::Pause, "Pause", "pause", &AdControl::CanShowAdPause, "X", "O", "AP", "AG", "AAM"},
    {AdType::Resume, "Resume", "resume", &AdControl::CanShowAdResume, "Y", "P", "AQ", "AH", "AAN"},
    {AdType::Show15, "Show15", "game15", &AdControl::CanShowAdNumer15, "U", "L", "AM", "AD", "AAJ"},
    {AdType::Show20, "Show20", "game20", &AdControl::CanShowAdNumer20, "V", "M", "AN", "AE", "AAK"},
    {AdType::DailyShow15, "DailyShow15", "daily_game15", nullptr, "Z", "Q", "AR", "AI", "AAO"},
    {AdType::DailySuccess, "DailySuccess", "daily_success", nullptr, "AA", "R", "AS", "J", "AAP"},
    {AdType::DailyFail, "DailyFail", "daily_fail", nullptr, "AB", "S", "AT", "AK", "AAQ"},
}};

constexpr float kNativeShowDelay = 0.5f;

std::string Setting(const char* key) { return engine::Settings::GetString(key); }

AdEventManager* Counters() { return AdEventManager::Instance(); }

float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// The result points into the static table, so it stays valid and the caller must not free it.
const AdControl::Placement* AdControl::FindPlacement(AdType type) {
  for (const Placement& p : kPlacements)
    if (p.type == type) return &p;
  return nullptr;
}

const char* AdControl::MemberName(AdType type) {
  if (type == AdType::None) return "None";
  const Placement* p = FindPlacement(type);
  return p ? p->member : "unknown";
}

// The banner id is read once, here, so the settings have to be available before the first
// GetInstance call. The braces make a vector with one element.
AdControl::AdControl() : bannerid{Setting(kSettingBannerUnit)} {}

AdControl& AdControl::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new AdControl());
  return *instance;
}

std::string AdControl::GetAdTypeStr(AdType type) {
  if (const Placement* p = FindPlacement(type)) return p->name;
  engine::Log::Error(std::string("QRD Log:unkown adtype ") + MemberName(type));
  return "";
}

std::string AdControl::GetGameTypeStr() {
  switch (RuntimeParam::NowGameType) {
    case GameType::Normal: return "continue";
    case GameType::DailyChallenge: return "continue_daily";
  }
  // Reached only by a value outside the two enumerators, since both cases return.
  engine::Log::Error("QRD Log:unkown adtype " + std::to_string(static_cast<int>(RuntimeParam::NowGameType)));
  return "";
}

// The comparison is strict: with InterCD 30 and a last close at 100, 129.9 is blocked and 130 is
// allowed. As the last close starts at 0, the same setting also blocks the first 30 seconds of the
// clock.
bool AdControl::InCoolDown() const { return Now() - mLastInterTime < static_cast<float>(InterCD); }

// ------------------------------------------------------------------ start

void AdControl::InitBigAd() {
  SDKManager::GetAdFirebase();
  InitAmazon();
  ZQSDK::initBannerNav(bannerid, static_cast<int32_t>(bannerid.size()), 1, 0);
  ZQSDK::initInterstitialGroup({Setting(kSettingInterstitialUnit)}, 1);
  // Set after the native calls, so an exception from one of them leaves it false.
  IsBannerInited = true;
  engine::Log::Debug("-----------------IsBannerInited------------------");
}

void AdControl::InitAmazon() {
  ZQSDK::initAmazonVideo(Setting(kSettingAmazonAppKey), Setting(kSettingAmazonBannerSlot),
                         Setting(kSettingAmazonInterstitialSlot), Setting(kSettingAmazonRewardSlot));
}

void AdControl::InitReward() {
  if (mIsInitReward) return;
  // The flag goes up before the native call, so a call that throws is not repeated by this
  // instance.
  mIsInitReward = true;
  ZQSDK::initRewardVideoGroup({Setting(kSettingRewardUnit)}, 1);
}

// ------------------------------------------------------------------ interstitials

void AdControl::ReachInterstitial(AdType type) {
  if (InCoolDown()) {
    ZQSDK::ZQSDKDebugLog(std::string("reachinterstitial ") + MemberName(type) + " cd not allow");
    return;
  }
  // An unknown type gives an empty name, already logged by GetAdTypeStr, and nothing is sent to
  // the SDK.
  const std::string name = GetAdTypeStr(type);
  if (name.empty()) return;
  ZQSDK::reachPlacementInterstitial(name);
  ZQSDK::triggerPlacementInterstitial(name);
}

bool AdControl::IsFetchBigAd(AdType type) {
  // The type is stored and the first Open try is marked as used even when the answer turns out to
  // be false. The cool-down is not tested here; ShowBigAd does that itself.
  NowBigAdType = type;
  if (type == AdType::Open) mIsFirstFetchOpenAd = false;
  const Placement* p = FindPlacement(type);
  // A switched-off placement returns before the fetch message, so it is not reported as a fetch.
  if (p && p->onSwitch && !*p->onSwitch) return false;
  SDKManager::SendBigadFetchMsg(type);
  if (ZQSDK::isCanShowInterstitialGroup(GetAdTypeStr(NowBigAdType)) != 0) {
    engine::Log::Debug("isCanShowInterstitialGroup:true");
    return true;
  }
  engine::Log::Debug("isCanShowInterstitialGroup:false");
  return false;
}

void AdControl::ShowBigAd(AdType type) {
  if (InCoolDown()) return;
  NowBigAdType = type;
  SDKManager::SendBigAdSuccessMsg(type);
  UiManager::GetInstance()->ShowLayer("ADBreak");
  // The callback captures nothing and works through statics and singletons, so it does not depend
  // on this object still existing. It reads NowBigAdType when it fires, not when it is queued.
  engine::Tweens::NewSequence().AppendInterval(kNativeShowDelay).AppendCallback([] {
    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.SetShowInterstitialCount(rp.ShowInterstitialCount() + 1);
    // The old value is kept because an earlier ad or banner click may have raised the flag without
    // it being read yet; a failed show restores that value instead of forcing false.
    const bool wasShown = IsAdShow;
    IsAdShow = true;
    SesionEventManager* session = SesionEventManager::GetInstance();
    try {
      session->ZQSDKShowInterstitial(GetAdTypeStr(NowBigAdType));
    } catch (const std::exception& e) {
      // Nothing went on screen: no ad reason for the session, no soft pause on return.
      engine::Log::Error(std::string("interstitial not shown: ") + e.what());
      IsAdShow = wasShown;
      session->OnInterstitialShowFailed();
    }
  });
  // Sent at once, without waiting for the delayed native show.
  if (const Placement* p = FindPlacement(type)) SDKManager::SendYandexEvent(p->showStart);
}

// ------------------------------------------------------------------ rewarded continue

void AdControl::ReachRewardVideo() {
  const std::string name = GetGameTypeStr();
  if (!name.empty()) ZQSDK::reachPlacementRewardVideo(name);
}

bool AdControl::IsFetchReward() {
  const std::string name = GetGameTypeStr();
  // The count is tested first, so with no continues left the SDK is not asked.
  if (CanContinueCount < 1 || ZQSDK::isCanShowRewardVideoGroup(name) == 0) {
    engine::Log::Debug("isCanShowRewardVideoGroup:false");
    return false;
  }
  engine::Log::Debug("isCanShowRewardVideoGroup:true");
  return true;
}

void AdControl::TriggerRewardVideo() {
  const std::string name = GetGameTypeStr();
  if (!name.empty()) ZQSDK::triggerPlacementRewardVideo(name);
}

void AdControl::ShowReward() {
  NowBigAdType = AdType::None;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Setting the state to 0 gives the waiting continue its answer at once; each path that shows no
  // video has to end here.
  auto refuse = [&rp](const std::string& why) {
    engine::Log::Warning("rewarded video not shown (" + why + "); the continue is refused");
    rp.RewardState = 0;
  };
  const std::string name = GetGameTypeStr();
  if (name.empty()) return refuse("no placement");
  try {
    // Readiness is asked again because time has passed since IsFetchReward.
    if (ZQSDK::isCanShowRewardVideoGroup(name) == 0) return refuse("not ready");
    if (AdEventManager* events = Counters()) events->OnVideoShow(RuntimeParam::NowGameType);
    const bool daily = RuntimeParam::NowGameType == GameType::DailyChallenge;
    const std::string location = daily ? "continue_daily" : "continue";
    SDKManager::SendTGAEvent("zvb_video", {"location"}, {location});
    SDKManager::SendYandexEvent(daily ? "B" : "A", {"location"}, {location});
    SDKManager::AmazonSendFirebaseMergeEvent("zvb_video");
    SesionEventManager::GetInstance()->ZQSDKShowRewardVideo(name);
    // The flag and the count change only after the native call has returned, so a throw leaves
    // both untouched and needs no rollback, unlike in ShowBigAd.
    IsAdShow = true;
    rp.SetShowVideoCount(rp.ShowVideoCount() + 1);
  } catch (const std::exception& e) {
    refuse(std::string("the native side failed: ") + e.what());
  }
}
