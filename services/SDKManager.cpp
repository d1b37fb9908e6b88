/*
 * Stands between the game and the native bridge: it sends analytics, applies remote configuration
 * and passes on leaderboard, notification, sharing and mail requests. Analytics values arrive as
 * texts, are parsed into one JSON text, and go to the services inside a guard that logs unreadable
 * values instead of throwing. Remote values flow the other way, from the bridge into switches of
 * AdControl and UserData. The remote state and the login flag last between calls and are cleared
 * by a registered reset. Most of the remaining methods forward straight to the bridge, adding ids
 * and addresses from the settings.
 */
#include "services/SDKManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "bridge/ZQSDK.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/offscreen/OffscreenBackend.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DrawListBuilder.h"
#include "framework/utils/Extensions.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/LocalLanguage.h"
#include "services/AdControl.h"
#include "services/AdEventManager.h"
#include "services/CallJournal.h"
#include "services/StringToJson.h"
#include "services/ZQDataTesterHelper.h"

namespace {

// {keys[i]: parsed values[i]}, or "" when either list is empty. Throws the
// model's error for a value it cannot read.
std::string PropertyText(const SDKManager::Strings& keys, const SDKManager::Strings& values) {
  if (keys.empty() || values.empty()) return "";
  std::vector<Json::JsonProperty> parsed;
  // Values beyond the number of keys are never parsed, so an unreadable one there does no harm.
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) parsed.emplace_back(values[i]);
  return StringToJson::ToJson(keys, parsed, true);
}

std::string OneProperty(const std::string& property, const std::string& param) {
  // Building the JsonProperty parses the text and may throw, so the callers run this inside
  // Guarded.
  return StringToJson::ToJson(property, Json::JsonProperty(param), true);
}

// Runs a send; a property text the model cannot read skips it with a log line.
template <class F>
void Guarded(const std::string& what, F send) {
  // Only the JSON model's own error is handled; any other exception goes on to the caller. The
  // sends build their text first, so an unreadable value means that no service receives the event.
  try {
    send();
  } catch (const Json::JsonError& e) {
    engine::Log::Error("analytics " + what + " not sent: " + e.what());
  }
}

ZQDataTesterHelper& Tester() { return *ZQDataTesterHelper::GetInstance(); }

// {property: parsed param} to TGA, the data tester and Amazon KDS.
void SendProperty(const std::string& property, const std::string& param, void (*tga)(const std::string&),
                  void (ZQDataTesterHelper::*tester)(const std::string&),
                  void (*amazon)(const std::string&) = ZQSDK::AmazonKDSUserProperty) {
  // The service calls come in as pointers, so user, set-once and public properties share this one
  // path. The text is built once and all three services get the same one.
  Guarded(property, [&] {
    std::string text = OneProperty(property, param);
    tga(text);
    (Tester().*tester)(text);
    amazon(text);
  });
}

