/*
 * Holds application-wide switches and turns requests into calls on Runtime, Prefs, Settings and a
 * process spawner. The mutable state lives in one State reached through S(): simple flags are
 * atomics, while strings, lists and callbacks sit behind a mutex. The fault handler and the
 * spawner are copied out under that mutex and called after it is released. Going to the background
 * passes through SetPaused, which also saves preferences; Quit saves them too, but otherwise only
 * raises a flag that quitRequested reports.
 */
#include "engine/platform/Application.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Process.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StaticState.h"

namespace engine::Application {
namespace {
struct State {
  std::atomic<int> targetFrameRate{-1};
  std::atomic<bool> multiTouch{true};
  std::atomic<bool> quit{false};
  std::atomic<bool> reachabilityWarned{false};
  std::atomic<bool> background{false};
  std::mutex mutex;  // guards the four below
  std::string localeOverride;
  Spawner spawner;
  std::vector<std::string> faultyFiles;
  std::function<void(const std::string&)> faultHandler;
};

State& S() { return platform_detail::StaticState<State>("engine.Application", Reset); }

// Each launch first reaps children that have finished, then hands over its own for later, so
// nobody has to wait for the opened program and no zombies pile up.
bool DefaultSpawner(const std::vector<std::string>& argv, std::string& error) {
  Process::ReapFinished();
  pid_t pid = 0;
  if (!Process::Spawn(argv, pid, error)) return false;
  Process::ReapLater(pid);
  return true;
}

// Plain ASCII ranges, because std::isalpha depends on the C locale and is undefined for negative
// char values.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllOf(std::string_view s, bool (*f)(char)) {
  for (char c : s)
    if (!f(c)) return false;
  return true;
}

// The scheme of an absolute URL, lower-cased; none when the text has no scheme.
std::optional<std::string> SchemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !IsAlpha(url[0])) return std::nullopt;
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

std::optional<std::string> FromEnv(const char* name) {
  const char* v = std::getenv(name);
  // An unset variable and a value such as "C" both come back empty, so Locale() simply moves on to
  // its next source.
  return v ? ParseLocale(v) : std::nullopt;
}
}  // namespace

int targetFrameRate() { return S().targetFrameRate; }
void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool multiTouchEnabled() { return S().multiTouch; }
void SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Quit() {
  S().quit = true;
  Prefs::Save();
}
void ReportInstallFault(const std::string& file) {
  auto& s = S();
  const std::string message =
      "The game file " + file + " is damaged or missing. Reinstalling Skorvat fixes this.";
  std::function<void(const std::string&)> handler;
  {
    // The duplicate check and the insertion share one lock, so when two threads report the same
    // file only one goes on to log it.
    std::lock_guard lock(s.mutex);
    for (const std::string& f : s.faultyFiles)
      if (f == file) return;
    s.faultyFiles.push_back(file);
    handler = s.faultHandler;
  }
  Log::Error(message);
  // Called without the lock, since a handler that asks installFaultReported() would otherwise
  // deadlock on the non-recursive mutex.
  if (handler) handler(message);
}

bool installFaultReported() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return !s.faultyFiles.empty();
}

void SetInstallFaultHandler(std::function<void(const std::string& message)> handler) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.faultHandler = std::move(handler);
}

bool quitRequested() { return S().quit; }

void SetPaused(bool paused) {
  Runtime::Get().SetApplicationPause(paused);
  // Saving comes after the pause callbacks, so preferences a behaviour changes in
  // OnApplicationPause are written as well.
  if (paused) Prefs::Save();
}

void LeaveForeground() {
  // exchange sets the flag and returns its old value in one step, so a repeated call stops here
  // before any second focus or pause change. SetPaused called directly leaves this flag alone.
  if (S().background.exchange(true)) return;
  Runtime::Get().SetApplicationFocus(false);
  SetPaused(true);
}

void ReturnToForeground() {
  if (!S().background.exchange(false)) return;
  SetPaused(false);
  Runtime::Get().SetApplicationFocus(true);
}

bool inForeground() { return !S().background; }

