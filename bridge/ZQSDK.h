#pragma once
// The static bridge to the native SDK's main class. Filled by the bridge work
// (one native call per operation); until then each operation records its call
// in the call journal and does nothing else.
#include <string>

class ZQSDK {
 public:
  // A vibration of ms milliseconds at the given amplitude.
  static void vibrate(int ms, int amplitude);
  // Opens an address in the system's browser.
  static void openUrl(const std::string& url);
};