// The share sheet, 0.1 s from now.
void ShareLater(const std::string& content) {
  // The text is captured by copy because the caller's string is gone by the time the callback
  // runs.
  engine::Tweens::NewSequence().AppendInterval(0.1f).AppendCallback([content] {
    ZQSDK::shareApp(content, "", SDKManager::PackageId(), SDKManager::StoreId());
  });
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search continues behind the inserted text. Replacing "20" by "120" would otherwise find
  // the new "20" again and never end. The text to find must not be empty, since an empty one
  // matches everywhere.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// ------------------------------------------------------------------ analytics

void SDKManager::SendTGAEvent(const std::string& eventStr, const Strings& keyProperty, const Strings& valueProperty) {
  // Without keys or values the property text is empty and the event is still sent. The log line
  // comes last, so it appears only after the three calls have returned.
  Guarded(eventStr, [&] {
    std::string text = PropertyText(keyProperty, valueProperty);
    ZQSDK::TGAEvent(eventStr, text);
    Tester().AppLogEvent(eventStr, text);
    ZQSDK::AmazonKDSEvent(eventStr, text);
    engine::Log::Info("TgaEvent:" + eventStr + ",   " + text);
  });
}

void SDKManager::SendYandexEvent(const std::string& eventStr, const Strings& keyProperty,
                                 const Strings& valueProperty) {
  Guarded(eventStr, [&] { ZQSDK::YAMEvent(eventStr, PropertyText(keyProperty, valueProperty)); });
}

void SDKManager::SendFirebaseEvent(const std::string& eventStr, const Strings& keyProperty,
                                   const Strings& valueProperty) {
  Guarded(eventStr, [&] { ZQSDK::firebaseEvent(eventStr, PropertyText(keyProperty, valueProperty)); });
}

// Sends a bare name with no property text to parse, so it needs no guard.
void SDKManager::SendFirebaseEvent(const std::string& str) { ZQSDK::firebaseEvent(str); }

void SDKManager::AmazonSendFirebaseMergeEvent(const std::string& eventStr) { ZQSDK::firebaseEventBatch(eventStr); }

void SDKManager::SendTGAUserProperties(const std::string& property, const std::string& param) {
  SendProperty(property, param, ZQSDK::setTGAUserProperties, &ZQDataTesterHelper::SetAppLogUserProperties);
}

void SDKManager::SendTGAUserPropertiesOnce(const std::string& property, const std::string& param) {
  SendProperty(property, param, ZQSDK::setTGAUserPropertiesOnce, &ZQDataTesterHelper::SetAppLogUserPropertiesOnce);
}

void SDKManager::SendTGAPublicProperties(const std::string& property, const std::string& param) {
  // Names its Amazon call explicitly, because the default of SendProperty is the one for user
  // properties.
  SendProperty(property, param, ZQSDK::setTGAEventPublicProperties,
               &ZQDataTesterHelper::SetAppLogEventPublicProperties, ZQSDK::AmazonKDSPublicEventProperty);
}

void SDKManager::SendYandexUserProperties(const std::string& property, const std::string& param) {
  Guarded(property, [&] { ZQSDK::YAMSetUserProfile(OneProperty(property, param)); });
}

void SDKManager::SendFirebaseUserProperties(const std::string& property, const std::string& param) {
  // Firebase takes the value as plain text, so no JSON is built and nothing has to be guarded.
  ZQSDK::firebaseSetUserProperty(property, param);
}

void SDKManager::SendTutorialEvent(int step) {
  // Any nonzero stored value silences the tutorial events. Step 0 is reported as "1001" and step 4
  // as "1005".
  if (engine::Prefs::GetInt(UserData::KeyTutorial, 0) != 0) return;
  SendTGAEvent("zvb_tutorial", {"Step"}, {std::to_string(step + 1001)});
}

void SDKManager::SendEventGameOver() {
  SendTGAEvent("zvb_daygametime");
  ZQSDK::firebaseEvent("zvb_daygametime");
}

void SDKManager::SendKeepEvent() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  SendTGAUserProperties("bestscore", std::to_string(rp.BestScore()));
  SendTGAUserProperties("best20", std::to_string(rp.Best20Count()));
}

void SDKManager::Send5GameScore() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // The last five scores live in a ring picked by the number of completed games: game 7 writes
  // slot 2 and game 10 writes slot 5. The count is only read here, so it must already include the
  // game that just ended.
  switch (rp.CompleteGameCount() % 5) {
    case 1: rp.SetLatelyScore1(rp.NowScore); break;
    case 2: rp.SetLatelyScore2(rp.NowScore); break;
    case 3: rp.SetLatelyScore3(rp.NowScore); break;
    case 4: rp.SetLatelyScore4(rp.NowScore); break;
    default: rp.SetLatelyScore5(rp.NowScore); break;  // 0, and a negative count
  }
  // The weights belong to the slots, not to how recent a game is, and add up to 1.5. A score of
  // 101 in slot 1 with zeros elsewhere gives 50.5, which is cut to "50".
  float sum = 0.5f * static_cast<float>(rp.LatelyScore1()) + 0.4f * static_cast<float>(rp.LatelyScore2()) +
              0.3f * static_cast<float>(rp.LatelyScore3()) + 0.2f * static_cast<float>(rp.LatelyScore4()) +
              0.1f * static_cast<float>(rp.LatelyScore5());
  SendTGAUserProperties("game_5_score", std::to_string(static_cast<long long>(std::trunc(sum))));
}

