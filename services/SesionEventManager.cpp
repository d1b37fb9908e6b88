/*
 * Measures play time and reports it, with each launch and return, to four analytics channels.
 * Awake settles the day, restores the stored lengths and sends the launch events. Update then adds
 * frame time to the running lengths, and a one-second routine writes them to the store and watches
 * for a date change. Leaving and returning drive the rest: OnLeave closes a session unless an ad
 * explains the leave, and OnReturn records the return and sends whatever is due. The ad methods
 * and SDK answers steer both through pauseReason_ and its flags. Launches and returns wait in the
 * user store as text records until a batch is sent.
 */
#include "services/SesionEventManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "bridge/ZQSDK.h"
#include "bridge/ZQSDKCallBackHelper.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/core/DateTimeFormat.h"
#include "framework/utils/UserFileData.h"
#include "services/SessionStringToJson.h"
#include "services/ZQDataTesterHelper.h"

namespace {

using GameFrameWork::UserFileData;

// Ticks of 1970-01-01 00:00 and of one second.
constexpr int64_t kEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

// Keys and values are paired by position: OnLeave lists its values in this order, so change both
// together.
const std::vector<std::string> commonKeys2{"session_length", "session_length_noads", "session_interGame_time",
                                           "session_pause_time"};
// The value order for these is in SendSessionMinEvent.
const std::vector<std::string> commonKeys1{"interval", "kind", "day_times", "session_length",
                                           "session_length_noads"};

using Json::JsonProperty;

// The session properties in the analytics layout ({"k1": v1,"k2": "text"}).
std::string ObjectText(const std::vector<std::string>& keys, const std::vector<JsonProperty>& values) {
  return SessionStringToJson::ToJson(keys, values, true);
}

// Empty parts are kept: "a##b" gives three parts, and an empty text gives one empty part, never an
// empty list.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// The separator goes between items only, so one item comes back unchanged and an empty list gives
// an empty text.
std::string Join(const std::vector<std::string>& items, const std::string& sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

// The day field of a record ("kind#ticks#flag"); throws when there is none.
const std::string& DayField(const std::vector<std::string>& fields) {
  if (fields.size() < 2) throw std::out_of_range("the record has no day field");
  // The result refers into fields. A caller that passes a temporary must copy or use it within the
  // same expression, as the callers below do.
  return fields[1];
}

// Reads a whole text as a 64-bit number. Empty text, trailing characters ("12x") and overflow all
// throw, and the callers catch this record by record.
int64_t ParseTicks(const std::string& text) {
  int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars does not accept a leading plus sign, so it is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) throw std::invalid_argument("bad day ticks '" + text + "'");
  return value;
}

// Takes its text by value because it trims it in place: " 12.5 " is read as 12.5.
float ParseFloat(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
  float value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // from_chars also accepts "inf" and "nan". Either would spoil a length for good once time is
  // added to it, so only finite values pass.
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value))
    throw std::invalid_argument("'" + text + "' is not a number");
  return value;
}

// This is wall-clock time, so intervals include the time the application spent in the background,
// but they also move when the clock is changed.
int64_t NowMillis() { return engine::Clock::UtcNowMillis(); }

// Seconds from then to now; a clock set back counts as no time.
double SecondsSince(int64_t thenMillis) { return std::max<int64_t>(0, NowMillis() - thenMillis) / 1000.0; }

// The day follows the player's local calendar, so day counters turn over at local midnight.
int64_t TodayTicks() {
  engine::DateTime now = engine::Clock::LocalNow();
  return SesionEventManager::DayTicks(now.year, now.month, now.day);
}

std::string SecondsText(double seconds) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, seconds);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

}  // namespace

// ---------------------------------------------------------------- formats

int64_t SesionEventManager::DayTicks(int year, int month, int day) {
  engine::DateTime midnight{year, month, day, 0, 0, 0, 0};
  // A day of 86400 seconds is 864000000000 ticks, far beyond 32 bits, so days need the store's
  // long accessors and int64_t.
  return kEpochTicks + midnight.ToEpochSeconds() * kTicksPerSecond;
}

