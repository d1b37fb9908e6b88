#include "framework/net/DownloadManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "framework/core/BackgroundTasks.h"
#include "framework/core/CatchableEnumerator.h"
#include "framework/core/ZQGFHelper.h"

namespace ZQGameFramework::Download {

namespace {
void Debug(const std::string& text) { Core::ZQGFHelper::DebugLog(DownloadManager::kLogTag, text); }

const char* KindName(int kind) {
  switch (kind) {
    case 0: return "DownloadAsync";
    case 1: return "DownloadSync";
    case 2: return "DownloadCoroutine";
    case 3: return "DownloadTask";
    case 4: return "DownloadChunkCoroutine";
    case 5: return "DownloadCoroutineHandlerFile";
    case 6: return "DownloadCoroutineHandlerFileDirect";
  }
  return "Download";
}

// A caller's callback: logged and skipped when it throws, so that dispatch goes on.
template <class Fn>
void CallBack(const char* what, Fn fn) {
  engine::CallGuarded(what, fn);
}
}  // namespace

bool DownloadManager::CanStartDownload(const DownloadUnitPtr& unit, bool checkRetry) {
  if (!unit) return false;
  for (auto& [admitted, job] : tables_->allJob.Snapshot()) {
    if (admitted == unit || admitted->savePath == unit->savePath) return false;
  }
  if (checkRetry) {
    std::lock_guard lock(tables_->retryMutex);
    for (auto& [waiting, info] : tables_->autoRetryQueue) {
      if (waiting == unit) {
        engine::Log::Error("错误下载，1 已在自动检查队列中");
        return false;
      }
      if (waiting->savePath == unit->savePath && waiting->downUrl == unit->downUrl) {
        engine::Log::Error("错误下载，2 已在自动检查队列中");
        return false;
      }
    }
  }
  return true;
}

void DownloadManager::RunDownloadJob(const std::shared_ptr<Tables>& tables,
                                     const std::shared_ptr<DownloadFileMac>& job) {
  const DownloadUnitPtr& unit = job->unit();
  auto refuse = [&](const char* error) {
    job->SetError(error);
    job->SetState(DownloadMacState::Error);
    tables->failedJobs.TryAdd(unit, job);
  };
  if (unit->isStop) return refuse("主动停止下载");
  for (auto& [running, other] : tables->runningJobs.Snapshot()) {
    if (running->downUrl == unit->downUrl && running->savePath == unit->savePath) return refuse("下载任务有相同下载地址");
  }
  tables->runningJobs.TryAdd(unit, job);
  Debug("开始下载 " + unit->downUrl);
  try {
    job->Run();
  } catch (const std::exception& e) {
    job->SetError(std::string("DownloadFileMac Run ") + e.what());
    job->SetState(DownloadMacState::Error);
  } catch (...) {
    job->SetError("DownloadFileMac Run failed");
    job->SetState(DownloadMacState::Error);
  }
  tables->runningJobs.TryRemove(unit);
  if (job->state() == DownloadMacState::Complete) tables->completedJobs.TryAdd(unit, job);
  else tables->failedJobs.TryAdd(unit, job);
}

void DownloadManager::StartThreadKind(const DownloadUnitPtr& info, bool check, int kind,
                                      std::shared_ptr<std::promise<void>> done) {
  if (!CanStartDownload(info, check)) {
    if (done) done->set_value();
    return;
  }
  auto job = std::make_shared<DownloadFileMac>(info);
  info->downLoadType = kind;
  if (!tables_->allJob.TryAdd(info, job)) {
    Debug(std::string(KindName(kind)) + " : allJob TryAdd false" + info->downUrl);
    if (done) done->set_value();
    return;
  }
  Core::BackgroundTasks::Run([tables = tables_, job, done] {
    RunDownloadJob(tables, job);
    if (done) done->set_value();
  });
}

void DownloadManager::DownloadAsync(DownloadUnitPtr info, bool check) { StartThreadKind(info, check, 0, nullptr); }

std::shared_future<void> DownloadManager::DownloadTask(DownloadUnitPtr info, bool check) {
  auto done = std::make_shared<std::promise<void>>();
  std::shared_future<void> task = done->get_future().share();
  StartThreadKind(info, check, 3, done);
  return task;
}

bool DownloadManager::DownloadSync(DownloadUnitPtr info, bool check) {
  if (!CanStartDownload(info, check)) return false;
  auto job = std::make_shared<DownloadFileMac>(info);
  info->downLoadType = 1;
  try {
    job->Run();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error DownloadSync ") + DownloadMacStateName(job->state()) + " " + info->downUrl +
                       " " + e.what());
    return false;
  } catch (...) {
    engine::Log::Error(std::string("Error DownloadSync ") + DownloadMacStateName(job->state()) + " " + info->downUrl);
    return false;
  }
  return job->state() == DownloadMacState::Complete;
}

