#include "services/SDKManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/UserData.h"
#include "services/CallJournal.h"

namespace {
// "[a;b]" for the journal.
std::string Join(const SDKManager::Strings& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ";";
    out += items[i];
  }
  return out + "]";
}

void RecordEvent(const char* name, const std::string& eventStr, const SDKManager::Strings& keys,
                 const SDKManager::Strings& values) {
  std::vector<std::string> args{eventStr};
  if (!keys.empty() || !values.empty()) {
    args.push_back(Join(keys));
    args.push_back(Join(values));
  }
  CallJournal::Record(name, std::move(args));
}
}  // namespace

std::string SDKManager::GetLocalLanguage() {
  // Filled by the bridge's getLocalLanguage; the desktop answers the engine's locale either way.
  std::string locale = engine::Application::Locale();
  CallJournal::Record("GetLocalLanguage", {locale});
  return locale;
}

// Filled by the analytics channels (TGA, data tester, Amazon KDS and the log).
void SDKManager::SendTGAEvent(const std::string& eventStr, const Strings& keyProperty, const Strings& valueProperty) {
  RecordEvent("SendTGAEvent", eventStr, keyProperty, valueProperty);
}

// Filled by the analytics channels (Firebase).
void SDKManager::SendFirebaseEvent(const std::string& eventStr, const Strings& keyProperty,
                                   const Strings& valueProperty) {
  RecordEvent("SendFirebaseEvent", eventStr, keyProperty, valueProperty);
}

// Filled by the analytics channels (Firebase, no properties).
void SDKManager::SendFirebaseEvent(const std::string& str) { CallJournal::Record("SendFirebaseEvent", {str}); }

// Filled by the analytics channels (Yandex).
void SDKManager::SendYandexEvent(const std::string& eventStr, const Strings& keyProperty,
                                 const Strings& valueProperty) {
  RecordEvent("SendYandexEvent", eventStr, keyProperty, valueProperty);
}

// Filled by the analytics channels (user properties on TGA, data tester, Amazon KDS).
void SDKManager::SendTGAUserProperties(const std::string& property, const std::string& param) {
  CallJournal::Record("SendTGAUserProperties", {property, param});
}

// Filled by the analytics channels (set-once user properties).
void SDKManager::SendTGAUserPropertiesOnce(const std::string& property, const std::string& param) {
  CallJournal::Record("SendTGAUserPropertiesOnce", {property, param});
}

// Filled by the analytics channels (Yandex user profile).
void SDKManager::SendYandexUserProperties(const std::string& property, const std::string& param) {
  CallJournal::Record("SendYandexUserProperties", {property, param});
}

// Filled by the analytics channels ("zvb_daygametime").
void SDKManager::SendEventGameOver() { CallJournal::Record("SendEventGameOver"); }

// Filled by the analytics channels (the batched Firebase event).
void SDKManager::AmazonSendFirebaseMergeEvent(const std::string& eventStr) {
  CallJournal::Record("AmazonSendFirebaseMergeEvent", {eventStr});
}

// Filled by the remote-configuration reader of the ad policy; until then the
// configuration never arrives.
bool SDKManager::GetFirebaseValue() {
  CallJournal::Record("GetFirebaseValue");
  return false;
}

// Does nothing by design; recorded so the start-up's single request shows.
void SDKManager::FetchFirbaseConfig() { CallJournal::Record("FetchFirbaseConfig"); }

// Filled by the facade services (the bridge's version code).
int SDKManager::GetVersion() {
  CallJournal::Record("GetVersion");
  return 1;
}

// Filled by the facade services: the version code in decimal.
std::string SDKManager::GetNowVersion() {
  CallJournal::Record("GetNowVersion");
  return "1";
}

// Filled by the facade services (the bridge's network query); until then the
// engine's reachability setting answers.
bool SDKManager::IsNetworkConnected() {
  CallJournal::Record("IsNetworkConnected");
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Filled by the facade services (the bridge's low-memory query).
bool SDKManager::CanShowMemoryInfo() {
  CallJournal::Record("CanShowMemoryInfo");
  return false;
}

// Filled by the facade services (the bridge's load-finished report).
void SDKManager::GameLoadFinish() { CallJournal::Record("GameLoadFinish"); }

// Filled by the facade services (the bridge's daily level counter).
void SDKManager::AddDayStartLevel() { CallJournal::Record("AddDayStartLevel"); }

// Filled by the facade services (a short vibration unless switched off).
void SDKManager::Shake() { CallJournal::Record("Shake"); }

// Filled by the leaderboard hub.
void SDKManager::LoginGemeCenter(bool isAuto) { CallJournal::Record("LoginGemeCenter", {isAuto ? "true" : "false"}); }
void SDKManager::SubmitScoreToRank() { CallJournal::Record("SubmitScoreToRank"); }
void SDKManager::Rank() { CallJournal::Record("Rank"); }

void SDKManager::SendTutorialEvent(int step) {
  if (engine::Prefs::GetInt(UserData::KeyTutorial, 0) != 0) return;
  SendTGAEvent("zvb_tutorial", {"Step"}, {std::to_string(step + 1001)});
}