std::string SesionEventManager::NowText() {
  return ZQGameFramework::Core::FormatDateTime(engine::Clock::LocalNow(), engine::Clock::LocalOffsetSeconds(), "G");
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so a
// length survives the trip through StoreLengths and ReadLengths unchanged.
std::string SesionEventManager::FloatText(float value) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

const char* SesionEventManager::KindName(ZvbSessionReturnGameKind kind) {
  switch (kind) {
    case ZvbSessionReturnGameKind::resume: return "resume";
    case ZvbSessionReturnGameKind::restart: return "restart";
    case ZvbSessionReturnGameKind::ads: return "ads";
  }
  // Reached only by a value outside the three kinds; it is then reported as a resume.
  return "resume";
}

// ---------------------------------------------------------------- life

void SesionEventManager::Awake() {
  BasicMonoSingleton::Awake();
  if (GetInstance() != this) return;  // a duplicate, on its way out
  interGameTime = NowText();
  // The order matters. This call sets todayDay, which the launch record is stamped with, and
  // clears the day counters before the launch events raise them. InitAll must follow before
  // SendStartEvents, which sends the restored lengths and then zeroes them.
  CheckIsNewDay();
  InitAll();
  SendStartEvents();
  // The manager is passed as a parameter, not captured, because a coroutine's parameters live in
  // its frame while the lambda object is gone after this statement. The reference is tested after
  // each wait, since the manager may have been destroyed meanwhile.
  StartRoutine([](engine::Ref<SesionEventManager> self) -> engine::Routine {
    for (;;) {
      co_yield engine::WaitSeconds{1.0f};
      if (SesionEventManager* s = self.get()) s->EverySecond();
    }
  }(engine::Ref<SesionEventManager>(this)));
}

void SesionEventManager::Update() {
  // The callback helper may appear later than this object, so the check is repeated each frame
  // until the subscription is made.
  if (!subscribedToAnswers_ && ZQSDKCallBackHelper::HasInstance()) SubscribeToAnswers();
  const float dt = engine::Time::deltaTime();
  // All six lengths grow by the same frame time. The pairs drift apart only in OnReturn, which
  // adds the time spent in an ad to the lengths with ads.
  zvbSesionLengthSec_ += dt;
  zvbSesionLengthNoAdsSec_ += dt;
  zvbSesion10MinLengthSec_ += dt;
  zvbSesion10MinLengthNoAdsSec_ += dt;
  zvbSesion30MinLengthSec_ += dt;
  zvbSesion30MinLengthNoAdsSec_ += dt;
}

void SesionEventManager::OnApplicationPause(bool paused) {
  if (paused)
    OnLeave();
  else
    OnReturn();
}

void SesionEventManager::CheckIsNewDay() {
  auto& store = UserFileData::GetInstance();
  try {
    todayDay = TodayTicks();
    const int64_t last = store.GetLongForKey(LAST_SESSION_DAY, 0);
    // A missing entry reads as 0, so the first launch counts as a new day. So does a clock set
    // back, because the days are compared for inequality.
    if (last != todayDay) {
      store.SetLongForKey(LAST_SESSION_DAY, todayDay);
      ResetDayData();
    }
  } catch (const std::exception& e) {
    // An unreadable stored day is overwritten and handled as a new day, so the same error does not
    // come back at the next launch.
    store.SetLongForKey(LAST_SESSION_DAY, todayDay);
    engine::Log::Error(std::string("SessionEventManager Error In CheckIsNewDay ") + e.what());
    ResetDayData();
  }
}

// Reads a pair stored as "withAds#noAds": "125.5#90" gives 125.5 and 90. A missing entry gives two
// zeros without a log line.
void SesionEventManager::ReadLengths(const char* key, const char* failLog, float& withAds, float& noAds) {
  auto& store = UserFileData::GetInstance();
  const std::string text = store.GetStringForKey(key, "");
  withAds = noAds = 0;
  if (text.empty()) return;
  try {
    auto fields = Split(text, '#');
    if (fields.size() < 2) throw std::invalid_argument("'" + text + "' has no second length");
    withAds = ParseFloat(fields[0]);
    noAds = ParseFloat(fields[1]);
  } catch (const std::exception& e) {
    // The first length may already be set when the second fails, so both are cleared rather than
    // leaving half a pair.
    withAds = noAds = 0;
    engine::Log::Error(std::string(failLog) + e.what());
  }
}

void SesionEventManager::InitAll() {
  zvbSesionReturnGameLastSendTime = NowMillis();
  zvbSesionMinToBackTime = NowMillis();
  // The plain session starts from zero at each launch, while the 10 and 30 minute lengths carry on
  // from the store until their event is sent.
  zvbSesionLengthSec_ = zvbSesionLengthNoAdsSec_ = 0;
  ReadLengths(ZVB_SESSION_10_MIN_LENSEC, "InitAll Parse zvbSesion10Min Fail ", zvbSesion10MinLengthSec_,
              zvbSesion10MinLengthNoAdsSec_);
  ReadLengths(ZVB_SESSION_30_MIN_LENSEC, "InitAll Parse zvbSesion30Min Fail ", zvbSesion30MinLengthSec_,
              zvbSesion30MinLengthNoAdsSec_);
  zvbSesionLengthToBackTime = NowMillis();
  pauseReason_ = ToPauseReason::None;
  // No return arrives at launch on the desktop, so the first real return counts.
  startIgnorePause = false;
}

void SesionEventManager::SendStartEvents() {
  AddRecord(ZvbSessionReturnGameKind::restart);
  // The launch record just added counts too, so the batch goes out with six or more waiting; with
  // five it stays for a later launch or return.
  if (GetSessionReturnGameInfoList().waiting.size() > 5) {
    SendZvbSessionReturnGameEvent();
    zvbSesionReturnGameLastSendTime = NowMillis();
  }
  // At launch both events go out whatever time has passed, with interval 0 and the lengths
  // restored by InitAll.
  SendSessionMinEvent(false, 0, "restart");
  SendSessionMinEvent(true, 0, "restart");
}

// Starts a new day: the event counters return to 0, waiting records all stay, and reported ones
// stay only for days that still have a waiting record. SendZvbSessionReturnGameEvent needs those
// to continue that day's numbering.
void SesionEventManager::ResetDayData() {
  auto& store = UserFileData::GetInstance();
  store.SetIntForKey(ZVB_SESSION_10_MIN_DAYTIME, 0);
  store.SetIntForKey(ZVB_SESSION_30_MIN_DAYTIME, 0);
  ReturnGameRecords records = GetSessionReturnGameInfoList();
  std::vector<std::string> waitingDays;
  for (const auto& record : records.waiting) {
    // The try block sits inside the loop so that one damaged record does not stop the others from
    // being handled.
    try {
      waitingDays.push_back(DayField(Split(record, '#')));
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SessionEventManager Error In GetSessionReturnGameInfoList foreach 1 ") +
                         e.what());
    }
  }
  std::vector<std::string> kept;
  for (const auto& record : records.reported) {
    try {
      const std::string day = DayField(Split(record, '#'));
      if (std::find(waitingDays.begin(), waitingDays.end(), day) != waitingDays.end()) kept.push_back(record);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SessionEventManager Error In GetSessionReturnGameInfoList foreach 2 ") +
                         e.what());
    }
  }
  StoreRecords(kept, records.waiting);
}