void DownloadManager::StartRoutineKind(const DownloadUnitPtr& info, bool check, int kind) {
  const std::string name = KindName(kind);
  Debug(name + ": " + (info ? info->downUrl : std::string()));
  if (!CanStartDownload(info, check)) return;
  auto job = std::make_shared<DownloadFileMac>(info);
  info->downLoadType = kind;
  if (!tables_->allJob.TryAdd(info, job)) {
    Debug(name + " : TryAdd false" + info->downUrl);
    return;
  }
  tables_->coroutineJobs.TryAdd(info, job);
  engine::Routine routine = kind == 2   ? job->DownloadCoroutine()
                            : kind == 4 ? job->DownloadChunkCoroutine()
                            : kind == 5 ? job->DownloadCoroutineHandlerFile()
                                        : job->DownloadCoroutineHandlerFileDirect();
  std::string line = name + " err " + info->downUrl + " " + info->savePath;
  StartRoutine(std::make_shared<Core::CatchableEnumerator>(std::move(routine), [job, line] {
    job->SetError(line);
    job->SetState(DownloadMacState::Error);
    engine::Log::Error(line);
  }));
}

void DownloadManager::DownloadCoroutine(DownloadUnitPtr info, bool check) { StartRoutineKind(info, check, 2); }
void DownloadManager::DownloadChunkCoroutine(DownloadUnitPtr info, bool check) { StartRoutineKind(info, check, 4); }
void DownloadManager::DownloadCoroutineHandlerFile(DownloadUnitPtr info, bool check) {
  StartRoutineKind(info, check, 5);
}
void DownloadManager::DownloadCoroutineHandlerFileDirect(DownloadUnitPtr info, bool check) {
  StartRoutineKind(info, check, 6);
}

void DownloadManager::StartKind(int kind, const DownloadUnitPtr& info, bool check) {
  switch (kind) {
    case 0: DownloadAsync(info, check); break;
    case 1: DownloadSync(info, check); break;
    case 3: DownloadTask(info, check); break;
    case 2:
    case 4:
    case 5:
    case 6: StartRoutineKind(info, check, kind); break;
    default: engine::Log::Error("DownloadManager: unknown download kind " + std::to_string(kind) + " " + info->downUrl);
  }
}

void DownloadManager::Update() {
  DispatchCompletedJobs();
  ReportRunningProgress();
  DispatchFailedJobs();
  PollCoroutineJobs();
  AutoDownloadAfterErrorCheck();
}

void DownloadManager::DispatchCompletedJobs() {
  for (auto& entry : tables_->completedJobs.Snapshot()) {
    auto& unit = entry.first;  // named, not bound: lambdas below capture it
    tables_->completedJobs.TryRemove(unit);
    {
      std::lock_guard lock(tables_->retryMutex);
      auto& queue = tables_->autoRetryQueue;
      queue.erase(std::remove_if(queue.begin(), queue.end(), [&](auto& e) { return e.first == unit; }), queue.end());
    }
    if (unit->progressFunc) CallBack("progressFunc", [&] { unit->progressFunc(*unit, unit->size, unit->size); });
    Debug("下载完成" + unit->downUrl);
    if (unit->completeFunc) CallBack("completeFunc", [&] { unit->completeFunc(*unit); });
  }
}

void DownloadManager::ReportRunningProgress() {
  for (auto& entry : tables_->runningJobs.Snapshot()) {
    auto& unit = entry.first;  // named, not bound: lambdas below capture it
    auto& job = entry.second;
    if (unit->progressFunc)
      CallBack("progressFunc", [&] { unit->progressFunc(*unit, job->curSize(), job->allSize()); });
  }
}

