/*
 * Simulates the Java side of the game. RegisterAll registers Java classes whose methods record
 * each call, take their results from the current Script and, where the game expects a callback,
 * send an answer to the object and method it registered for that answer type. A full-screen ad
 * starts in a show call and is carried on by Tick, frame by frame. Everything shares the one State
 * behind Sim(). Its mutex is not recursive, so functions copy what they need under the lock and
 * release it before they send an answer.
 */
#include "native_sim/NativeSim.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace native_sim {
namespace {
using engine::JavaArgs;
using engine::JavaValue;
using json = nlohmann::json;

// JVM type descriptors, joined into method signatures by D().
constexpr const char* S = "Ljava/lang/String;";
constexpr const char* SA = "[Ljava/lang/String;";
constexpr size_t kDefaultRecordLimit = 20000;
// Answer types: the game registers a receiver under one of these numbers, and SendAnswer looks the
// receiver up by the same number.
constexpr int32_t kAdShow = 6, kAdHide = 7, kRewardEarned = 10, kRewardNotEarned = 11, kBannerShow = 67,
                  kConsent = 68, kLeaderboard = 69, kBannerFailed = 70;

// A full-screen ad on its way: shown (answer 6 sent), then away for some
// frames, then back.
struct Ad {
  bool rewarded = false;
  std::string placement;
  int64_t leaveFrame = 0;  // the application leaves at the first frame from here
  // Splits the ad's life in two: while false, Tick waits for leaveFrame; once true, it counts
  // framesLeft down.
  bool left = false;
  int32_t framesLeft = 0;
};
// Frames from the show call to the leave: the answer 6 is delivered and has
// fired by then, whether the call came inside a frame or between two.
constexpr int64_t kLeaveAfterFrames = 3;

// The mutex guards the members except those marked as main thread only. The frame number is atomic
// as well, because AppendAnalytics and Tick read it without the lock.
struct State {
  std::mutex mutex;
  Script script;
  std::deque<Call> calls;
  std::deque<Answer> answers;
  size_t recordLimit = kDefaultRecordLimit;
  std::map<int32_t, std::pair<std::string, std::string>> receivers;  // type -> object, method
  std::vector<std::string> notificationTexts;
  // Index of the next scripted reply; it only moves forward until a reset.
  size_t leaderboardNext = 0;
  std::optional<Ad> ad;
  // Keeps the A/B answer to one delivery until the next reset.
  bool abAnswered = false;
  int outboxCount = 0;
  std::atomic<int64_t> frame{0};
  engine::Ref<engine::Object> card;  // main thread only
  bool hookInstalled = false;        // main thread only
};

State& Sim() {
  static State* state = new State();  // never freed: calls may arrive during static destruction
  return *state;
}

// Puts back everything but hookInstalled, so that a RegisterAll after a reset does not add Tick a
// second time.
void ResetState() {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  s.script = Script{};
  s.calls.clear();
  s.answers.clear();
  s.recordLimit = kDefaultRecordLimit;
  s.receivers.clear();
  s.notificationTexts.clear();
  s.leaderboardNext = 0;
  s.ad.reset();
  s.abAnswered = false;
  s.outboxCount = 0;
  s.frame = 0;
  s.card = nullptr;
}

// Runs during static initialisation, so the reset is known before RegisterAll is called.
const bool kResetRegistered = [] {
  engine::StaticResets::Register("native_sim", ResetState);
  return true;
}();

// "a.b.Tool" gives "Tool"; a name without a dot comes back unchanged.
std::string ShortName(const std::string& className) {
  auto dot = className.rfind('.');
  return dot == std::string::npos ? className : className.substr(dot + 1);
}

// Keeps the argument's kind: numbers stay numbers, a string array becomes a JSON array, and a type
// not listed becomes null.
json ArgJson(const JavaValue& v) {
  switch (v.type()) {
    case engine::JavaType::Int:
      return v.As<int32_t>();
    case engine::JavaType::Long:
      return v.As<int64_t>();
    case engine::JavaType::Float:
      return v.As<float>();
    case engine::JavaType::Double:
      return v.As<double>();
    case engine::JavaType::Bool:
      return v.As<bool>();
    case engine::JavaType::String:
      return v.As<std::string>();
    case engine::JavaType::StringArray:
      return v.As<std::vector<std::string>>();
    default:
      return nullptr;
  }
}

// Arguments are stored as JSON texts, so the string "5" is kept with its quotes and differs from
// the number 5. A limit of 0 keeps every call; otherwise the oldest go first.
void Record(const std::string& cls, const std::string& method, const std::string& descriptor, const JavaArgs& args) {
  Call call{cls, method, descriptor, {}};
  for (const auto& a : args) call.args.push_back(ArgJson(a).dump());
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  s.calls.push_back(std::move(call));
  while (s.recordLimit > 0 && s.calls.size() > s.recordLimit) s.calls.pop_front();
}

// Returns a copy, so a handler works on one consistent script and holds no lock while it sends
// answers. Each call copies anew, which is how a later SetScript reaches handlers that are already
// registered.
Script Current() {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  return s.script;
}

std::string Arg(const JavaArgs& a, size_t i) { return a.at(i).As<std::string>(); }

// Returns by value on purpose: the map is often part of a temporary from Current(), and a
// reference into it would dangle. The fallback's type comes from the map, so a plain "" works for
// a map of strings.
template <class M, class K>
auto Lookup(const M& map, const K& key, typename M::mapped_type fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// ---------------------------------------------------------------- files

void AppendAnalytics(const std::string& cls, const std::string& method, const JavaArgs& args) {
  json line{{"frame", Sim().frame.load()}, {"class", ShortName(cls)}, {"method", method}, {"args", json::array()}};
  for (const auto& a : args) line["args"].push_back(ArgJson(a));
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  // Opened in append mode for each call, under the lock, so that lines from two threads do not mix
  // and earlier lines stay.
  std::ofstream out(engine::Folders::PersistentDataPath() + "/analytics.jsonl", std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  if (!out) engine::Log::Error("native sim: analytics.jsonl could not be written");
}

// The counter is shared by all kinds and goes up before use: a first mail is "0001-mail.json" and
// a rating after it "0002-rating.json". The lock is held to the end, so two calls cannot pick the
// same name.
void WriteOutbox(const std::string& kind, const json& content) {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  std::filesystem::path dir = std::filesystem::path(engine::Folders::PersistentDataPath()) / "outbox";
  std::error_code ec;
  // A failure here is not reported on its own; it shows as the failed write below.
  std::filesystem::create_directories(dir, ec);
  std::filesystem::path file;
  do {
    char name[32];
    std::snprintf(name, sizeof name, "%04d-", ++s.outboxCount);
    // The counter starts again at 0 after a reset, so the loop steps over names that already
    // exist: with "0001-mail.json" on disk, the next mail becomes "0002-mail.json".
    file = dir / (name + kind + ".json");
  } while (std::filesystem::exists(file, ec));
  std::ofstream out(file, std::ios::binary);
  out << content.dump(2) << '\n';
  if (!out) engine::Log::Error("native sim: " + file.string() + " could not be written");
  else engine::Log::Info("native sim: " + kind + " written to " + file.string());
}

// ---------------------------------------------------------------- answers

void Deliver(const std::string& object, const std::string& method, const std::string& value) {
  // Callers release the State mutex before they come here, so it is not held while the message
  // goes out.
  engine::JavaBridge::SendMessage(object, method, value);
}

// ---------------------------------------------------------------- registration

class Registrar {
 public:
  explicit Registrar(const char* name) : cls_(name) {}
  // A recorded static method.
  template <class F>
  Registrar& Static(const std::string& method, const std::string& descriptor, F fn) {
    // The name is copied into the lambda because Done() moves cls_ away while the lambda lives on.
    std::string cls = cls_.name();
    cls_.AddStaticMethod(method, descriptor, [cls, method, descriptor, fn](const JavaArgs& a) -> JavaValue {
      // Recorded before the scripted failure is checked, so a call that throws still appears in
      // Calls().
      Record(cls, method, descriptor, a);
      // Matched by the method name alone: one entry makes all overloads fail, in each class
      // registered through a Registrar.
      if (Current().failingMethods.count(method)) throw engine::JavaException(cls, method + " failed (scripted)");
      // A void handler has no value to wrap, and JavaValue(fn(a)) would not compile for it, so the
      // choice must be made at compile time.
      if constexpr (std::is_void_v<std::invoke_result_t<F, const JavaArgs&>>) {
        fn(a);
        return {};
      } else {
        return JavaValue(fn(a));
      }
    });
    return *this;
  }
  // A recorded method that only records.
  Registrar& Plain(const std::string& method, const std::string& descriptor) {
    return Static(method, descriptor, [](const JavaArgs&) {});
  }
  // A recorded analytics method: also a line of analytics.jsonl.
  Registrar& Analytics(const std::string& method, const std::string& descriptor) {
    std::string cls = cls_.name();
    // The line is written by the handler, after the failure check in Static: a scripted failure is
    // recorded as a call but leaves no line in the file.
    return Static(method, descriptor, [cls, method](const JavaArgs& a) { AppendAnalytics(cls, method, a); });
  }
  engine::JavaClass& cls() { return cls_; }
  // Moves the class out, so it must be the last call on a Registrar.
  void Done() { engine::JavaBridge::RegisterClass(std::move(cls_)); }

 private:
  engine::JavaClass cls_;
};

// D({"I", S}, "V") gives "(ILjava/lang/String;)V".
std::string D(std::initializer_list<const char*> params, const char* result) {
  std::string d = "(";
  for (const char* p : params) d += p;
  return d + ")" + result;
}

// Starts a full-screen ad unless one is on screen: answer 6 now, the leave at
// the next frame. False when it cannot show.
bool StartAd(bool rewarded, const std::string& placement) {
  auto& s = Sim();
  {
    std::lock_guard lock(s.mutex);
    // One ad at a time: a second show call is refused until Tick has cleared the first.
    if (s.ad) return false;
    // Takes its length from the script now, so a script set while the ad runs does not change it.
    // With frame at 10, leaveFrame is 13.
    s.ad = Ad{rewarded, placement, s.frame.load() + kLeaveAfterFrames, false, s.script.adFrames};
  }
  // Sent after the block has released the mutex, because SendAnswer locks it again.
  SendAnswer(kAdShow, "");
  return true;
}

// An entry for the placement wins over the default: with {"a": 0} and a default of 1, "a" gives 0
// and "b" gives 1. Zero means not ready.
int32_t Ready(bool rewarded, const std::string& placement) {
  Script sc = Current();
  return rewarded ? Lookup(sc.rewardReady, placement, sc.rewardReadyDefault)
                  : Lookup(sc.interstitialReady, placement, sc.interstitialReadyDefault);
}

void ShowInterstitial(const std::string& placement) {
  // StartAd is reached only when the placement is ready. A refused interstitial is just logged;
  // the game gets no answer for it.
  if (Ready(false, placement) == 0 || !StartAd(false, placement))
    engine::Log::Info("native sim: no interstitial to show for \"" + placement + "\"");
}

void ShowRewarded(const std::string& placement) {
  if (Ready(true, placement) == 0 || !StartAd(true, placement)) {
    engine::Log::Info("native sim: no rewarded video to show for \"" + placement + "\"");
    // Unlike an interstitial, a refused video is answered as not earned, so that a game waiting
    // for the reward learns the outcome. No hide answer follows, since nothing was shown.
    SendAnswer(kRewardNotEarned, placement);
  }
}

void AnswerLeaderboard() {
  auto& s = Sim();
  std::string reply;
  {
    std::lock_guard lock(s.mutex);
    // Both score queries draw on this one list in the order they are called. When it is used up,
    // further queries get no answer.
    if (s.leaderboardNext >= s.script.leaderboardReplies.size()) return;
    reply = s.script.leaderboardReplies[s.leaderboardNext++];
  }
  SendAnswer(kLeaderboard, reply);
}

// The game finds a method by its name and descriptor together, so both must match its calls
// exactly. That is also why shIG and shRVG can each be registered twice, with and without a
// placement.
void RegisterSdk() {
  Registrar r(kSdkClass);
  r.Static("sbUCBFns", D({"I", S, S}, "V"), [](const JavaArgs& a) {
    int32_t type = a.at(0).As<int32_t>();
    std::optional<std::string> consent;
    {
      auto& s = Sim();
      std::lock_guard lock(s.mutex);
      // Registering a type again replaces its earlier receiver.
      s.receivers[type] = {Arg(a, 1), Arg(a, 2)};
      // Consent is answered as soon as its receiver is known, if the script has an answer. The
      // text is copied here and sent below, once the mutex is free.
      if (type == kConsent) consent = s.script.consentAnswer;
    }
    if (consent) SendAnswer(kConsent, *consent);
  });
  r.Static("getSDKVersion", D({}, S), [](const JavaArgs&) -> JavaValue {
    auto v = Current().sdkVersion;
    // Without a scripted version the result is an empty Java object rather than an empty string,
    // so the game's handling of that case can be tried.
    return v ? JavaValue(*v) : JavaValue(engine::JavaObject());
  });
  // Ads.
  r.Plain("iAznVo", D({S, S, S, S}, "V"))
      .Plain("iBNav", D({SA, "I", "I", "I"}, "V"))
      .Plain("iIG", D({SA}, "V"))
      .Plain("iRVG", D({SA}, "V"))
      .Static("shB", D({}, "V"),
              [](const JavaArgs&) {
                const int32_t answer = Current().bannerAnswer;
                // Any other scripted number leaves the banner call unanswered.
                if (answer == kBannerShow || answer == kBannerFailed) SendAnswer(answer, "");
              })
      .Plain("hdB", D({}, "V"))
      .Static("iCSIG", D({S}, "I"), [](const JavaArgs& a) { return Ready(false, Arg(a, 0)); })
      .Static("iCSRVG", D({S}, "I"), [](const JavaArgs& a) { return Ready(true, Arg(a, 0)); })
      .Static("shIG", D({S}, S),
              [](const JavaArgs& a) {
                ShowInterstitial(Arg(a, 0));
                // The returned text is empty whether or not an ad starts; the outcome shows in the
                // answers.
                return std::string();
              })
      .Static("shIG", D({}, S),
              [](const JavaArgs&) {
                ShowInterstitial("");
                return std::string();
              })
      .Static("shRVG", D({S}, "V"), [](const JavaArgs& a) { ShowRewarded(Arg(a, 0)); })
      .Static("shRVG", D({}, "V"), [](const JavaArgs&) { ShowRewarded(""); })
      .Plain("rhPmtBr", D({S}, "V"))
      .Plain("rhPmtIl", D({S}, "V"))
      .Plain("rhPmtReo", D({S}, "V"))
      .Plain("trPmtInl", D({S}, "V"))
      .Plain("trPmtReo", D({S}, "V"));
  // Analytics.
  r.Analytics("fiE", D({S}, "V"))
      .Analytics("fiEV", D({S, S}, "V"))
      .Analytics("fiEBt", D({S, S}, "V"))
      .Analytics("fiSUP", D({S, S}, "V"))
      .Analytics("TGE", D({S, S}, "V"))
      .Analytics("setTGEPP", D({S}, "V"))
      .Analytics("setTGUP", D({S}, "V"))
      .Analytics("setTGUPO", D({S}, "V"))
      .Analytics("AoDPEPr", D({S}, "V"))
      .Analytics("AoDE", D({S, S}, "V"))
      .Analytics("AoDUPr", D({S}, "V"))
      .Analytics("YAME", D({S, S}, "V"))
      .Analytics("YAMSUP", D({S}, "V"))
      .Analytics("aDStLl", D({}, "V"))
      .Analytics("aDClLl", D({}, "V"))
      .Analytics("gLFi", D({}, "V"))
      .Analytics("sLlETFb", D({}, "V"));
  // Remote configuration and A/B slots.
  r.Static("getFiCS", D({S}, S), [](const JavaArgs& a) { return Lookup(Current().remoteStrings, Arg(a, 0), ""); })
      .Static("getFiCL", D({S}, "J"),
              [](const JavaArgs& a) { return Lookup(Current().remoteLongs, Arg(a, 0), int64_t{0}); })
      .Plain("setIsNeUr", D({"I"}, "V"))
      .Static("gFiTV1", D({"I"}, S),
              [](const JavaArgs& a) {
                // The slot number becomes decimal text because JSON object keys are strings: slot
                // 3 is read from key "3".
                return Lookup(Current().testValues1, std::to_string(a.at(0).As<int32_t>()), "");
              })
      .Static("gFiTV2", D({"I"}, S),
              [](const JavaArgs& a) {
                return Lookup(Current().testValues2, std::to_string(a.at(0).As<int32_t>()), "");
              })
      .Static("gFiTGId", D({}, S), [](const JavaArgs&) { return Current().testGroupId; })
      .Static("gFiTTId", D({}, S), [](const JavaArgs&) { return Current().testTestId; });
  // Consent and region.
  r.Static("isGDPRRegion", D({}, "I"), [](const JavaArgs&) { return Current().gdprRegion; })
      .Analytics("sGRRlt", D({"I"}, "V"))
      .Static("gCnCd", D({}, S), [](const JavaArgs&) { return Current().country; })
      .Plain("showCFSecond", D({}, "V"));
  // Leaderboards.
  r.Plain("gcahLP", D({}, "V"))
      .Plain("sbScTC", D({"I", S}, "V"))
      .Plain("shGC", D({}, "V"))
      .Static("gGCTSc", D({S}, "V"), [](const JavaArgs&) { AnswerLeaderboard(); })
      .Static("gPySc", D({S}, "V"), [](const JavaArgs&) { AnswerLeaderboard(); });
  // Mail, rating, sharing and pages.
  r.Static("gElBd", D({}, S), [](const JavaArgs&) { return Current().emailBody; })
      .Static("ZQgVeN", D({}, S),
              [](const JavaArgs&) {
                auto v = Current().versionName;
                // An empty script value means the application's own version; the language below
                // falls back to the application's locale in the same way.
                return v.empty() ? engine::Application::version() : v;
              })
      .Static("mlWMA", D({S, S, S, SA}, "V"),
              [](const JavaArgs& a) {
                WriteOutbox("mail", {{"address", Arg(a, 0)},
                                     {"subject", Arg(a, 1)},
                                     {"body", Arg(a, 2)},
                                     {"attachments", a.at(3).As<std::vector<std::string>>()}});
              })
      .Static("sRaAp", D({S, S}, "V"),
              [](const JavaArgs& a) { WriteOutbox("rating", {{"package", Arg(a, 0)}, {"storeId", Arg(a, 1)}}); })
      .Static("saA", D({S, S, S, S}, "V"),
              [](const JavaArgs& a) {
                WriteOutbox("share", {{"text", Arg(a, 0)},
                                      {"image", Arg(a, 1)},
                                      {"package", Arg(a, 2)},
                                      {"storeId", Arg(a, 3)}});
              })
      .Static("ZQOnU", D({S}, "V"), [](const JavaArgs& a) { WriteOutbox("page", {{"url", Arg(a, 0)}}); });
  // Device and storage.
  r.Static("GInPth", D({}, S),
           [](const JavaArgs&) {
             std::string path = engine::Folders::InternalFilesPath();
             while (path.size() > 1 && path.back() == '/') path.pop_back();
             // Trailing slashes are gone here, so "/data/files/" is returned as "/data/files"; a
             // lone "/" is kept.
             return path;
           })
      .Plain("sFiRpDC", D({}, "V"))
      .Static("ZQgVe", D({}, "I"), [](const JavaArgs&) { return Current().versionCode; })
      .Static("gtLLua", D({}, S),
              [](const JavaArgs&) {
                auto l = Current().language;
                return l.empty() ? engine::Application::Locale() : l;
              })
      .Static("iNCn", D({}, "I"),
              [](const JavaArgs&) {
                auto n = Current().networkConnected;
                // A scripted value, 0 included, wins over the real network state, which is asked
                // only when the script leaves it unset.
                if (n) return *n;
                return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable ? 0
                                                                                                                : 1;
              })
      .Static("ZQINcaE", D({}, "I"), [](const JavaArgs&) { return Current().notificationEnabled; })
      .Plain("ZQGTSe", D({}, "V"))
      .Static("sdShArDg", D({}, "I"), [](const JavaArgs&) { return Current().anrDialog; })
      .Plain("ZQVba", D({"J"}, "V"))
      .Plain("crAlDt", D({}, "V"))
      .Plain("ZQStNcaN", D({"I", "I", "I", "I", SA, SA}, "V"))
      .Plain("ZQRqES", D({}, "V"))
      .Static("iIlS", D({S}, "I"), [](const JavaArgs& a) { return Lookup(Current().installed, Arg(a, 0), 0); });
  // Nothing above is registered with the bridge until this call.
  r.Done();
}

// A JSON object text of a map of JSON value texts (a value that is no JSON
// text goes as a string).
std::string ConfigsJson(const std::map<std::string, std::string>& configs) {
  json out = json::object();
  for (const auto& [k, v] : configs) {
    // The false makes a parse error a discarded value instead of an exception. The text 5 goes out
    // as the number 5, while abc does not parse and goes out as the string "abc".
    json parsed = json::parse(v, nullptr, false);
    out[k] = parsed.is_discarded() ? json(v) : parsed;
  }
  return out.dump();
}

// Reads one value by the same rule as ConfigsJson. An absent key gives nullopt, which the getters
// turn into the caller's default.
std::optional<json> Config(const std::map<std::string, std::string>& configs, const std::string& key) {
  auto it = configs.find(key);
  if (it == configs.end()) return std::nullopt;
  json parsed = json::parse(it->second, nullptr, false);
  return parsed.is_discarded() ? json(it->second) : parsed;
}

void RegisterTesters() {
  Registrar dt(kDataTesterClass);
  // Fetches the configs at the time of each call, so a script set after registration counts. The
  // handlers hold it by copy, as they outlive this function.
  auto configs = [] { return Current().dataTesterConfigs; };
  dt.Plain("init", D({S, S, "I"}, "V"))
      .Plain("pullAbTestConfigs", D({}, "V"))
      .Static("getAbConfigToString", D({S, S}, S),
              [configs](const JavaArgs& a) {
                auto v = Config(configs(), Arg(a, 0));
                // A string comes back without quotes, anything else as its JSON text; an absent
                // key gives the second argument.
                return v ? (v->is_string() ? v->get<std::string>() : v->dump()) : Arg(a, 1);
              })
      .Static("getAbConfigToInt", D({S, "I"}, "I"),
              [configs](const JavaArgs& a) {
                auto v = Config(configs(), Arg(a, 0));
                // A value that is not a whole number falls back to the caller's default: 3.5 does,
                // while the text 3 is read as the integer 3.
                return v && v->is_number_integer() ? v->get<int32_t>() : a.at(1).As<int32_t>();
              })
      .Static("getAbConfigToDouble", D({S, "D"}, "D"),
              [configs](const JavaArgs& a) {
                auto v = Config(configs(), Arg(a, 0));
                // Accepts whole numbers too, so 3 comes back as 3.0.
                return v && v->is_number() ? v->get<double>() : a.at(1).As<double>();
              })
      .Plain("setFloatingButtonVisible", D({"I"}, "V"))
      .Analytics("onEventV3", D({S, S}, "V"))
      .Analytics("setHeaderInfo", D({S}, "V"))
      .Analytics("profileSet", D({S}, "V"))
      .Analytics("profileSetOnce", D({S}, "V"))
      .Static("getAllAbTestConfigs", D({}, S), [configs](const JavaArgs&) { return ConfigsJson(configs()); })
      .Static("getSsid", D({}, S), [](const JavaArgs&) { return Current().dataTesterSsid; });
  dt.Done();

  Registrar ab(kAbTestClass);
  // This class has its own map in the script: a key set for the other tester is not seen here.
  auto abConfigs = [] { return Current().abTestConfigs; };
  ab.Static("getAbConfigToInt", D({S, "I"}, "I"),
            [abConfigs](const JavaArgs& a) {
              auto v = Config(abConfigs(), Arg(a, 0));
              return v && v->is_number_integer() ? v->get<int32_t>() : a.at(1).As<int32_t>();
            })
      .Static("getAbConfigToString", D({S, S}, S), [abConfigs](const JavaArgs& a) {
        auto v = Config(abConfigs(), Arg(a, 0));
        return v ? (v->is_string() ? v->get<std::string>() : v->dump()) : Arg(a, 1);
      });
  ab.Done();
}

// The privacy page: an object that knows the path of its receiver.
struct WebView : engine::JavaInstance {
  // Guards only this page's receiver and is separate from the State mutex.
  std::mutex mutex;
  std::string receiver;
};

// Instance methods do not pass through a Registrar, so each handler records itself by this call.
// The script's failingMethods are not looked at for them.
void RecordInstance(const char* method, const std::string& descriptor, const JavaArgs& a) {
  Record(kWebViewClass, method, descriptor, a);
}

void RegisterWebView() {
  engine::JavaClass cls(kWebViewClass);
  cls.AddConstructor("()V", [](const JavaArgs& a) {
    RecordInstance("<init>", "()V", a);
    // Each constructed page has its own receiver, empty until registCallBackGameObjectName is
    // called on it.
    return std::make_shared<WebView>();
  });
  const std::string reg = D({S}, "V"), open = D({S, S, S, S}, "V");
  cls.AddMethod<WebView>("registCallBackGameObjectName", reg, [reg](WebView& self, const JavaArgs& a) {
    RecordInstance("registCallBackGameObjectName", reg, a);
    std::lock_guard lock(self.mutex);
    self.receiver = Arg(a, 0);
  });
  cls.AddMethod<WebView>("openPrivacyWeb", open, [open](WebView& self, const JavaArgs& a) {
    RecordInstance("openPrivacyWeb", open, a);
    std::string receiver;
    {
      std::lock_guard lock(self.mutex);
      // Copied so that the page's lock is free again before the messages go out.
      receiver = self.receiver;
    }
    // Opening the page before a receiver is registered sends nothing.
    if (receiver.empty()) {
      engine::Log::Warning("native sim: the privacy page has no receiver to answer");
      return;
    }
    // Delivers the scripted messages in their order. They go straight to the page's receiver, so
    // they do not appear in Answers().
    for (const auto& m : Current().webViewMessages) Deliver(receiver, m.method, m.value);
  });
  cls.AddMethod<WebView>("closeHtml", "()V", [](WebView&, const JavaArgs& a) { RecordInstance("closeHtml", "()V", a); });
  engine::JavaBridge::RegisterClass(std::move(cls));
}

void RegisterSmallClasses() {
  Registrar note(kNotificationToolClass);
  // One string: the three picked texts joined by "|". The phone schedules
  // them as daily reminders; here they are kept for whoever asks.
  note.Static("ReceiveResult", D({S}, "V"), [](const JavaArgs& a) {
    std::string texts = Arg(a, 0);
    // Logs the length only, not the text itself.
    engine::Log::Debug("native sim: notifications scheduled: " + std::to_string(texts.size()) + " bytes of text");
    auto& s = Sim();
    std::lock_guard lock(s.mutex);
    // Kept until a reset; ClearCalls leaves these texts alone.
    s.notificationTexts.push_back(std::move(texts));
  });
  note.Done();

  Registrar tcf(kConsentStringClass);
  tcf.Static("getTcfString", D({}, S), [](const JavaArgs&) { return Current().consentString; });
  tcf.Done();

  // Its one query is not used by the game; the class is there to be found.
  Registrar(kZenquilToolsClass).Done();
}

// ---------------------------------------------------------------- the placeholder card

void ShowCard(const Ad& ad) {
  auto& s = Sim();
  // A card that is still up is left as it is, so there is at most one.
  if (s.card) return;
  auto* root = engine::Object::Create("NativeSimAd");
  // Keeps the card alive if the game changes scenes during the ad.
  root->DontDestroyOnLoad();
  // 1 << 20 is 1048576, which puts the card over canvases with a lower sorting order.
  root->AddComponent<engine::Canvas>()->sortingOrder = 1 << 20;
  auto* bg = engine::Object::Create("Card", root)->AddComponent<engine::Image>();
  // Anchors from {0, 0} to {1, 1} stretch the background over the whole parent; the text below
  // gets the same.
  bg->object()->transform().SetAnchors({0, 0}, {1, 1});
  bg->SetColor({0.08f, 0.09f, 0.12f, 1});
  auto* text = engine::Object::Create("Text", root)->AddComponent<engine::Text>();
  text->object()->transform().SetAnchors({0, 0}, {1, 1});
  text->SetFontSize(64);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor({0.85f, 0.87f, 0.9f, 1});
  const char* kind = ad.rewarded ? "Simulated rewarded video" : "Simulated interstitial";
  text->SetText(std::string(kind) + "\n" + ad.placement);
  s.card = root;
}

void HideCard() {
  auto& s = Sim();
  // Destroyed only if the reference still leads to an object; the reference is cleared either way.
  if (engine::Object* o = s.card.get()) engine::Object::Destroy(o);
  s.card = nullptr;
}

// ---------------------------------------------------------------- the frame hook

void Tick() {
  auto& s = Sim();
  // The number that show calls, recorded answers and analytics lines use until the next tick.
  s.frame = engine::Runtime::Get().frameCount() + 1;
  // The step is chosen under the lock and carried out after it, because SendAnswer and Current()
  // lock the same mutex.
  enum class Step { None, Leave, Return } step = Step::None;
  Ad ad;
  bool abNow = false;
  Script sc;
  {
    std::lock_guard lock(s.mutex);
    if (s.ad) {
      // Started with frame at 10 and adFrames 2, an ad leaves at frame 13, has 1 frame left at 14
      // and returns at 15. The leaving tick itself does not count down.
      if (!s.ad->left) {
        if (s.frame >= s.ad->leaveFrame) {
          s.ad->left = true;
          step = Step::Leave;
        }
      } else if (--s.ad->framesLeft <= 0) {
        step = Step::Return;
      }
      // Copied before the reset below, since the placement and kind are still needed after the
      // lock.
      ad = *s.ad;
      // Cleared before any answer goes out, so a show call made in response to the return can
      // start a new ad.
      if (step == Step::Return) s.ad.reset();
    }
    // A negative abAnswerFrame turns the answer off. With >=, a script set after its frame has
    // passed is still answered, at the next tick.
    if (!s.abAnswered && s.script.abAnswerFrame >= 0 && s.frame >= s.script.abAnswerFrame) {
      s.abAnswered = true;
      abNow = true;
      sc = s.script;
    }
  }
  if (step == Step::Leave) {
    // The card is up before the application leaves the foreground.
    ShowCard(ad);
    engine::Application::LeaveForeground();
  } else if (step == Step::Return) {
    HideCard();
    engine::Application::ReturnToForeground();
    // The reward answer goes out after the return to the foreground and before the hide answer.
    // Whether it was earned is read from the script now, not when the ad started.
    if (ad.rewarded) SendAnswer(Current().rewardEarned ? kRewardEarned : kRewardNotEarned, ad.placement);
    SendAnswer(kAdHide, "");
  }
  if (abNow) {
    // These messages go to fixed object names, not to registered receivers, so they are missing
    // from Answers(). The id goes first, then the two config sets.
    Deliver("ZQDataTesterHelper", "onIdLoaded", sc.dataTesterSsid);
    Deliver("ZQDataTesterHelper", "onRemoteAbConfigGet", ConfigsJson(sc.dataTesterConfigs));
    Deliver("ZQSABTestHelper", "onRemoteAbConfigGet", ConfigsJson(sc.abTestConfigs));
  }
}

// ---------------------------------------------------------------- script reading

class ScriptReader {
 public:
  explicit ScriptReader(const json& j) : j_(j) {}
  bool ok() const { return ok_; }

  template <class T>
  void Field(const char* key, T& out) {
    // Noted even when the key is absent, since Unknown() reports what was never asked for; every
    // Field call must therefore come before it.
    seen_.insert(key);
    auto it = j_.find(key);
    if (it == j_.end()) return;
    try {
      // Each Read assigns only after the whole value has been converted, so a value of the wrong
      // type throws and leaves the default untouched.
      Read(*it, out);
    } catch (const std::exception& e) {
      Refuse(std::string("\"") + key + "\" " + e.what());
    }
  }
  void Unknown() {
    // Catches misspelt keys, which would otherwise leave a default in place without a word.
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!seen_.count(it.key())) Refuse("unknown key \"" + it.key() + "\"");
  }
  void Refuse(const std::string& why) {
    engine::Log::Error("native sim script: " + why + "; its default stays");
    // Reading goes on after a refusal: the other fields still apply, and ok() reports false at the
    // end.
    ok_ = false;
  }

 private:
  template <class T>
  static void Read(const json& v, T& out) {
    out = v.get<T>();
  }
  template <class T>
  static void Read(const json& v, std::optional<T>& out) {
    // An explicit null unsets the value, unlike an absent key, which keeps the default.
    if (v.is_null()) out.reset();
    else out = v.get<T>();
  }
  static void Read(const json& v, std::map<std::string, std::string>& out) {
    std::map<std::string, std::string> m;
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Must come before it.key(), which the JSON library allows only for iterators over an
      // object.
      if (!v.is_object()) throw std::invalid_argument("wants an object");
      // {"a": 5, "b": "x"} is stored as the texts 5 and x. Being an exact match, this overload
      // also reads remoteStrings and the test values, so numbers are accepted there as well.
      m[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    out = std::move(m);
  }
  static void Read(const json& v, std::vector<Message>& out) {
    std::vector<Message> list;
    // A message must have "method", or at() throws and the whole list is refused; "value" may be
    // left out and is then empty.
    for (const auto& m : v) list.push_back({m.at("method").get<std::string>(), m.value("value", std::string())});
    out = std::move(list);
  }
  // Held by reference, so the JSON document must outlive the reader.
  const json& j_;
  std::set<std::string> seen_;
  bool ok_ = true;
};

bool ApplyScriptJson(const json& j) {
  if (!j.is_object()) {
    engine::Log::Error("native sim script: not a JSON object; the default script stays");
    // A failed load does not keep the script that was set before; it goes back to the defaults.
    SetScript(Script{});
    return false;
  }
  // Starts from the defaults, not from the current script, so two loaded scripts do not mix.
  Script s;
  ScriptReader r(j);
  r.Field("sdkVersion", s.sdkVersion);
  r.Field("interstitialReady", s.interstitialReady);
  r.Field("rewardReady", s.rewardReady);
  r.Field("interstitialReadyDefault", s.interstitialReadyDefault);
  r.Field("rewardReadyDefault", s.rewardReadyDefault);
  r.Field("rewardEarned", s.rewardEarned);
  r.Field("adFrames", s.adFrames);
  r.Field("bannerAnswer", s.bannerAnswer);
  r.Field("failingMethods", s.failingMethods);
  r.Field("remoteStrings", s.remoteStrings);
  r.Field("remoteLongs", s.remoteLongs);
  r.Field("testValues1", s.testValues1);
  r.Field("testValues2", s.testValues2);
  r.Field("testGroupId", s.testGroupId);
  r.Field("testTestId", s.testTestId);
  r.Field("country", s.country);
  r.Field("language", s.language);
  r.Field("versionCode", s.versionCode);
  r.Field("versionName", s.versionName);
  r.Field("networkConnected", s.networkConnected);
  r.Field("notificationEnabled", s.notificationEnabled);
  r.Field("anrDialog", s.anrDialog);
  r.Field("emailBody", s.emailBody);
  r.Field("installed", s.installed);
  r.Field("gdprRegion", s.gdprRegion);
  r.Field("consentAnswer", s.consentAnswer);
  r.Field("consentString", s.consentString);
  r.Field("leaderboardReplies", s.leaderboardReplies);
  r.Field("webViewMessages", s.webViewMessages);
  r.Field("abAnswerFrame", s.abAnswerFrame);
  r.Field("dataTesterSsid", s.dataTesterSsid);
  r.Field("dataTesterConfigs", s.dataTesterConfigs);  // values kept as JSON texts, strings as they are
  r.Field("abTestConfigs", s.abTestConfigs);
  r.Unknown();
  // Only this field goes back to its default; the rest of the script still applies, though the
  // result is false.
  if (s.adFrames < 1) {
    r.Refuse("\"adFrames\" must be at least 1");
    s.adFrames = Script{}.adFrames;
  }
  // Installed even when some fields were refused; false then means partly applied.
  SetScript(std::move(s));
  return r.ok();
}
}  // namespace

// ---------------------------------------------------------------- public

void RegisterAll() {
  (void)kResetRegistered;
  RegisterSdk();
  RegisterTesters();
  RegisterWebView();
  RegisterSmallClasses();
  auto& s = Sim();
  // The classes are registered on each call, but Tick is added once: a second hook would count an
  // ad's frames down twice per frame.
  if (!s.hookInstalled) {
    s.hookInstalled = true;
    engine::Runtime::Get().AddHook(engine::Phase::PlatformEvents, Tick, 100);
  }
}

// Replaces the script only. The position in the leaderboard replies, an ad under way and an A/B
// answer already given carry on as they were.
void SetScript(Script script) {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  s.script = std::move(script);
}

Script CurrentScript() { return Current(); }

bool LoadScriptText(const std::string& text) {
  // With exceptions off, bad text gives a discarded value, tested below.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    engine::Log::Error("native sim script: not JSON; the default script stays");
    SetScript(Script{});
    return false;
  }
  return ApplyScriptJson(j);
}

bool LoadScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("native sim script: " + path + " could not be read; the default script stays");
    SetScript(Script{});
    return false;
  }
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadScriptText(text);
}