// ------------------------------------------------------------------ ad placements

namespace {
// Can be null, so each use tests the pointer first.
AdEventManager* Counters() { return AdEventManager::Instance(); }
}  // namespace

void SDKManager::SendBigadFetchMsg(AdType type) {
  // Told before the placement lookup, so the event manager also hears of types that have no
  // placement and send no events.
  if (AdEventManager* events = Counters()) events->OnInterShould(type);
  const AdControl::Placement* p = AdControl::FindPlacement(type);
  if (!p) return;
  SendTGAEvent("zvb_interstitial_should", {"location"}, {p->name});
  SendYandexEvent(p->should);
  AmazonSendFirebaseMergeEvent("zvb_interstitial_should");
}

void SDKManager::SendBigAdSuccessMsg(AdType type) {
  if (AdEventManager* events = Counters()) events->OnInterShow(type);
  // This code, the total count and the "ADS" property cover all types; only the events between
  // them need a placement.
  SendYandexEvent("AAB");
  if (const AdControl::Placement* p = AdControl::FindPlacement(type)) {
    SendYandexEvent(p->shown);
    SendTGAEvent("zvb_interstitial", {"location"}, {p->name});
    AmazonSendFirebaseMergeEvent("zvb_interstitial");
  }
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Raised before it is reported, so the first ad is sent as 1.
  rp.SetAllAdShowCount(rp.AllAdShowCount() + 1);
  SendTGAUserProperties("ADS", std::to_string(rp.AllAdShowCount()));
}

// ------------------------------------------------------------------ remote configuration

namespace {
// Holds the last interval that was reported, so that GetFirebaseValue can tell a changed value
// from a repeated one.
constexpr const char* kKeyInterCD = "intercd";

struct RemoteState {
  bool mIsGetFirebase = false;
  std::vector<std::string> firebaseKeys;
};
RemoteState& Remote() {
  // Created on first use, so the state is ready even for code that runs during static
  // initialisation.
  static RemoteState state;
  return state;
}
[[maybe_unused]] const bool kRemoteReset = [] {
  engine::StaticResets::Register("services.SDKManager", [] {
    // Emptying the state makes the next GetFirebaseValue read the remote values again. References
    // to single keys do not survive this. Clearing the login flag lets LoginGemeCenter act once
    // more.
    Remote() = RemoteState{};
    SDKManager::mIsLoginGameCenter = false;
  });
  return true;
}();

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

// -1 switches off, 1 on, anything else leaves the switch.
void ApplySwitch(int64_t value, bool& target) {
  if (value == -1) target = false;
  if (value == 1) target = true;
}

void ApplyRowTime(const std::string& key, int64_t value) {
  // Zero counts as no value given and leaves the row time without a warning.
  if (value == 0) return;
  // Checked as a 64-bit number, before the cast to int below could cut a large value down to one
  // that looks valid. A refused value leaves the current time in place.
  if (value < SDKManager::kRowTimeMin || value > SDKManager::kRowTimeMax) {
    engine::Log::Warning("remote " + key + " = " + std::to_string(value) + " s is outside " +
                         std::to_string(SDKManager::kRowTimeMin) + ".." + std::to_string(SDKManager::kRowTimeMax) +
                         " s; the row time stays " + std::to_string(UserData::NormalProgressTime) + " s");
    return;
  }
  UserData::NormalProgressTime = static_cast<int>(value);
}
}  // namespace

