#pragma once
// The background writer of a store: a thread that takes the newest pending
// request every interval (or when woken) and writes it outside the store's
// own locks. A request whose write fails stays pending and is written again on
// the next pass, unless a newer request has replaced it; so a failing disk
// loses nothing that was asked for.
//
//   PeriodicWriter<Save> writer([] { return std::chrono::milliseconds(1000); },
//                               [this](const Save& s) { return WriteFile(s); });
//   writer.Request(save);          // any thread; replaces what is pending
//
// The first pass runs as the writer starts. At orderly exit the application
// calls ShutdownAll(): every writer writes what is pending and is joined.
// Destroying a writer (or Stop) ends it as a crash would: pending work is
// not written.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace ZQGameFramework::Core {

class PeriodicWriterBase {
 public:
  using Interval = std::function<std::chrono::milliseconds()>;

  PeriodicWriterBase(const PeriodicWriterBase&) = delete;
  PeriodicWriterBase& operator=(const PeriodicWriterBase&) = delete;

  // Runs a pass now instead of at the end of the interval. Any thread.
  void Wake();
  // Wakes the writer and waits until a whole pass that starts after this call
  // has ended; at once when the writer has ended. For tests.
  void WaitForPass();
  // Asks for one last pass of what is pending, after which the thread ends;
  // does not wait for it.
  void RequestQuit();
  // Orderly end: one last pass of what is pending, then the join. Requests
  // made afterwards are not written.
  void Shutdown();
  // Ends the thread without a last pass (as a crash would) and joins it.
  void Stop();
  bool Running() const;

  // Shutdown of every live writer; the application calls it at orderly exit.
  static void ShutdownAll();

 protected:
  // interval is asked before every wait, so a change applies from the next one.
  explicit PeriodicWriterBase(Interval interval);
  ~PeriodicWriterBase();
  // Starts the thread; the derived class calls it once it is complete.
  void Start();
  // One pass, on the writer thread.
  virtual void RunPass() = 0;

 private:
  void Loop(std::stop_token stop);

  Interval interval_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable passDone_;
  bool wakeRequested_ = false;
  bool quitting_ = false;
  bool done_ = false;
  uint64_t passesStarted_ = 0, passesDone_ = 0;
  std::jthread thread_;
};

template <class T>
class PeriodicWriter final : public PeriodicWriterBase {
 public:
  // write runs on the writer thread; false when the request could not be
  // written (it is then tried again on the next pass).
  using Write = std::function<bool(const T&)>;

  PeriodicWriter(Interval interval, Write write) : PeriodicWriterBase(std::move(interval)), write_(std::move(write)) {
    Start();
  }
  ~PeriodicWriter() { Stop(); }

  // The newest request wins: it replaces whatever is still pending. Any thread.
  void Request(T request) {
    std::lock_guard lock(pendingMutex_);
    pending_ = std::move(request);
  }
  // Drops the pending request, if any. Any thread.
  void Discard() {
    std::lock_guard lock(pendingMutex_);
    pending_.reset();
  }
  // Ends the writer for good without writing: the thread is stopped (a pass
  // already running finishes first) and what is pending is dropped, so
  // neither the orderly exit nor a later request writes anything again.
  void Abandon() {
    Stop();
    Discard();
  }
  bool HasPending() const {
    std::lock_guard lock(pendingMutex_);
    return pending_.has_value();
  }

 private:
  void RunPass() override {
    std::optional<T> job;
    {
      std::lock_guard lock(pendingMutex_);
      job.swap(pending_);
    }
    if (!job || write_(*job)) return;
    std::lock_guard lock(pendingMutex_);
    if (!pending_) pending_ = std::move(job);
  }

  Write write_;
  mutable std::mutex pendingMutex_;
  std::optional<T> pending_;
};

}  // namespace ZQGameFramework::Core
