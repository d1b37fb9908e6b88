/*
 * Runs a writer's passes on its own thread and keeps a process-wide list of writers for
 * ShutdownAll. The loop and its callers share flags and counters under mutex_, which is released
 * during a pass so that waking or quitting doesn't wait for a write. Shutdown lets a last pass run
 * before the join; Stop doesn't ask for one.
 */
#include "framework/core/PeriodicWriter.h"

#include <algorithm>
#include <vector>

namespace ZQGameFramework::Core {
namespace {
struct Live {
  std::mutex mutex;
  std::vector<PeriodicWriterBase*> writers;
};
// Never destroyed: stores that are statics themselves stop their writers at
// process exit, after any static made later than them would be gone.
Live& LiveWriters() {
  static Live* live = new Live;
  return *live;
}
}  // namespace

PeriodicWriterBase::PeriodicWriterBase(Interval interval) : interval_(std::move(interval)) {}

PeriodicWriterBase::~PeriodicWriterBase() { Stop(); }

void PeriodicWriterBase::Start() {
  {
    Live& live = LiveWriters();
    std::lock_guard lock(live.mutex);
    live.writers.push_back(this);
  }
  thread_ = std::jthread([this](std::stop_token stop) { Loop(stop); });
}

void PeriodicWriterBase::Loop(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop.stop_requested()) break;
    // Read before the pass: a quit asked for while it runs leaves this false, so one more full
    // pass follows and picks up late requests.
    const bool last = quitting_;
    ++passesStarted_;
    // Cleared before the pass, so a wake during it leads straight to another pass.
    wakeRequested_ = false;
    lock.unlock();
    RunPass();
    const std::chrono::milliseconds interval = interval_ ? interval_() : std::chrono::milliseconds(1000);
    lock.lock();
    ++passesDone_;
    passDone_.notify_all();
    if (last) break;
    wake_.wait_for(lock, stop, interval, [&] { return wakeRequested_ || quitting_; });
  }
  done_ = true;
  passDone_.notify_all();
}

void PeriodicWriterBase::Wake() {
  {
    std::lock_guard lock(mutex_);
    wakeRequested_ = true;
  }
  wake_.notify_all();
}

void PeriodicWriterBase::WaitForPass() {
  std::unique_lock lock(mutex_);
  if (done_ || !thread_.joinable()) return;
  // While pass 3 runs, passesStarted_ is 3 and the target is 4, so the end of pass 3 isn't enough.
  const uint64_t target = passesStarted_ + 1;
  wakeRequested_ = true;
  wake_.notify_all();
  passDone_.wait(lock, [&] { return done_ || passesDone_ >= target; });
}

void PeriodicWriterBase::RequestQuit() {
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
  }
  wake_.notify_all();
}

bool PeriodicWriterBase::Running() const {
  std::lock_guard lock(mutex_);
  return thread_.joinable() && !done_;
}

void PeriodicWriterBase::Shutdown() {
  if (!thread_.joinable()) return;
  RequestQuit();
  thread_.join();
}

void PeriodicWriterBase::Stop() {
  {
    Live& live = LiveWriters();
    // Blocks while ShutdownAll walks the list, so a writer can't be destroyed under it.
    std::lock_guard lock(live.mutex);
    live.writers.erase(std::remove(live.writers.begin(), live.writers.end(), this), live.writers.end());
  }
  if (!thread_.joinable()) return;
  // Also ends a wait on wake_, which was given this token.
  thread_.request_stop();
  thread_.join();
}

void PeriodicWriterBase::ShutdownAll() {
  Live& live = LiveWriters();
  std::lock_guard lock(live.mutex);
  for (PeriodicWriterBase* writer : live.writers) writer->Shutdown();
}

}  // namespace ZQGameFramework::Core
