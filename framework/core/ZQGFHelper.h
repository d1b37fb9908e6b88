#pragma once
// The framework's tagged debug log and epoch-second helpers.
//
//   ZQGFHelper::ShowLog = true;                 // the start-up code does this
//   ZQGFHelper::DebugLog("Download", "done");   // "2024-03-15 09:05:07 Download : done"
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/MonoSingleton.h"

namespace ZQGameFramework::Core {

class ZQGFHelper : public MonoSingleton<ZQGFHelper> {
 public:
  // Run at the end of Init (main thread).
  static std::function<void()> InitSucCallBack;
  // Off until the start-up code switches the debug log on; read from any thread.
  static std::atomic<bool> ShowLog;

  // One information line: local time "yyyy-MM-dd HH:mm:ss ", tag, " : ", str.
  // Nothing when ShowLog is off. Any thread.
  static void DebugLog(const std::string& tag, const std::string& str);
  // Whole seconds since 1970-01-01 00:00 to now in UTC, and to the local
  // wall-clock time read as if it were UTC; halves round to even.
  static int64_t GetCurUtcSecLong();
  static int64_t GetCurSecLong();

 protected:
  // Makes the invariant ("C") locale the process default and this thread's,
  // then runs InitSucCallBack.
  void Init() override;
};

}  // namespace ZQGameFramework::Core
