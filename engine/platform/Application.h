#pragma once
// The application as the game sees it: frame rate and touch requests, quit,
// pause, locale, network reachability, version and the URL opener.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

namespace Application {

// -1 = the platform's own rate (the default). The window loop reads it.
int targetFrameRate();
void SetTargetFrameRate(int fps);
// On by default. The input layer reads it.
bool multiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

// Asks the window loop to end; pending preferences are written at once.
void Quit();
bool quitRequested();

// A file the game ships with is damaged or missing, so the install is broken:
// one English error line naming the file and saying that reinstalling fixes
// it (once per file), and the handler (the window's message box) is told.
void ReportInstallFault(const std::string& file);
bool installFaultReported();
void SetInstallFaultHandler(std::function<void(const std::string& message)> handler);

// The window loop calls this when the application leaves (true) or regains
// (false) the foreground: behaviours get OnApplicationPause, then on leaving
// pending preferences are written.
void SetPaused(bool paused);
// The application goes behind another one (a full-screen native activity,
// for instance) while frames keep running: focus is lost, then the
// application pauses. ReturnToForeground undoes it in the opposite order.
// Calls that change nothing (leaving twice) do nothing.
void LeaveForeground();
void ReturnToForeground();
bool inForeground();

// The locale, language first, as "en_US" or "zh_CN": the override (--lang),
// else $LC_ALL, else $LANG, else "en_US". A source that names no language
// ("", "C", "POSIX", garbage) is skipped.
std::string Locale();
// "" clears it. A value that names no language is refused with a warning.
void SetLocaleOverride(const std::string& locale);
// "en_US.UTF-8" -> "en_US", "zh-Hant-TW" -> "zh_TW", "de" -> "de", "C" -> none.
std::optional<std::string> ParseLocale(std::string_view text);

// The setting "networkReachability" (0, 1 or 2; default 2).
NetworkReachability internetReachability();
// The setting "version" (default "1.0.0").
std::string version();

// Opens an http, https or mailto address (scheme case-insensitive) with
// xdg-open, given the address as its one argument; no shell is involved. Other
// addresses are refused with a log line. False when refused or not started.
bool OpenURL(const std::string& url);
// Starts argv (argv[0] is the program); false with error set when it could
// not. Tests replace it; an empty one restores the default (Process::Spawn,
// the child reaped later).
using Spawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;
void SetSpawner(Spawner spawner);

// Back to the defaults (tests; also one of the static resets).
void Reset();

}  // namespace Application
}  // namespace engine
