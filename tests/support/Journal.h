#pragma once
// How tests read the call journal of the placeholders, one helper per area:
// the events the game sends (analytics), the screens it shows, and the calls
// it makes into the native side and the services. When a placeholder gives
// way to the real thing, only the area's helper here changes. Calls that
// cross the bridge are read from the desktop simulator's record (native).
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

inline void Clear() { CallJournal::Clear(); }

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
}  // namespace native

// ---- analytics events and user properties ----------------------------------
namespace events {
// Sends on a channel ("SendTGAEvent", "SendFirebaseEvent", ...) whose first
// argument is first; their arguments.
inline std::vector<std::vector<std::string>> Sent(const std::string& channel, const std::string& first) {
  std::vector<std::vector<std::string>> out;
  for (const auto& e : CallJournal::Entries())
    if (e.name == channel && !e.args.empty() && e.args[0] == first) out.push_back(e.args);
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