const std::vector<std::string>& SDKManager::FirebaseKeys() {
  auto& keys = Remote().firebaseKeys;
  // Filled on first use and again after a reset. GetFirebaseValue picks keys by position, so the
  // order matters, and entry 2, which it does not read, must stay to keep 3 to 5 in place.
  if (keys.empty())
    keys = {"ads_crosspromotion_switch_window_android", "ad_crosspromotion_switch_fillback_android", "",
            "gm_time_new_android", "gm_time_old_android", "interCD"};
  return keys;
}

bool SDKManager::GetFirebaseValue() {
  RemoteState& state = Remote();
  // After the first non-empty text for key 0, later calls return here and the settings stay fixed.
  // Until then each call reads and applies the values again and returns false.
  if (state.mIsGetFirebase) return true;
  const auto& keys = FirebaseKeys();
  // The flag alone is set here; the values below are still applied in this same call.
  if (!ZQSDK::getFireBaseCfgString(keys[0]).empty()) state.mIsGetFirebase = true;

  ApplySwitch(ZQSDK::getFireBaseCfgLong(keys[0]), AdControl::CanShowPushAdWindow);
  ApplySwitch(ZQSDK::getFireBaseCfgLong(keys[1]), AdControl::CanShowPushAdBig);
  const bool newUser = RuntimeParam::GetInstance().IsNewUser();
  const int64_t timeNew = ZQSDK::getFireBaseCfgLong(keys[3]);
  const int64_t timeOld = ZQSDK::getFireBaseCfgLong(keys[4]);
  // Only the time for the player's own group is applied; the other is read and dropped.
  ApplyRowTime(newUser ? keys[3] : keys[4], newUser ? timeNew : timeOld);

  const int64_t interCD = ZQSDK::getFireBaseCfgLong(keys[5]);
  AdControl::InterCD = interCD;
  // Reported only on a change: with 30 stored, a new 45 is saved and sent, and a second 45 sends
  // nothing. With nothing stored the comparison is against -1.
  if (interCD != engine::Prefs::GetInt(kKeyInterCD, -1)) {
    // The stored entry is an int, so the 64-bit value is clamped to that range; AdControl and the
    // reports get it in full.
    engine::Prefs::SetInt(kKeyInterCD, static_cast<int>(std::clamp<int64_t>(interCD, INT32_MIN, INT32_MAX)));
    SendTGAUserProperties("abtest_0", std::to_string(interCD));
    SendFirebaseUserProperties("abtest_0", std::to_string(interCD));
  }
  return state.mIsGetFirebase;
}