void DownloadManager::DispatchFailedJobs() {
  for (auto& entry : tables_->failedJobs.Snapshot()) {
    auto& unit = entry.first;  // named, not bound: lambdas below capture it
    auto& job = entry.second;
    tables_->failedJobs.TryRemove(unit);
    if (unit->autoDownloadAfterError) {
      {
        std::lock_guard lock(tables_->retryMutex);
        auto& queue = tables_->autoRetryQueue;
        auto it = std::find_if(queue.begin(), queue.end(), [&](auto& e) { return e.first == unit; });
        if (it == queue.end()) queue.emplace_back(unit, DownloadAfterErrorInfo{});
        else it->second.CheckTrigger = true;
      }
      Debug("下载错误 " + unit->downUrl + "加入重试");
    } else {
      std::string error = job->error();
      Debug("下载错误 " + unit->downUrl + " " + error);
      if (unit->errorFunc) CallBack("errorFunc", [&] { unit->errorFunc(*unit, error); });
    }
  }
}

void DownloadManager::PollCoroutineJobs() {
  if (tables_->coroutineJobs.IsEmpty()) return;
  std::vector<DownloadUnitPtr> ended;
  for (auto& entry : tables_->coroutineJobs.Snapshot()) {
    auto& unit = entry.first;  // named, not bound: lambdas below capture it
    auto& job = entry.second;
    DownloadMacState state = job->state();
    if (state == DownloadMacState::Complete) {
      tables_->completedJobs.TryAdd(unit, job);
      ended.push_back(unit);
    } else if (state == DownloadMacState::Error) {
      tables_->failedJobs.TryAdd(unit, job);
      ended.push_back(unit);
    } else if (unit->progressFunc) {
      CallBack("progressFunc", [&] { unit->progressFunc(*unit, job->curSize(), job->allSize()); });
    }
  }
  for (auto& unit : ended) tables_->coroutineJobs.TryRemove(unit);
}

void DownloadManager::AutoDownloadAfterErrorCheck() {
  std::vector<DownloadUnitPtr> restart;
  {
    std::lock_guard lock(tables_->retryMutex);
    auto& queue = tables_->autoRetryQueue;
    float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < queue.size();) {
      auto& [unit, info] = queue[i];
      if (!info.CheckTrigger) {
        ++i;
        continue;
      }
      info.CheckTime += dt;
      bool removed = false;
      if (info.CheckNum < static_cast<int32_t>(retryDelays.size()) && info.CheckTime >= retryDelays[info.CheckNum]) {
        info.CheckNum += 1;
        info.CheckTime = 0;
        info.CheckTrigger = false;
        DownloadUnitPtr again = unit;
        if (info.CheckNum >= static_cast<int32_t>(retryDelays.size())) {
          // The last retry: its failure goes to the caller.
          again->autoDownloadAfterError = false;
          queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
          removed = true;
        }
        restart.push_back(again);
      }
      if (!removed) ++i;
    }
  }
  for (auto& unit : restart) {
    tables_->allJob.TryRemove(unit);
    StartKind(unit->downLoadType, unit, false);
  }
}

void DownloadManager::RemoveErrorDownloadUnit(const DownloadUnitPtr& errorInfo) {
  if (errorInfo) tables_->allJob.TryRemove(errorInfo);
}

void DownloadManager::RemoveAllList(const std::string& nameStr) {
  if (nameStr.empty() || tables_->allJob.IsEmpty()) return;
  for (auto& unit : tables_->allJob.Keys()) {
    if (unit->name != nameStr) continue;
    tables_->allJob.TryRemove(unit);
    std::lock_guard lock(tables_->retryMutex);
    auto& queue = tables_->autoRetryQueue;
    queue.erase(std::remove_if(queue.begin(), queue.end(), [&](auto& e) { return e.first == unit; }), queue.end());
  }
}

void DownloadManager::ClearAllList() {
  tables_->allJob.Clear();
  tables_->runningJobs.Clear();
  tables_->completedJobs.Clear();
  tables_->failedJobs.Clear();
  tables_->coroutineJobs.Clear();
  std::lock_guard lock(tables_->retryMutex);
  tables_->autoRetryQueue.clear();
}

bool DownloadManager::CheckNetworkActive() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::optional<DownloadAfterErrorInfo> DownloadManager::RetryInfo(const DownloadUnitPtr& unit) const {
  std::lock_guard lock(tables_->retryMutex);
  for (auto& [waiting, info] : tables_->autoRetryQueue)
    if (waiting == unit) return info;
  return std::nullopt;
}

}  // namespace ZQGameFramework::Download

namespace ZQGameFrameworkHelper::Download {

std::string DownloadConfig::ConfigFileRootUrl() { return engine::Settings::GetString(kRootUrlSetting); }

}  // namespace ZQGameFrameworkHelper::Download
