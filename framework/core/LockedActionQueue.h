#pragma once
// The main-thread action queue behind Loom (and the SDK core's own queue):
// timed and next-frame entries in lists under two locks that are never held
// together nor while an action runs, so actions may queue and cancel freely.
// Queue and cancel from any thread; Step on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/core/DelayedQueueItem.h"

namespace ZQGameFramework::Core {

class LockedActionQueue {
 public:
  // Runs action once dt seconds of frame time have passed; returns its id.
  int32_t QueueOnMainThread(std::function<void()> action, float dt);
  // Runs action in the step of the next frame; returns its id.
  int32_t QueueOnMainThreadNextFrame(std::function<void()> action);
  // Cancels at the next step; an id of the other kind cancels nothing.
  void CancelQueueOnMainThreadByID(int32_t id);
  void CancelQueueOnMainThreadNextFrameByID(int32_t id);

  // One per frame: applies cancels, takes out what is due (timed entries in
  // queue order, then next-frame entries last to first), runs it with no lock
  // held, and counts the step. A throwing action is logged and skipped.
  void Step(float frameTime);

  int64_t curFrameIndexValue() const { return curFrameIndex.load(); }

 private:
  int32_t NextId() { return NextQueueId(idCount); }

  std::mutex delayedLock_;
  std::mutex nextFrameLock_;
  std::vector<DelayedQueueItem> _delayed;           // guarded by delayedLock_
  std::vector<DelayedQueueItem> _delayedNextFrame;  // guarded by nextFrameLock_
  std::vector<DelayedQueueItem> _currentDelayed;    // main thread only
  std::atomic<int64_t> curFrameIndex{0};
  std::atomic<int32_t> idCount{0};
  std::vector<int32_t> cancelList_1;  // guarded by delayedLock_
  std::vector<int32_t> cancelList_2;  // guarded by nextFrameLock_
};

}  // namespace ZQGameFramework::Core