std::vector<std::string> SDKManager::GetAdFirebase() {
  const bool newPlayer = !RuntimeParam::GetInstance().TutorialOff();
  // The bridge is told whether the player is new before any test value is requested.
  ZQSDK::setIsNewUser(newPlayer ? 1 : 0);
  engine::Log::Debug(std::string("testad: isNewPlayer:") + TrueFalse(newPlayer));

  const std::string groupText = ZQSDK::getFirebaseTestGroupID();
  const std::string testText = ZQSDK::getFirebaseTestTestID();
  engine::Log::Debug("testad:GroupID:" + groupText + ",TestID:" + testText);
  // Difficulty by connection is on for groups 3 and 5, by number for 4 and 5. A missing or
  // unreadable group reads as 0 and turns both off, while a number outside 0 to 5 leaves them as
  // they are.
  switch (NativeInt(groupText)) {
    case 0: case 1: case 2: UserData::AddDifficultConnect = false; UserData::AddDifficultNum = false; break;
    case 3: UserData::AddDifficultConnect = true; UserData::AddDifficultNum = false; break;
    case 4: UserData::AddDifficultConnect = false; UserData::AddDifficultNum = true; break;
    case 5: UserData::AddDifficultConnect = true; UserData::AddDifficultNum = true; break;
    default: break;
  }
  engine::Log::Debug(std::string("testad: AddDifficultConnect:") + TrueFalse(UserData::AddDifficultConnect) +
                     ", AddDifficultNum:" + TrueFalse(UserData::AddDifficultNum));

  struct Slot {
    const char* name;
    bool* target;
  };
  // The order is the mapping: test slot 1 drives the first entry and slot 6 the last. Moving an
  // entry changes which switch a remote value controls.
  const Slot slots[] = {{"CanShowAdBigEnd", &AdControl::CanShowAdBigEnd},   {"CanShowAdOpen", &AdControl::CanShowAdOpen},
                        {"CanShowAdResume", &AdControl::CanShowAdResume},   {"CanShowAdPause", &AdControl::CanShowAdPause},
                        {"CanShowAdNumer15", &AdControl::CanShowAdNumer15}, {"CanShowAdNumer20", &AdControl::CanShowAdNumer20}};
  std::vector<std::string> values;
  for (int slot = 1; slot <= 6; ++slot) {
    // These defaults, on and no delay, hold unless both texts are present. Texts "0" and "5" turn
    // the switch off, but "0" with an empty second text leaves it on.
    int value1 = 1, value2 = 0;
    const std::string text1 = ZQSDK::getFirebaseTestVaule1(slot);
    const std::string text2 = ZQSDK::getFirebaseTestVaule2(slot);
    if (!text1.empty() && !text2.empty()) {
      value1 = NativeInt(text1);
      // The second value goes only into the log line; neither the switch nor the result uses it.
      value2 = NativeInt(text2);
    }
    const Slot& s = slots[slot - 1];
    *s.target = value1 == 1;
    engine::Log::Debug(std::string("testad: ") + s.name + ":" + std::to_string(value1) +
                       ", delay:" + std::to_string(value2));
    // The number itself is returned, not the switch, so a value of 2 turns the switch off and is
    // still returned as "2".
    values.push_back(std::to_string(value1));
  }
  return values;
}

int SDKManager::NativeInt(std::string_view text) {
  // Turns any parse failure into 0, so callers cannot tell a real "0" from a bad text. The test
  // groups and the leaderboard replies both rely on it not throwing.
  try {
    return Extensions::IntParse(text);
  } catch (const std::exception&) {
    return 0;
  }
}

void SDKManager::FetchFirbaseConfig() { CallJournal::Record("FetchFirbaseConfig"); }

// ------------------------------------------------------------------ leaderboards

std::string SDKManager::RankID_Score_Android() { return engine::Settings::GetString("rankIdScoreAndroid"); }
std::string SDKManager::RankID_20Coun_Android() { return engine::Settings::GetString("rankId20CountAndroid"); }
std::string SDKManager::RankID_DailyChallenge_Android() {
  return engine::Settings::GetString("rankIdDailyChallengeAndroid");
}

void SDKManager::LoginGemeCenter(bool isStartCall) {
  // The first call sets the flag whatever its argument, and later calls return here until a reset.
  // Authentication is requested only if that first call passes false.
  if (mIsLoginGameCenter) return;
  mIsLoginGameCenter = true;
  if (!isStartCall) ZQSDK::authenticateLocalPlayer();
}

// This and the player's own score are asked from the daily challenge board only; the two boards
// filled by SubmitScoreToRank are not read here.
void SDKManager::GetGameCenterTopScores() { ZQSDK::getGameCenterTopScores(RankID_DailyChallenge_Android()); }
void SDKManager::GetPlayerScore() { ZQSDK::getPlayerScore(RankID_DailyChallenge_Android()); }
void SDKManager::Rank() { ZQSDK::showGameCenter(); }

void SDKManager::SubmitScoreToRank() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  ZQSDK::submitScoreToCatagory(rp.BestScore(), RankID_Score_Android());
  ZQSDK::submitScoreToCatagory(rp.Best20Count(), RankID_20Coun_Android());
}

void SDKManager::SubmitDailyChallengeToRank(int score) {
  ZQSDK::submitScoreToCatagory(score, RankID_DailyChallenge_Android());
}

// ------------------------------------------------------------------ device