// Class "a.b.Tool", method "run", descriptor "(I)V" and argument 3 give "Tool.run(I)V 3".
std::string Call::Text() const {
  std::string out = ShortName(className) + "." + method + descriptor;
  for (const auto& a : args) out += " " + a;
  return out;
}

// A copy, oldest first, so the caller can walk it while new calls come in.
std::vector<Call> Calls() {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  return {s.calls.begin(), s.calls.end()};
}

std::vector<Call> CallsOf(const std::string& className, const std::string& method) {
  std::vector<Call> out;
  // Accepts the full class name or its last part; overloads of the method are returned together.
  for (auto& c : Calls())
    if ((c.className == className || ShortName(c.className) == className) && c.method == method) out.push_back(c);
  return out;
}

void ClearCalls() {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  s.calls.clear();
  // Answers go with the calls, while receivers, notification texts and a running ad stay.
  s.answers.clear();
}

std::vector<Answer> Answers() {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  return {s.answers.begin(), s.answers.end()};
}

// The value is quoted and escaped as JSON, so an empty one shows as "" and a line break does not
// split the line.
std::string Answer::Text() const { return std::to_string(type) + " " + receiver + " " + json(value).dump(); }

void SetRecordLimit(size_t limit) {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  // Applies to calls and answers alike and trims both at once; 0 lifts the limit.
  s.recordLimit = limit;
  while (limit > 0 && s.calls.size() > limit) s.calls.pop_front();
  while (limit > 0 && s.answers.size() > limit) s.answers.pop_front();
}

