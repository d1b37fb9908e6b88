/*
 * Forwards creation and the permission request to the ATTController singleton, and empties the
 * three shared callbacks through a reset registered during static initialization.
 */
#include "services/AttManager.h"

#include "engine/core/StaticResets.h"
#include "services/ATTController.h"

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("services.AttManager", AttManager::Reset);
  return true;
}();
}  // namespace

void AttManager::Init() { ATTController::GetInstance(); }

void AttManager::ShowAppleAttUI() { ATTController::GetInstance()->RequestAtt(); }

void AttManager::Reset() {
  InstanceGuidePanel = nullptr;
  AttEndCallback = nullptr;
  CallGDPR = nullptr;
}
