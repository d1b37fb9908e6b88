#pragma once
// How tests read the call journal of the placeholders, one helper per area:
// the events the game sends (analytics), the screens it shows, and the calls
// it makes into the native side and the services. When a placeholder gives
// way to the real thing, only the area's helper here changes. Calls that
// cross the bridge are read from the desktop simulator's record (native).
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "native_sim/NativeSim.h"
#include "services/CallJournal.h"

namespace journal {


// Every recorded call, "Name(arg1, arg2)", in order.
inline std::vector<std::string> Texts() {
  std::vector<std::string> out;
  for (const auto& e : CallJournal::Entries()) out.push_back(e.Text());
  return out;
}

// Forgets the journal and the native simulator's record.
inline void Clear() {
  CallJournal::Clear();
  native_sim::ClearCalls();
}

// ---- calls into the native side and the services ---------------------------
namespace calls {
inline int Count(const std::string& name) { return CallJournal::Count(name); }
// The calls of the name, as text.
inline std::vector<std::string> Of(const std::string& name) {
  std::vector<std::string> out;
  for (const auto& e : CallJournal::Entries())
    if (e.name == name) out.push_back(e.Text());
  return out;
}
// The calls whose names begin with prefix, as text.
inline std::vector<std::string> WithPrefix(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : CallJournal::Entries())
    if (e.name.rfind(prefix, 0) == 0) out.push_back(e.Text());
  return out;
}
// A call with exactly this text was made.
inline bool Made(const std::string& text) {
  for (const auto& e : CallJournal::Entries())
    if (e.Text() == text) return true;
  return false;
}
}  // namespace calls

// ---- calls that cross the bridge: the native simulator's record -------------
namespace native {
// Every call, "Class.method(descriptor) args..." (arguments as JSON), in order.
inline std::vector<std::string> Texts() {
  std::vector<std::string> out;
  for (const auto& c : native_sim::Calls()) out.push_back(c.Text());
  return out;
}
// The calls of one method of a class (short or full name), as text.
inline std::vector<std::string> Of(const std::string& className, const std::string& method) {
  std::vector<std::string> out;
  for (const auto& c : native_sim::CallsOf(className, method)) out.push_back(c.Text());
  return out;
}
inline int Count(const std::string& className, const std::string& method) {
  return static_cast<int>(native_sim::CallsOf(className, method).size());
}
inline void Clear() { native_sim::ClearCalls(); }

// Changes the simulator's script (what the native side answers).
inline void Script(const std::function<void(native_sim::Script&)>& change) {
  native_sim::Script script = native_sim::CurrentScript();
  change(script);
  native_sim::SetScript(std::move(script));
}

// The same record under the bridge's operation names, "operation(arg1, arg2)":
// "TGAEvent(zvb_user_time, {\"usertime\": 10})", "YAMEvent(AU, )",
// "ZQDataTestWrapper::OnEventV3(zvb_abtest, )"; operations of the SDK's main
// class without their class name, text arguments without quotes, text arrays
// as [a;b].
// The bridge operation behind a recorded Java method, by class and method.
inline std::string OperationOf(const native_sim::Call& c) {
  static const std::map<std::string, std::string> kSdk = {
      {"fiE", "firebaseEvent"}, {"fiEV", "firebaseEvent"}, {"fiEBt", "firebaseEventBatch"},
      {"fiSUP", "firebaseSetUserProperty"}, {"TGE", "TGAEvent"}, {"setTGEPP", "setTGAEventPublicProperties"},
      {"setTGUP", "setTGAUserProperties"}, {"setTGUPO", "setTGAUserPropertiesOnce"},
      {"AoDPEPr", "AmazonKDSPublicEventProperty"}, {"AoDE", "AmazonKDSEvent"}, {"AoDUPr", "AmazonKDSUserProperty"},
      {"YAME", "YAMEvent"}, {"YAMSUP", "YAMSetUserProfile"}, {"aDStLl", "addDayStartLevel"},
      {"aDClLl", "addDayCompleteLevel"}, {"gLFi", "gameLoadFinish"}, {"sLlETFb", "sendLevelEventToFB"},
      {"sGRRlt", "setGDPRResult"}, {"gCnCd", "getCountryCode"}, {"gElBd", "getEmailBody"},
      {"ZQgVeN", "getVersionName"}, {"mlWMA", "mailWithMultiAttach"}, {"sRaAp", "rateAppSystem"},
      {"saA", "shareApp"}, {"ZQOnU", "openUrl"}, {"GInPth", "GetInternalPath"}, {"ZQgVe", "getVersion"},
      {"gtLLua", "getLocalLanguage"}, {"iNCn", "isNetworkConnected"}, {"ZQINcaE", "isNotificationEnabled"},
      {"ZQGTSe", "goToSet"}, {"sdShArDg", "shouldShowAnrDialog"}, {"ZQVba", "vibrate"},
      {"ZQStNcaN", "startNotificationNew"}, {"ZQRqES", "requestExternalStorage"}, {"iIlS", "ifInstallSoftware"},
  };
  static const std::map<std::string, std::string> kTester = {
      {"init", "Init"}, {"getAbConfigToString", "GetAbConfigToString"}, {"getAbConfigToInt", "GetAbConfigToInt"},
      {"getAbConfigToDouble", "GetAbConfigToDouble"}, {"onEventV3", "OnEventV3"}, {"setHeaderInfo", "SetHeaderInfo"},
      {"profileSet", "ProfileSet"}, {"profileSetOnce", "ProfileSetOnce"},
      {"getAllAbTestConfigs", "GetAllAbTestConfigs"}, {"getSsid", "GetSsid"},
  };
  if (c.className == native_sim::kSdkClass) {
    auto it = kSdk.find(c.method);
    return it == kSdk.end() ? "ZQSDK." + c.method : it->second;
  }
  if (c.className == native_sim::kDataTesterClass || c.className == native_sim::kAbTestClass) {
    auto it = kTester.find(c.method);
    std::string wrapper = c.className == native_sim::kDataTesterClass ? "ZQDataTestWrapper::" : "ZQSABTestWrapper::";
    return wrapper + (it == kTester.end() ? c.method : it->second);
  }
  return c.className + "." + c.method;
}

inline std::string ArgText(const std::string& jsonText) {
  nlohmann::json v = nlohmann::json::parse(jsonText, nullptr, false);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ";" : "") + (v[i].is_string() ? v[i].get<std::string>() : v[i].dump());
    return out + "]";
  }
  return jsonText;
}