std::optional<std::string> ParseLocale(std::string_view text) {
  text = text.substr(0, text.find_first_of(".@"));
  std::vector<std::string_view> parts;
  while (true) {
    size_t cut = text.find_first_of("_-");
    // On the last part cut is npos and substr takes the rest. Pushing before the break means
    // parts[0] exists even for empty text.
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  std::string_view lang = parts[0];
  // The length test alone turns away empty text, "C" (one letter) and "POSIX" (five).
  if (lang.size() < 2 || lang.size() > 3 || !AllOf(lang, IsAlpha)) return std::nullopt;
  std::string out;
  for (char c : lang) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The region is the first part after the language that looks like one
  // (two letters or three digits); script parts such as "Hant" are passed over.
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view p = parts[i];
    // For "zh-Hant-TW", "Hant" fits neither form and is skipped, then "TW" gives "zh_TW"; "es-419"
    // matches the digit form and gives "es_419".
    bool letters = p.size() == 2 && AllOf(p, IsAlpha);
    bool digits = p.size() == 3 && AllOf(p, IsDigit);
    if (!letters && !digits) continue;
    out += '_';
    for (char c : p) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    break;
  }
  return out;
}

std::string Locale() {
  {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.localeOverride.empty()) return s.localeOverride;
  }
  if (auto l = FromEnv("LC_ALL")) return *l;
  if (auto l = FromEnv("LANG")) return *l;
  return "en_US";
}

void SetLocaleOverride(const std::string& locale) {
  auto& s = S();
  std::optional<std::string> parsed;
  if (!locale.empty()) {
    parsed = ParseLocale(locale);
    if (!parsed) Log::Warning("application: \"" + locale + "\" names no language; using the system locale");
  }
  std::lock_guard lock(s.mutex);
  // A refused value leaves parsed empty, so it also clears an earlier override. An accepted one is
  // stored normalised: "de-at.UTF-8" becomes "de_AT".
  s.localeOverride = parsed.value_or("");
}

NetworkReachability internetReachability() {
  int v = Settings::GetInt("networkReachability", 2);
  if (v >= 0 && v <= 2) return static_cast<NetworkReachability>(v);
  // The flag limits the warning to one until Reset, however often this is polled; a setting of 7
  // still returns 2 on every call.
  if (!S().reachabilityWarned.exchange(true))
    Log::Warning("application: setting \"networkReachability\" must be 0, 1 or 2; using 2");
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string version() { return Settings::GetString("version", "1.0.0"); }

bool OpenURL(const std::string& url) {
  auto scheme = SchemeOf(url);
  // xdg-open would pass other schemes and plain file paths to whatever program handles them, so
  // the check comes before anything is started. SchemeOf has already lower-cased the scheme, so
  // exact comparison is enough.
  if (!scheme || (*scheme != "http" && *scheme != "https" && *scheme != "mailto")) {
    Log::Warning("open URL: refused " +
                 (scheme ? "the scheme \"" + *scheme + "\"" : std::string("an address without a scheme")) +
                 " (only http, https and mailto open)");
    return false;
  }
  // A program argument ends at its first NUL, so the opener would receive a shorter address than
  // the one checked here.
  if (url.find('\0') != std::string::npos) {
    Log::Warning("open URL: refused an address holding a NUL character");
    return false;
  }
  Spawner spawner;
  {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    spawner = s.spawner;
  }
  if (!spawner) spawner = DefaultSpawner;
  std::string error;
  // Success means only that the opener was started; whether the address then opened is not known
  // here.
  if (!spawner({"xdg-open", url}, error)) {
    Log::Error("open URL: " + error);
    return false;
  }
  return true;
}

void SetSpawner(Spawner spawner) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.spawner = std::move(spawner);
}

void Reset() {
  auto& s = S();
  s.targetFrameRate = -1;
  s.multiTouch = true;
  s.quit = false;
  s.reachabilityWarned = false;
  s.background = false;
  // The members above are atomics and need no lock; the four below do.
  std::lock_guard lock(s.mutex);
  s.localeOverride.clear();
  s.spawner = nullptr;
  s.faultyFiles.clear();
  s.faultHandler = nullptr;
}

}  // namespace engine::Application
