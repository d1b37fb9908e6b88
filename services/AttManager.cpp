#include "services/AttManager.h"

#include "engine/core/StaticResets.h"
#include "services/CallJournal.h"

std::function<void()> AttManager::InstanceGuidePanel;
std::function<void(bool)> AttManager::AttEndCallback;
std::function<void()> AttManager::CallGDPR;

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("services.AttManager", [] {
    AttManager::InstanceGuidePanel = nullptr;
    AttManager::AttEndCallback = nullptr;
    AttManager::CallGDPR = nullptr;
  });
  return true;
}();
}  // namespace

void AttManager::Init() { CallJournal::Record("AttManager::Init"); }