int SDKManager::GetVersion() { return ZQSDK::getVersion(); }
std::string SDKManager::GetNowVersion() { return std::to_string(ZQSDK::getVersion()); }
// Any nonzero answer counts as connected, while the two checks below accept only exactly 1, so
// another code there reads as no.
bool SDKManager::IsNetworkConnected() { return ZQSDK::isNetworkConnected() != 0; }
bool SDKManager::CanShowMemoryInfo() { return ZQSDK::shouldShowAnrDialog() == 1; }
bool SDKManager::IsNotifyEnable() { return ZQSDK::isNotificationEnabled() == 1; }
// Makes the same bridge call as GotoSet: it opens the settings page instead of asking in place.
void SDKManager::RequestNotify() { ZQSDK::goToSet(); }
void SDKManager::GotoSet() { ZQSDK::goToSet(); }
std::string SDKManager::GetLocalLanguage() { return ZQSDK::getLocalLanguage(); }
std::string SDKManager::GetCountryCode() { return ZQSDK::getCountryCode(); }
bool SDKManager::isGDPRRegion() { return ZQSDK::isGDPRRegion(); }
void SDKManager::SetGDPRResult(int result) { ZQSDK::setGDPRResult(result); }
void SDKManager::GameLoadFinish() { ZQSDK::gameLoadFinish(); }
void SDKManager::AddDayStartLevel() { ZQSDK::addDayStartLevel(); }
void SDKManager::AddDayCompleteLevel() { ZQSDK::addDayCompleteLevel(); }
void SDKManager::QequestExternalStorage() { ZQSDK::requestExternalStorage(); }
void SDKManager::showCFSecond() { ZQSDK::showCFSecond(); }
int SDKManager::IsInstallApp(const std::string& packagename) { return ZQSDK::ifInstallSoftware(packagename); }

void SDKManager::SendLevelEventToFB() {
  // The stored mark limits this to one send across runs of the game; it is written only after the
  // bridge call has returned.
  if (engine::Prefs::GetInt(UserData::KeyIsFirstMergeTo20, 0) == 1) return;
  ZQSDK::sendLevelEventToFB();
  engine::Prefs::SetInt(UserData::KeyIsFirstMergeTo20, 1);
}

// ------------------------------------------------------------------ services

void SDKManager::Shake() {
  if (RuntimeParam::GetInstance().CloseShake()) return;
  ZQSDK::vibrate(6, 1);
}

void SDKManager::Grade() { ZQSDK::rateAppSystem(PackageId(), StoreId()); }

void SDKManager::Rate() {
  // Offline, the method leaves before RateOff is set, so a failed attempt does not count as having
  // rated.
  if (ZQSDK::isNetworkConnected() == 0) return;
  RuntimeParam::GetInstance().SetRateOff(true);
  Grade();
}

void SDKManager::Share() {
  std::string best = std::to_string(RuntimeParam::GetInstance().BestScore());
  // Text 23 must carry the mark {0} where the best score goes; without it the text is shared
  // unchanged.
  ShareLater(ReplaceAll(LocalLanguage::GetStringById(23), "{0}", best));
}

void SDKManager::ShareByNumber(int num) {
  // Text 24 has no mark but the literal number 20, and every "20" in it is replaced. A translation
  // must write the number in digits and use 20 for nothing else.
  ShareLater(ReplaceAll(LocalLanguage::GetStringById(24), "20", std::to_string(num)));
}

void SDKManager::Email() {
  std::string subject = "Skorvat_Android_v" + ZQSDK::getVersionName() + "_FeedBack";
  ZQSDK::emailTo(ZQSDK::getEmailBody(), SupportMail(), subject);
}

void SDKManager::PrivacyEmail() {
  std::string subject = "Skorvat_Android_v" + ZQSDK::getVersionName() + "_PrivacyFeedBack";
  ZQSDK::emailTo(ZQSDK::getEmailBody(), PrivacyMail(), subject);
}