// Catches midnight while the game is running. OnReturn calls it too, because no frame may have run
// while the application was away.
void SesionEventManager::EverySecond() {
  const int64_t today = TodayTicks();
  if (today != todayDay) {
    todayDay = today;
    UserFileData::GetInstance().SetLongForKey(LAST_SESSION_DAY, todayDay);
    ResetDayData();
  }
  StoreLengths();
}

void SesionEventManager::StoreLengths() {
  auto& store = UserFileData::GetInstance();
  store.SetStringForKey(ZVB_SESSION_10_MIN_LENSEC,
                        FloatText(zvbSesion10MinLengthSec_) + SEC_SPLIT_SYMBOL + FloatText(zvbSesion10MinLengthNoAdsSec_));
  store.SetStringForKey(ZVB_SESSION_30_MIN_LENSEC,
                        FloatText(zvbSesion30MinLengthSec_) + SEC_SPLIT_SYMBOL + FloatText(zvbSesion30MinLengthNoAdsSec_));
}

// ---------------------------------------------------------------- records

SesionEventManager::ReturnGameRecords SesionEventManager::GetSessionReturnGameInfoList() {
  // A record reads "kind#ticks#flag", and records are joined by '^'. The last character decides
  // the list: 1 is reported, 0 is waiting. A record ending in anything else enters neither list
  // and so is gone after the next store.
  ReturnGameRecords records;
  try {
    const std::string text = UserFileData::GetInstance().GetStringForKey(ZVB_SESSION_RETURN_GAME, "");
    for (auto& record : Split(text, '^')) {
      // An empty store text splits into one empty part, and back() on an empty string is
      // undefined.
      if (record.empty()) continue;
      if (record.back() == '1')
        records.reported.push_back(std::move(record));
      else if (record.back() == '0')
        records.waiting.push_back(std::move(record));
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SessionEventManager Error In GetSessionReturnGameInfoList ") + e.what());
    return {};
  }
  return records;
}

// Writes the reported records first, then the waiting ones. Mixing them loses nothing, since the
// reader sorts them by flag. The join symbols must match the '^' and '#' that the readers split
// on.
void SesionEventManager::StoreRecords(const std::vector<std::string>& reported,
                                      const std::vector<std::string>& waiting) {
  std::vector<std::string> all = reported;
  all.insert(all.end(), waiting.begin(), waiting.end());
  UserFileData::GetInstance().SetStringForKey(ZVB_SESSION_RETURN_GAME, Join(all, FIR_SPLIT_SYMBOL));
}

// The stamp is todayDay, not a fresh clock reading, so the day must be brought up to date before
// this is called.
void SesionEventManager::AddRecord(ZvbSessionReturnGameKind kind) {
  ReturnGameRecords records = GetSessionReturnGameInfoList();
  records.waiting.push_back(std::string(KindName(kind)) + SEC_SPLIT_SYMBOL + std::to_string(todayDay) +
                            SEC_SPLIT_SYMBOL + "0");
  StoreRecords(records.reported, records.waiting);
}

// Reports all waiting records in one event, grouped by day in ascending order, each with its
// running number within its day. Reported records are not sent again; they only set where the
// numbering starts.
void SesionEventManager::SendZvbSessionReturnGameEvent() {
  ReturnGameRecords records = GetSessionReturnGameInfoList();
  std::vector<std::string> todays;
  std::map<int64_t, std::vector<std::string>> kindsByDay;  // ascending days
  std::map<int64_t, int> countByDay;
  for (const auto& record : records.waiting) {
    try {
      auto fields = Split(record, '#');
      const int64_t day = ParseTicks(DayField(fields));
      // Swaps the trailing 0 for a 1, which turns today's waiting record into a reported one.
      if (day == todayDay) todays.push_back(record.substr(0, record.size() - 1) + "1");
      kindsByDay[day].push_back(fields[0]);
      // Creates the day's entry, so that the next loop counts reported records only for days that
      // have something waiting. Counting has not begun yet, so writing 0 repeatedly does no harm.
      countByDay[day] = 0;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SessionEventManager Error In SendZvbSessionReturnGameEvent ") + e.what());
    }
  }
  for (const auto& record : records.reported) {
    try {
      const int64_t day = ParseTicks(DayField(Split(record, '#')));
      if (day == todayDay) todays.push_back(record);
      if (auto it = countByDay.find(day); it != countByDay.end()) ++it->second;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SessionEventManager Error In SendZvbSessionReturnGameEvent ") + e.what());
    }
  }
  std::vector<Json::ArrayElement> kinds, dayTimes;
  std::vector<std::string> kindTexts, dayTimeTexts;
  for (const auto& [day, names] : kindsByDay) {
    for (size_t i = 0; i < names.size(); ++i) {
      // With two records already reported for a day and three waiting, the waiting ones get 2+0+1,
      // 2+1+1 and 2+2+1, that is 3, 4 and 5.
      const int n = countByDay[day] + static_cast<int>(i) + 1;
      kinds.emplace_back(JsonProperty::Text(names[i]));
      dayTimes.emplace_back(JsonProperty(n));
      kindTexts.push_back(names[i]);
      dayTimeTexts.push_back(std::to_string(n));
    }
  }
  const int times = static_cast<int>(records.waiting.size());
  const std::vector<std::string> keys{"return_game_times", "kind_1", "day_times_array"};
  const std::string grouped = SessionStringToJson::ToGroupJson(keys, {JsonProperty(times), kinds, dayTimes});
  // The flat form carries no arrays: kinds resume and ads numbered 3 and 4 become the texts
  // "resume_ads" and "3_4".
  const std::string flat = ObjectText(keys, {JsonProperty(times), JsonProperty::Text(Join(kindTexts, "_")),
                                             JsonProperty::Text(Join(dayTimeTexts, "_"))});
  Send("zvb_session_return_game", grouped, flat);
  // Only today's records are kept, all marked as reported, so that a later batch today goes on
  // counting. Those of earlier days are dropped once sent.
  UserFileData::GetInstance().SetStringForKey(ZVB_SESSION_RETURN_GAME, Join(todays, FIR_SPLIT_SYMBOL));
}

// ---------------------------------------------------------------- events

void SesionEventManager::SendSessionMinEvent(bool thirty, double secondsAway, const char* kind) {
  auto& store = UserFileData::GetInstance();
  const char* dayTimeKey = thirty ? ZVB_SESSION_30_MIN_DAYTIME : ZVB_SESSION_10_MIN_DAYTIME;
  const char* lenKey = thirty ? ZVB_SESSION_30_MIN_LENSEC : ZVB_SESSION_10_MIN_LENSEC;
  // These are references to the members, so zeroing them after the send restarts the running
  // lengths themselves.
  float& withAds = thirty ? zvbSesion30MinLengthSec_ : zvbSesion10MinLengthSec_;
  float& noAds = thirty ? zvbSesion30MinLengthNoAdsSec_ : zvbSesion10MinLengthNoAdsSec_;
  // This value stands when the stored counter cannot be read, so the count starts again at 1.
  int n = 1;
  try {
    n = store.GetIntForKey(dayTimeKey, 0) + 1;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("SessionEventManager: bad ") + dayTimeKey + ", counting from 0: " + e.what());
  }
  store.SetIntForKey(dayTimeKey, n);
  // The casts cut off fractions: a length of 125.9 seconds is sent as 125.
  Send(thirty ? "zvb_session_30_min" : "zvb_session_10_min",
       ObjectText(commonKeys1, {JsonProperty(static_cast<int64_t>(secondsAway)), JsonProperty::Text(kind),
                                JsonProperty(n), JsonProperty(static_cast<int64_t>(withAds)),
                                JsonProperty(static_cast<int64_t>(noAds))}));
  withAds = noAds = 0;
  // The store ignores an empty text, so the reset is written as zero lengths.
  store.SetStringForKey(lenKey, "0#0");
}