// The arguments of every call, decoded, with its operation name.
inline std::vector<std::pair<std::string, std::vector<std::string>>> Decoded() {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const auto& c : native_sim::Calls()) {
    std::vector<std::string> args;
    for (const auto& a : c.args) args.push_back(ArgText(a));
    out.emplace_back(OperationOf(c), std::move(args));
  }
  return out;
}
inline std::vector<std::string> All() {
  std::vector<std::string> out;
  for (const auto& [op, args] : Decoded()) {
    std::string text = op + "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
    out.push_back(text + ")");
  }
  return out;
}
// The calls of one operation ("TGAEvent", "ZQDataTestWrapper::ProfileSet").
inline std::vector<std::string> Of(const std::string& operation) {
  std::vector<std::string> out;
  for (auto& text : All())
    if (text.starts_with(operation + "(")) out.push_back(std::move(text));
  return out;
}
inline int Count(const std::string& operation) { return static_cast<int>(Of(operation).size()); }
// How often exactly this call was made.
inline int Times(const std::string& text) {
  int n = 0;
  for (const auto& t : All()) n += t == text;
  return n;
}
inline bool Has(const std::string& text) { return Times(text) > 0; }
// The decoded arguments of each call of the operation.
inline std::vector<std::vector<std::string>> Args(const std::string& operation) {
  std::vector<std::vector<std::string>> out;
  for (auto& [op, args] : Decoded())
    if (op == operation) out.push_back(std::move(args));
  return out;
}
}  // namespace native

// ---- analytics events and user properties ----------------------------------
// Read from what reached the native side, in the facade's terms: a send on a
// channel ("SendTGAEvent", "SendFirebaseEvent", "SendYandexEvent",
// "SendTGAUserProperties", "SendTGAUserPropertiesOnce",
// "SendYandexUserProperties") with its arguments as the game gave them:
// {event, "[key;...]", "[value;...]"} (just {event} without properties), or
// {property, value}; text values without their quotes.
namespace events {
namespace detail {
inline std::string ValueText(const nlohmann::ordered_json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}
inline const char* NativeOperation(const std::string& channel) {
  if (channel == "SendTGAEvent") return "TGAEvent";
  if (channel == "SendFirebaseEvent") return "firebaseEvent";
  if (channel == "SendYandexEvent") return "YAMEvent";
  if (channel == "SendTGAUserProperties") return "setTGAUserProperties";
  if (channel == "SendTGAUserPropertiesOnce") return "setTGAUserPropertiesOnce";
  if (channel == "SendYandexUserProperties") return "YAMSetUserProfile";
  return "";
}
}  // namespace detail

inline std::vector<std::vector<std::string>> Sent(const std::string& channel, const std::string& first) {
  std::vector<std::vector<std::string>> out;
  const bool isEvent = channel == "SendTGAEvent" || channel == "SendFirebaseEvent" || channel == "SendYandexEvent";
  for (const auto& args : native::Args(detail::NativeOperation(channel))) {
    if (isEvent) {
      if (args.empty() || args[0] != first) continue;
      if (args.size() < 2 || args[1].empty()) {
        out.push_back({args[0]});
        continue;
      }
      auto props = nlohmann::ordered_json::parse(args[1], nullptr, false);
      std::string keys, values;
      for (auto it = props.begin(); props.is_object() && it != props.end(); ++it) {
        keys += (keys.empty() ? "" : ";") + it.key();
        values += (values.empty() ? "" : ";") + detail::ValueText(it.value());
      }
      out.push_back({args[0], "[" + keys + "]", "[" + values + "]"});
    } else if (!args.empty()) {
      auto props = nlohmann::ordered_json::parse(args[0], nullptr, false);
      if (props.is_object() && props.contains(first)) out.push_back({first, detail::ValueText(props[first])});
    }
  }
  return out;
}
inline int Count(const std::string& channel, const std::string& first) {
  return static_cast<int>(Sent(channel, first).size());
}
// The last value sent for a user property, "" when none was.
inline std::string UserProperty(const std::string& property) {
  std::string value;
  for (const auto& args : Sent("SendTGAUserProperties", property))
    if (args.size() == 2) value = args[1];
  return value;
}
}  // namespace events

// ---- screens ----------------------------------------------------------------
namespace screens {
// The arguments of every screen shown, in order.
inline std::vector<std::vector<std::string>> Shown() {
  std::vector<std::vector<std::string>> out;
  for (const auto& e : CallJournal::Entries())
    if (e.name == "UiManager::ShowLayer") out.push_back(e.args);
  return out;
}
// Shows whose text ("UiManager::ShowLayer(HomeUI)") is exactly text.
inline int Count(const std::string& text) {
  int n = 0;
  for (const auto& e : CallJournal::Entries())
    if (e.name == "UiManager::ShowLayer" && e.Text() == text) ++n;
  return n;
}
inline bool WasShown(const std::string& text) { return Count(text) > 0; }
}  // namespace screens

}  // namespace journal
