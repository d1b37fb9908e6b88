/*
 * Provides a switchable debug log line and the current time in whole seconds, and puts the process
 * into the classic locale at start-up. The log switch and the init callback are process-wide
 * static state, and a registered reset returns both to their initial values.
 */
#include "framework/core/ZQGFHelper.h"

#include <locale.h>
#include <cmath>
#include <locale>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "framework/core/Extensions.h"

namespace ZQGameFramework::Core {

std::function<void()> ZQGFHelper::InitSucCallBack;
std::atomic<bool> ZQGFHelper::ShowLog{false};

namespace {
[[maybe_unused]] const bool kResetRegistered = [] {
  engine::StaticResets::Register("ZQGameFramework::Core::ZQGFHelper", [] {
    ZQGFHelper::InitSucCallBack = nullptr;
    ZQGFHelper::ShowLog = false;
  });
  return true;
}();

int64_t RoundHalfToEven(double x) {
  // Flooring first gives times before 1970 the same rule: 2.5 gives 2 and 3.5 gives 4, while -1.5
  // floors to -2, leaves a rest of 0.5 and stays at the even -2.
  double down = std::floor(x);
  double rest = x - down;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0)) down += 1;
  return static_cast<int64_t>(down);
}

int64_t SecondsFromMillis(int64_t millis) { return RoundHalfToEven(static_cast<double>(millis) / 1000.0); }
}  // namespace

void ZQGFHelper::DebugLog(const std::string& tag, const std::string& str) {
  if (!ShowLog) return;
  engine::Log::Info(Extensions::DateTimeNowToString("yyyy-MM-dd HH:mm:ss ") + tag + " : " + str);
}

int64_t ZQGFHelper::GetCurUtcSecLong() { return SecondsFromMillis(engine::Clock::UtcNowMillis()); }

int64_t ZQGFHelper::GetCurSecLong() {
  return SecondsFromMillis(engine::Clock::UtcNowMillis() + int64_t{engine::Clock::LocalOffsetSeconds()} * 1000);
}

void ZQGFHelper::Init() {
  MonoSingleton<ZQGFHelper>::Init();
  std::locale::global(std::locale::classic());  // also sets the C locale to "C"
  uselocale(LC_GLOBAL_LOCALE);                  // this thread follows the process default
  if (InitSucCallBack) InitSucCallBack();
}

}  // namespace ZQGameFramework::Core