// Decides whether this leave ends the session. The order matters: an ad that never appeared is
// first turned into None, so that the next test treats the leave as an ordinary one.
void SesionEventManager::OnLeave() {
  zvbSesionMinToBackTime = NowMillis();
  // An ad show that never put the ad on screen does not explain this leave.
  if (pauseReason_ != ToPauseReason::None && pauseReason_ != ToPauseReason::Normal && !adShownSinceShow_)
    pauseReason_ = ToPauseReason::None;
  if (pauseReason_ == ToPauseReason::None) {
    Send("zvb_session_length",
         ObjectText(commonKeys2, {JsonProperty(static_cast<int64_t>(zvbSesionLengthSec_)),
                                  JsonProperty(static_cast<int64_t>(zvbSesionLengthNoAdsSec_)),
                                  JsonProperty::Text(interGameTime), JsonProperty::Text(NowText())}));
    zvbSesionLengthSec_ = zvbSesionLengthNoAdsSec_ = 0;
    // Marks the session as closed, so a second pause without a return in between does not send it
    // again. OnReturn also reads this to start a new session time.
    pauseReason_ = ToPauseReason::Normal;
  }
  // From here on the return settles the ad; OnRewardVideoNotEarnReward and OnFullScreenAdClose
  // check these flags and leave the reason alone.
  leftSinceShow_ = true;
  away_ = true;
  zvbSesionLengthToBackTime = NowMillis();
}

