#include "services/AdControl.h"

#include <memory>

#include "engine/core/StaticResets.h"
#include "services/CallJournal.h"

int AdControl::CanContinueCount = 2;
bool AdControl::CanShowReward = true;
bool AdControl::sRewardReadyForTests = false;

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