void SDKManager::SendEmergencyMail() {
  engine::Log::Info("*** SendEmergencyMail");
  // Only files that exist are attached, and the mail goes out even when none do.
  std::vector<std::string> attachments;
  const std::string folder = ZQSDK::GetInternalPath();
  for (const char* name : {"/userdata.dat", "/userdataNoEncrypt.dat", "/PlayerPrefs.txt"}) {
    std::string path = folder + name;
    std::error_code ec;
    // The overload with an error code returns false for a missing or unreadable path instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, ec)) attachments.push_back(path);
  }
  std::string subject = "Skorvat_android_" + ZQSDK::getVersionName() + "_Emergency";
  std::string body = LocalLanguage::GetStringById(93) + ZQSDK::getEmailBody();
  ZQSDK::mailWithMultiAttach(EmergencyMail(), subject, body, attachments);
}

// Gives the waiting time until the next hour:minute on the local clock. At 21:30 a target of 9:00
// is 12.5 hours back; adding a day leaves 11.5 hours, returned as 11 and 30.
SDKManager::Due SDKManager::TimeUntil(int hour, int minute) {
  engine::DateTime now = engine::Clock::LocalNow();
  engine::DateTime target = now;
  target.hour = hour;
  target.minute = minute;
  target.second = 0;
  target.millisecond = 0;
  int64_t nowMillis = now.ToEpochSeconds() * 1000 + now.millisecond;
  int64_t diff = target.ToEpochSeconds() * 1000 - nowMillis;
  // A target equal to the present moment also moves to tomorrow and gives 24 hours and 0 minutes.
  if (diff <= 0) diff += 24LL * 3600 * 1000;
  // Seconds are cut off: from 10:00:30 to 11:59 is 118.5 minutes, returned as 1 hour and 58
  // minutes.
  int64_t minutes = std::max<int64_t>(1, diff / 60000);  // due within a minute: one minute
  return {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)};
}

void SDKManager::notification(int notificationID, int hour, int minute, const Strings& strTitle,
                              const Strings& strContent) {
  Due due = TimeUntil(hour, minute);
  // The bridge gets the remaining hours and minutes, not the time of day, so the delay is right
  // only if it is sent at once.
  ZQSDK::startNotificationNew(notificationID, -1, due.hours, due.minutes, strTitle, strContent);
}

void SDKManager::StartNotification() {
  auto texts = [](int first, int count) {
    Strings out;
    for (int i = first; i < first + count; ++i) out.push_back(LocalLanguage::GetNotifyContent(i));
    return out;
  };
  // The title list holds empty strings and has as many entries as the contents. The three calls
  // use notify texts 0 to 5, 6 to 11 and 12 to 16, so a change to one count shifts the ranges
  // after it.
  notification(1000, 11, 59, Strings(6), texts(0, 6));
  notification(2000, 21, 0, Strings(6), texts(6, 6));
  notification(3000, 9, 0, Strings(5), texts(12, 5));
}

void SDKManager::ScreenShot() {
  // The image is made from a newly built draw list, not read back from the screen, and the path is
  // the same at every call.
  engine::DrawList frame;
  engine::BuildDrawList(frame);
  std::string path = engine::Folders::PersistentDataPath() + "/texture.png";
  if (!engine::SaveDrawListPng(frame, path)) engine::Log::Error("ScreenShot: could not write " + path);
}

// ------------------------------------------------------------------ settings

std::string SDKManager::PackageId() { return engine::Settings::GetString("packageId"); }
// This and the addresses below are looked up at each call, so nothing here holds an old copy.
std::string SDKManager::StoreId() { return engine::Settings::GetString("storeId"); }
std::string SDKManager::SupportMail() { return engine::Settings::GetString("supportMail"); }
std::string SDKManager::PrivacyMail() { return engine::Settings::GetString("privacyMail"); }
std::string SDKManager::EmergencyMail() { return engine::Settings::GetString("emergencyMail"); }
std::string SDKManager::StoreURL_Android() { return engine::Settings::GetString("storeUrlAndroid"); }