bool SendAnswer(int32_t type, const std::string& value) {
  std::pair<std::string, std::string> to;
  {
    auto& s = Sim();
    std::lock_guard lock(s.mutex);
    auto it = s.receivers.find(type);
    // An answer without a receiver is neither recorded nor kept for one that registers later.
    if (it == s.receivers.end()) {
      engine::Log::Warning("native sim: nobody registered answer type " + std::to_string(type) + "; dropped");
      return false;
    }
    to = it->second;
    // Recorded before delivery, so answers sent while this one is being handled come after it in
    // the list.
    s.answers.push_back({type, to.first + "." + to.second, value, s.frame.load()});
    while (s.recordLimit > 0 && s.answers.size() > s.recordLimit) s.answers.pop_front();
  }
  Deliver(to.first, to.second, value);
  // True means that a receiver was registered and the message sent, not that an object handled it.
  return true;
}

std::string RegisteredReceiver(int32_t type) {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  auto it = s.receivers.find(type);
  // "Object.Method", or empty when the type has no receiver.
  return it == s.receivers.end() ? "" : it->second.first + "." + it->second.second;
}

std::vector<std::string> NotificationTexts() {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  return s.notificationTexts;
}

bool AdShowing() {
  auto& s = Sim();
  std::lock_guard lock(s.mutex);
  // True from the accepted show call until the return, including the frames before the card
  // appears.
  return s.ad.has_value();
}

}  // namespace native_sim