void SesionEventManager::OnReturn() {
  away_ = false;
  // Swallows a single return when the flag is set: nothing is recorded or sent, and the pause
  // reason stays as it was.
  if (startIgnorePause) {
    startIgnorePause = false;
    return;
  }
  if (pauseReason_ == ToPauseReason::Normal) interGameTime = NowText();
  // Must come before AddRecord: if midnight passed while away, the record then gets the new day
  // and the day counters are already cleared.
  EverySecond();
  const double away = SecondsSince(zvbSesionLengthToBackTime);
  if (pauseReason_ == ToPauseReason::Interstitial || pauseReason_ == ToPauseReason::Reward) {
    const double cap = pauseReason_ == ToPauseReason::Interstitial ? kInterstitialAwayCapSec : kRewardAwayCapSec;
    // Time away for an ad counts as play with ads, up to the cap for its kind. Only the three
    // lengths with ads get it, because Update adds no frames while the application is suspended.
    const auto add = static_cast<float>(std::min(away, cap));
    zvbSesionLengthSec_ += add;
    zvbSesion10MinLengthSec_ += add;
    zvbSesion30MinLengthSec_ += add;
    AddRecord(ZvbSessionReturnGameKind::ads);
  } else {
    AddRecord(ZvbSessionReturnGameKind::resume);
  }
  const double sinceReport = SecondsSince(zvbSesionReturnGameLastSendTime);
  engine::Log::Info("SesionEvent: zvbSesionReturnGameTimeSpanSec is " + SecondsText(sinceReport));
  // Returns are batched: the records wait until more than the limit has passed since the last
  // report.
  if (sinceReport > zvbSesionReturnGameLimitTimeSec) {
    SendZvbSessionReturnGameEvent();
    zvbSesionReturnGameLastSendTime = NowMillis();
  }
  // Measured once from the moment of leaving, so both events below carry the same interval. A long
  // absence that passes both limits sends both.
  const double t = SecondsSince(zvbSesionMinToBackTime);
  engine::Log::Info("SesionEvent: zvbSesion10MinTimeSpanSec is " + SecondsText(t));
  if (t > zvbSesion10MinLimitTimeSec) SendSessionMinEvent(false, t, "resume");
  engine::Log::Info("SesionEvent: zvbSesion10MinTimeSpanSec is " + SecondsText(t));
  if (t > zvbSesion30MinLimitTimeSec) SendSessionMinEvent(true, t, "resume");
  // Cleared last because the steps above depend on it. The next leave counts as ordinary unless
  // another ad is started first.
  pauseReason_ = ToPauseReason::None;
}

