#pragma once
// The game's main-thread queue: timed and next-frame actions from any thread,
// kept in concurrent maps by id, run on the main thread in its per-frame step.
// Unlike Loom, a cancel acts at once and says whether it found the entry.
// Actions that fall due in one step run in ascending id order.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/ConcurrentMap.h"
#include "framework/core/DelayedQueueItem.h"
#include "framework/core/MonoSingleton.h"

namespace ZQGameFramework::Core {

class LoomV2 : public MonoSingleton<LoomV2> {
 public:
  using DelayedQueueItem = Core::DelayedQueueItem;

  LoomV2();

  int32_t QueueOnMainThread(std::function<void()> action, float dt);
  int32_t QueueOnMainThreadNextFrame(std::function<void()> action);
  // True when a pending entry was removed.
  bool CancelQueueOnMainThreadByID(int32_t id);
  bool CancelQueueOnMainThreadNextFrameByID(int32_t id);
  // Starts action on a background thread and returns at once.
  void RunAsync(std::function<void()> action);

  int64_t curFrameIndexValue() const { return curFrameIndex.load(); }
  int ExecutionOrder() const override { return kQueueExecutionOrder; }

 protected:
  void Init() override { MonoSingleton<LoomV2>::Init(); }
  void Update() override;

 private:
  using Entries = ConcurrentMap<int32_t, std::shared_ptr<DelayedQueueItem>>;
  int32_t Add(Entries& into, std::shared_ptr<DelayedQueueItem> item);

  Entries _delayed;
  Entries _delayedNextFrame;
  Entries _currentDelayed;
  std::atomic<int64_t> curFrameIndex{0};
  std::atomic<int32_t> idCount{0};
};

}  // namespace ZQGameFramework::Core
