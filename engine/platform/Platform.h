#pragma once
// Start and end of the platform layer, so that the command line is wired in
// one call: folders, locale, settings and the frame hooks of the preference
// store and the by-name inbox.
#include <string>

namespace engine::Platform {

struct Options {
  std::string dataDir;          // read-only data folder; "" = the default
  std::string writableRoot;     // --data-dir: root of the writable folders; "" = the default
  std::string lang;             // --lang: locale override; "" = from the environment
  std::string settingsOverlay;  // --settings: overlay file; "" = none
};

// Main thread, before the first frame.
void Init(const Options& options);
// Main thread; safe to call more than once: the preference flush and the inbox delivery.
void InstallFrameHooks();
// Main thread, after the last frame: writes pending preferences and reaps
// finished helper programs.
void Shutdown();

}  // namespace engine::Platform