// ---------------------------------------------------------------- ads

void SesionEventManager::BeginAdShow(ToPauseReason reason) {
  // Runs before the SDK is asked to show anything, so a pause or answer arriving during that call
  // already finds the reason set. Clearing both flags keeps events of an earlier ad from counting
  // for this one.
  pauseReason_ = reason;
  adShownSinceShow_ = leftSinceShow_ = false;
}

void SesionEventManager::ZQSDKShowInterstitial(const std::string& adHealthStr) {
  BeginAdShow(ToPauseReason::Interstitial);
  ZQSDK::showInterstitialGroup(adHealthStr);
}

void SesionEventManager::ZQSDKShowRewardVideo(const std::string& adHealthStr) {
  BeginAdShow(ToPauseReason::Reward);
  ZQSDK::showRewardVideoGroup(adHealthStr);
}

void SesionEventManager::ZQSDKShowInterstitial() {
  BeginAdShow(ToPauseReason::Interstitial);
  ZQSDK::showInterstitialGroup();
}

void SesionEventManager::ZQSDKShowRewardVideo() {
  BeginAdShow(ToPauseReason::Reward);
  ZQSDK::showRewardVideoGroup();
}

// Touches only the two ad reasons. Normal stays, so a late ad answer cannot erase an ordinary
// leave that is still waiting for its return.
void SesionEventManager::ClearAdReason() {
  if (pauseReason_ == ToPauseReason::Interstitial || pauseReason_ == ToPauseReason::Reward) {
    pauseReason_ = ToPauseReason::None;
    adShownSinceShow_ = false;
  }
}

