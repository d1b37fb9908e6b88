/*
 * One coroutine, begun in Start, polls the static texts of LocalLanguage, draws from them and
 * makes a single call into Java.
 */
#include "screens/NotificationManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/JavaBridge.h"
#include "screens/LocalLanguage.h"

namespace {
constexpr float kPollSeconds = 0.5f;

// One text of the group [first, end) of the current block.
std::string Pick(int first, int end) { return LocalLanguage::GetNotifyContent(engine::Random::Range(first, end)); }
}  // namespace

void NotificationManager::Awake() { object()->DontDestroyOnLoad(); }

void NotificationManager::Start() { StartRoutine(SendTexts()); }

engine::Routine NotificationManager::SendTexts() {
  while (LocalLanguage::GetNotifyContent(0).empty()) co_yield engine::WaitSeconds{kPollSeconds};
  std::string first, second, third;
  // The groups are ids 0 to 5, 6 to 11 and 12 to 16. One empty pick makes the loop draw all three
  // again half a second later; a complete draw also waits that long before it is sent.
  do {
    first = Pick(0, 6);
    second = Pick(6, 12);
    third = Pick(12, LocalLanguage::NotifyCount);
    co_yield engine::WaitSeconds{kPollSeconds};
  } while (first.empty() || second.empty() || third.empty());
  const std::string joined = third + "|" + first + "|" + second;
  engine::Log::Debug(kLogPrefix + joined);
  // A Java failure is logged here, so it does not leave the coroutine.
  try {
    engine::JavaBridge::CallStatic<void>(kJavaClass, "ReceiveResult", "(Ljava/lang/String;)V", {joined});
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("NotificationManager: the notification texts were not handed over: ") + e.what());
  }
}
