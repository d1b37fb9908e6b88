#pragma once
// The file download service. A caller describes a file in a DownloadUnit and
// starts it in one of seven ways:
//
//   kind 0 DownloadAsync                       a background thread (DownloadFileMac::Run)
//   kind 1 DownloadSync                        the calling thread; no tables, no callbacks
//   kind 2 DownloadCoroutine                   per-frame routines on the main thread
//   kind 3 DownloadTask                        a background task the caller can wait on
//   kind 4 DownloadChunkCoroutine
//   kind 5 DownloadCoroutineHandlerFile
//   kind 6 DownloadCoroutineHandlerFileDirect
//
//   auto unit = std::make_shared<DownloadUnit>();
//   unit->downUrl = url; unit->savePath = path; unit->completeFunc = [](DownloadUnit&) { ... };
//   DownloadManager::GetInstance()->DownloadCoroutine(unit);
//
// Progress, completion and failure reach the unit's callbacks only from the
// manager's frame step, on the main thread. A failed unit with
// autoDownloadAfterError is started again after 3, 10, 15, 20 and 25 s of frame
// time; the sixth failure reaches errorFunc. A unit stays admitted (and a
// second unit with its savePath refused) until RemoveAllList,
// RemoveErrorDownloadUnit or ClearAllList takes it out.
#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/ConcurrentMap.h"
#include "framework/core/MonoSingleton.h"
#include "framework/net/DownloadFileMac.h"
#include "framework/net/DownloadUnit.h"

namespace ZQGameFramework::Download {

struct DownloadAfterErrorInfo {
  int32_t CheckNum = 0;      // retries already started
  float CheckTime = 0;       // seconds waited since the record was triggered
  bool CheckTrigger = true;  // waiting for the next retry
};

class DownloadManager : public Core::MonoSingleton<DownloadManager> {
 public:
  using JobMap = Core::ConcurrentMap<DownloadUnitPtr, std::shared_ptr<DownloadFileMac>>;
  static constexpr const char* kLogTag = "DownloadManager";
  static constexpr std::array<float, 5> retryDelays{3, 10, 15, 20, 25};

  // The tables, shared with the workers (which may outlive the component).
  struct Tables {
    JobMap allJob, runningJobs, completedJobs, failedJobs, coroutineJobs;
    mutable std::mutex retryMutex;
    std::vector<std::pair<DownloadUnitPtr, DownloadAfterErrorInfo>> autoRetryQueue;  // under retryMutex
  };

  void DownloadAsync(DownloadUnitPtr info, bool AutoDownloadAfterErrorCheck = true);
  // A refused unit gives a task that is already done.
  std::shared_future<void> DownloadTask(DownloadUnitPtr info, bool AutoDownloadAfterErrorCheck = true);
  // True when the job reached Complete. Any thread; never throws.
  bool DownloadSync(DownloadUnitPtr info, bool AutoDownloadAfterErrorCheck = true);
  void DownloadCoroutine(DownloadUnitPtr info, bool AutoDownloadAfterErrorCheck = true);
  void DownloadChunkCoroutine(DownloadUnitPtr info, bool AutoDownloadAfterErrorCheck = true);
  void DownloadCoroutineHandlerFile(DownloadUnitPtr info, bool AutoDownloadAfterErrorCheck = true);
  void DownloadCoroutineHandlerFileDirect(DownloadUnitPtr info, bool AutoDownloadAfterErrorCheck = true);

  // The retry step; the frame step runs it last.
  void AutoDownloadAfterErrorCheck();
  void RemoveErrorDownloadUnit(const DownloadUnitPtr& errorInfo);
  void RemoveAllList(const std::string& nameStr);
  void ClearAllList();
  static bool CheckNetworkActive();

  const Tables& tables() const { return *tables_; }
  // A copy of the automatic-retry record of unit, if it has one.
  std::optional<DownloadAfterErrorInfo> RetryInfo(const DownloadUnitPtr& unit) const;

 protected:
  void Init() override {}
  void Update() override;

 private:
  bool CanStartDownload(const DownloadUnitPtr& unit, bool checkRetry);
  static void RunDownloadJob(const std::shared_ptr<Tables>& tables, const std::shared_ptr<DownloadFileMac>& job);
  void StartThreadKind(const DownloadUnitPtr& info, bool check, int kind, std::shared_ptr<std::promise<void>> done);
  void StartRoutineKind(const DownloadUnitPtr& info, bool check, int kind);
  void StartKind(int kind, const DownloadUnitPtr& info, bool check);
  void DispatchCompletedJobs();
  void ReportRunningProgress();
  void DispatchFailedJobs();
  void PollCoroutineJobs();

  std::shared_ptr<Tables> tables_ = std::make_shared<Tables>();
};

}  // namespace ZQGameFramework::Download

namespace ZQGameFrameworkHelper::Download {

// The content server that holds configuration files. Nothing reads it yet.
class DownloadConfig : public ZQGameFramework::Core::MonoSingleton<DownloadConfig> {
 public:
  static constexpr const char* kRootUrlSetting = "configFileRootUrl";
  // The setting "configFileRootUrl".
  static std::string ConfigFileRootUrl();

 protected:
  void Init() override {}
};

}  // namespace ZQGameFrameworkHelper::Download
