#include "native_sim/NativeSim.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JavaBridge.h"

namespace native_sim {
namespace {
struct State {
  std::mutex mutex;
  std::vector<std::string> notificationTexts;
};
State& Shared() {
  static State state;
  return state;
}
const bool kReset = [] {
  engine::StaticResets::Register("native_sim", [] {
    std::lock_guard lock(Shared().mutex);
    Shared().notificationTexts.clear();
  });
  return true;
}();

void RegisterNotificationTool() {
  engine::JavaClass cls(kNotificationToolClass);
  // One string: the three picked texts joined by "|". The phone schedules
  // them as daily reminders; here they are kept for whoever asks.
  cls.AddStatic("ReceiveResult", "(Ljava/lang/String;)V", [](const engine::JavaArgs& args) {
    std::string texts = args.at(0).As<std::string>();
    engine::Log::Info("notifications scheduled: " + std::to_string(texts.size()) + " bytes of text");
    std::lock_guard lock(Shared().mutex);
    Shared().notificationTexts.push_back(std::move(texts));
  });
  engine::JavaBridge::RegisterClass(std::move(cls));
}
}  // namespace

void RegisterAll() {
  (void)kReset;
  RegisterNotificationTool();
}

std::vector<std::string> NotificationTexts() {
  std::lock_guard lock(Shared().mutex);
  return Shared().notificationTexts;
}

}  // namespace native_sim
