#include "services/AdEventManager.h"

#include <string>

#include "services/CallJournal.h"

engine::Ref<AdEventManager> AdEventManager::sInstance;

void AdEventManager::Awake() {
  sInstance = this;
  CallJournal::Record("AdEventManager::Awake");
}

void AdEventManager::OnVideoShould(GameType type) {
  CallJournal::Record("AdEventManager::OnVideoShould", {std::to_string(static_cast<int>(type))});
}

void AdEventManager::OnVideoFill(GameType type) {
  CallJournal::Record("AdEventManager::OnVideoFill", {std::to_string(static_cast<int>(type))});
}
