/*
 * Runs each action on its own thread and keeps the thread in a list until it can be joined.
 * Finished threads are collected by the next Start, the remaining ones by JoinAll. Failure texts
 * take a separate path: the worker queues them under the mutex, and the frame hook empties the
 * queue into the log.
 */
#include "framework/core/BackgroundTasks.h"

#include <atomic>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"

namespace ZQGameFramework::Core::BackgroundTasks {

namespace {
struct Worker {
  std::thread thread;
  // Shared with the thread's lambda, so both sides can use the flag without referring to the list
  // node.
  std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

class State {
 public:
  static State& Get() {
    static State state;
    return state;
  }

  void Start(std::function<void()> action) {
    std::list<Worker> finished;
    {
      std::lock_guard lock(mutex_);
      for (auto it = workers_.begin(); it != workers_.end();) {
        // Taken before the splice, which moves the node, and with it the iterator, into the other
        // list.
        auto next = std::next(it);
        if (it->done->load()) finished.splice(finished.end(), workers_, it);
        it = next;
      }
      // The entry is added and its thread started under one lock, so JoinAll cannot take an entry
      // whose thread is still being assigned.
      Worker& w = workers_.emplace_back();
      w.thread = std::thread([this, action = std::move(action), done = w.done] {
        // An exception leaving a thread function would terminate the process.
        try {
          action();
        } catch (const std::exception& e) {
          Report(std::string("RunAsync: ") + e.what());
        } catch (...) {
          Report("RunAsync: unknown exception");
        }
        done->store(true);
      });
    }
    Join(finished);
  }

  // Until none is left: an action may start further ones.
  void JoinAll() {
    // Joins without holding the mutex, since a running action may need it to report a failure or
    // start another action. An action must not call this, as it would wait for its own thread.
    for (;;) {
      std::list<Worker> all;
      {
        std::lock_guard lock(mutex_);
        all.swap(workers_);
      }
      if (all.empty()) return;
      Join(all);
    }
  }

  bool MarkHookInstalled() {
    std::lock_guard lock(mutex_);
    return std::exchange(hookInstalled_, true);
  }

  void LogFailures() {
    std::vector<std::string> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(failures_);
    }
    for (auto& line : batch) engine::Log::Error(line);
  }

 private:
  State() {
    // The log and the runtime must outlive this state, whose destructor joins
    // threads that may still use them; touching them here constructs them first.
    engine::LogCapture touch;
    engine::Runtime::Get();
    engine::StaticResets::Register("ZQGameFramework::Core::BackgroundTasks", [] {
      State& s = Get();
      // Joining comes first because the last actions may still add failures.
      s.JoinAll();
      std::lock_guard lock(s.mutex_);
      s.failures_.clear();
    });
  }
  ~State() { JoinAll(); }

  void Report(std::string line) {
    std::lock_guard lock(mutex_);
    failures_.push_back(std::move(line));
  }

  static void Join(std::list<Worker>& workers) {
    for (auto& w : workers)
      if (w.thread.joinable()) w.thread.join();
  }

  std::mutex mutex_;
  std::list<Worker> workers_;
  std::vector<std::string> failures_;
  bool hookInstalled_ = false;
};
}  // namespace

void Run(std::function<void()> action) { State::Get().Start(std::move(action)); }

void InstallFailureHook() {
  if (State::Get().MarkHookInstalled()) return;
  engine::Runtime::Get().AddHook(engine::Phase::Inbox, [] { State::Get().LogFailures(); });
}

void JoinAll() { State::Get().JoinAll(); }

}  // namespace ZQGameFramework::Core::BackgroundTasks
