#include "bridge/ZQSDK.h"

#include "services/CallJournal.h"

// Filled by the bridge work: the native vibration call.
void ZQSDK::vibrate(int ms, int amplitude) {
  CallJournal::Record("ZQSDK::vibrate", {std::to_string(ms), std::to_string(amplitude)});
}

// Filled by the bridge work: the native address opener.
void ZQSDK::openUrl(const std::string& url) { CallJournal::Record("ZQSDK::openUrl", {url}); }
