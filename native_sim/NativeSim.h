#pragma once
// The desktop stand-in for the native Java side. It only registers Java
// classes with the engine's bridge; the game reaches them through the bridge
// exactly as it would reach the phone's classes. Every method is registered
// under its contract descriptor, so a call by another name or descriptor
// fails as a missing Java method would.
//
// What it does instead of a phone:
// - records every call (class, method, descriptor, arguments) in order;
// - answers through the real answer path: the registrations made with
//   sbUCBFns say where, and each answer is a by-name delivery through the
//   engine's inbox;
// - a shown full-screen ad answers 6, takes the application out of the
//   foreground (focus, then pause) for a scripted number of frames while a
//   placeholder card covers the screen, brings it back, and answers 7; a
//   rewarded video ends in exactly one of 10 or 11 (11 when it was not ready);
// - a shown banner answers 67 or 70 as scripted; leaderboard requests are
//   answered (69) from the scripted replies, one per request;
// - appends analytics calls as JSON lines to analytics.jsonl in the
//   persistent folder, writes mails, shares, ratings and opened pages to the
//   outbox folder there, keeps notification texts.
// Scripted from a JSON file (--sim FILE) or from tests; see Script.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace native_sim {

inline constexpr const char* kSdkClass = "com.pnxa.sdk.base.ZQSDK";
inline constexpr const char* kZenquilToolsClass = "com.zenquil.tools.ZenquilTools";
inline constexpr const char* kDataTesterClass = "com.zenquil.datatester.DataTesterHelper";
inline constexpr const char* kAbTestClass = "com.zenquil.zqabtest.ZQABTest";
inline constexpr const char* kWebViewClass = "com.zenquil.privacywebtools.WebViewTools";
inline constexpr const char* kNotificationToolClass = "com.zenquil.gameframework.NotificationTool";
inline constexpr const char* kConsentStringClass = "com.zenquil.GDPRTcf.GDPRTcfTools";

// One by-name message, as the native side sends it.
struct Message {
  std::string method;
  std::string value;
};

// What the native side answers. Every field has a JSON key of the same name.
struct Script {
  // getSDKVersion; none answers a Java null string.
  std::optional<std::string> sdkVersion = "v2.9.1.0";
  // Ready checks (iCSIG, iCSRVG): per placement, else the default (nothing
  // is ready unless the script says so).
  std::map<std::string, int32_t> interstitialReady, rewardReady;
  int32_t interstitialReadyDefault = 0, rewardReadyDefault = 0;
  // A shown rewarded video ends in 10 (earned) or 11.
  bool rewardEarned = true;
  // Frames a shown full-screen ad keeps the application away.
  int32_t adFrames = 90;
  // What a shown banner answers: 67 (shown), 70 (failed) or 0 (nothing).
  int32_t bannerAnswer = 67;
  // Methods (by Java name, any class) that fail with a Java exception, as a
  // broken native side would; the call is still recorded.
  std::set<std::string> failingMethods;
  // Remote configuration and the A/B slots.
  std::map<std::string, std::string> remoteStrings;
  std::map<std::string, int64_t> remoteLongs;
  std::map<std::string, std::string> testValues1, testValues2;  // by slot index ("0", "1", ...)
  std::string testGroupId, testTestId;
  // Device.
  std::string country = "US";
  std::string language;  // "" = the engine's locale
  int32_t versionCode = 1;
  std::string versionName;  // "" = the engine's version setting
  std::optional<int32_t> networkConnected;  // none = from the engine's reachability setting
  int32_t notificationEnabled = 1;
  int32_t anrDialog = 0;
  std::string emailBody;
  std::map<std::string, int32_t> installed;
  // Consent: the region flag, the answer sent when type 68 is registered
  // (none: no answer), the stored consent string.
  int32_t gdprRegion = 0;
  std::optional<std::string> consentAnswer = "";
  std::string consentString;
  // Leaderboard replies (type 69), one per request in order; then none.
  std::vector<std::string> leaderboardReplies;
  // Messages the privacy page sends once it is opened.
  std::vector<Message> webViewMessages;
  // Data tester and A/B answers, sent by name at this frame (-1: never).
  int64_t abAnswerFrame = 30;
  std::string dataTesterSsid = "sim-ssid";
  std::map<std::string, std::string> dataTesterConfigs;  // values are JSON texts
  std::map<std::string, std::string> abTestConfigs;      // values are JSON texts
};

// Registers every simulated class (repeats replace the earlier registration)
// and, once, the simulator's frame hook. Main thread.
void RegisterAll();

// The script in use (default: Script{}). Any thread.
void SetScript(Script script);
Script CurrentScript();
// Reads a script from JSON text / a file: unknown keys and values of the
// wrong kind are logged and keep their defaults; text that is not a JSON
// object leaves the default script. False when anything was refused.
bool LoadScriptText(const std::string& text);
bool LoadScriptFile(const std::string& path);

// ---- the call record
struct Call {
  std::string className;   // full Java name
  std::string method;
  std::string descriptor;
  std::vector<std::string> args;  // each as JSON text (numbers, "strings", ["arrays"])
  // "ZQSDK.sbUCBFns(ILjava/lang/String;Ljava/lang/String;)V 68 "Obj" "Method"".
  std::string Text() const;
};
std::vector<Call> Calls();
// Every answer sent to a receiver, in order, beside the calls.
struct Answer {
  int32_t type;
  std::string receiver;  // "object.method"
  std::string value;
  int64_t frame;  // the frame it was sent in
  // "69 MySdkTool.OnGetGameCenterScoresCallBack "1#[]"".
  std::string Text() const;
};
std::vector<Answer> Answers();
// Calls of one method (by name) of the class whose short or full name is given.
std::vector<Call> CallsOf(const std::string& className, const std::string& method);
// Forgets the calls and the answers.
void ClearCalls();
// The record keeps the newest limit calls (0: no limit; default 20000).
void SetRecordLimit(size_t limit);

// ---- answers
// Sends the answer of a callback type to whoever registered it (any thread);
// false, with a log line, when nobody did.
bool SendAnswer(int32_t type, const std::string& value);
// The receiver registered for a type: "object.method", or "".
std::string RegisteredReceiver(int32_t type);

// ---- what the desktop keeps instead
std::vector<std::string> NotificationTexts();
// True while a full-screen ad keeps the application away.
bool AdShowing();

}  // namespace native_sim
