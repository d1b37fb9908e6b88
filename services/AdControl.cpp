#include "services/AdControl.h"

#include <memory>

#include "engine/core/StaticResets.h"
#include "services/CallJournal.h"

int AdControl::CanContinueCount = 2;
bool AdControl::CanShowReward = true;
bool AdControl::sRewardReadyForTests = false;
bool AdControl::IsAdShow = false;

namespace {
std::unique_ptr<AdControl>& Instance() {
  static std::unique_ptr<AdControl> instance;
  return instance;
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("services.AdControl", [] {
    Instance().reset();
    AdControl::CanContinueCount = 2;
    AdControl::CanShowReward = true;
    AdControl::SetRewardReadyForTests(false);
    AdControl::IsAdShow = false;
  });
  return true;
}();
}  // namespace

AdControl& AdControl::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new AdControl());
  return *instance;
}

void AdControl::InitReward() { CallJournal::Record("InitReward"); }

void AdControl::ReachRewardVideo() { CallJournal::Record("ReachRewardVideo"); }

bool AdControl::IsFetchReward() {
  const bool ready = CanContinueCount >= 1 && sRewardReadyForTests;
  CallJournal::Record("IsFetchReward", {ready ? "true" : "false"});
  return ready;
}

namespace {
std::string Placement(AdType type) { return std::to_string(static_cast<int>(type)); }
}  // namespace

void AdControl::TriggerRewardVideo() { CallJournal::Record("TriggerRewardVideo"); }
void AdControl::ShowReward() { CallJournal::Record("ShowReward"); }
void AdControl::ReachInterstitial(AdType type) { CallJournal::Record("ReachInterstitial", {Placement(type)}); }
bool AdControl::IsFetchBigAd(AdType type) {
  CallJournal::Record("IsFetchBigAd", {Placement(type)});
  return false;
}
void AdControl::ShowBigAd(AdType type) { CallJournal::Record("ShowBigAd", {Placement(type)}); }
bool AdControl::IsFirstFetchOpenAd() {
  CallJournal::Record("IsFirstFetchOpenAd");
  return false;
}