void SesionEventManager::SubscribeToAnswers() {
  // Set first, so Update makes the subscription once and no answer is handled twice.
  subscribedToAnswers_ = true;
  auto* answers = ZQSDKCallBackHelper::GetInstance();
  // The handlers hold this reference instead of a raw pointer and test it at each call, so an
  // answer that arrives after the manager is gone does nothing.
  engine::Ref<SesionEventManager> self(this);
  answers->delFullScreenAdShow += [self] {
    if (auto* s = self.get()) s->OnFullScreenAdShow();
  };
  answers->delFullScreenAdClose += [self] {
    if (auto* s = self.get()) s->OnFullScreenAdClose();
  };
  answers->delRewardVideoNotEarnReward += [self](const std::string&) {
    if (auto* s = self.get()) s->OnRewardVideoNotEarnReward();
  };
}

// OnLeave checks this flag to tell a leave caused by the ad from one that merely followed a show
// request.
void SesionEventManager::OnFullScreenAdShow() { adShownSinceShow_ = true; }

// An ad that closes without the application being away gets no return to clear its reason, so it
// is cleared here; otherwise the next ordinary leave would be taken for an ad.
void SesionEventManager::OnFullScreenAdClose() {
  // While the application is away for the ad its return does the ad's accounting.
  if (!away_) ClearAdReason();
}

void SesionEventManager::OnRewardVideoNotEarnReward() {
  // If the application has left since the show began, OnReturn still needs the reason to credit
  // the ad time, so it is kept.
  if (pauseReason_ == ToPauseReason::Reward && !leftSinceShow_) ClearAdReason();
}

void SesionEventManager::OnInterstitialShowFailed() {
  // The test keeps a late interstitial failure from clearing the reason of a reward video started
  // since.
  if (pauseReason_ == ToPauseReason::Interstitial) ClearAdReason();
}

// ---------------------------------------------------------------- sinks

void SesionEventManager::SendEvent(const std::string& eventName, const std::string& propertyText) {
  Send(eventName, propertyText);
}

// The value goes out as text even when it looks like a number: "12" is not sent as 12.
void SesionEventManager::SendEvent(const std::string& eventName, const std::string& key, const std::string& value) {
  Send(eventName, ObjectText({key}, {JsonProperty::Text(value)}));
}

void SesionEventManager::Send(const std::string& eventName, const std::string& json) { Send(eventName, json, json); }

// The first two channels get the grouped form, which may hold arrays, and the last two the flat
// one. Events without arrays pass the same text for both.
void SesionEventManager::Send(const std::string& eventName, const std::string& grouped, const std::string& flat) {
  // A sink that fails (no native side) must not cost the others, nor the
  // counter resets that follow a send.
  auto sink = [&eventName](const char* name, const std::function<void()>& send) {
    try {
      send();
    } catch (const std::exception& e) {
      engine::Log::Error("SesionEvent: " + eventName + " not sent to " + name + ": " + e.what());
    }
  };
  sink("TGAEvent", [&] { ZQSDK::TGAEvent(eventName, grouped); });
  sink("AppLogEvent", [&] { ZQDataTesterHelper::GetInstance()->AppLogEvent(eventName, grouped); });
  sink("AmazonKDSEvent", [&] { ZQSDK::AmazonKDSEvent(eventName, flat); });
  sink("firebaseEvent", [&] { ZQSDK::firebaseEvent(eventName, flat); });
  if (OpenLog) {
    engine::Log::Info("SesionEvent: " + eventName + ": " + grouped);
    // The second line appears only when the two forms differ, so ordinary events are logged once.
    if (flat != grouped) engine::Log::Info("SesionEvent: " + eventName + ": " + flat);
  }
}
