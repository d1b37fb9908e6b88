#pragma once
// A component singleton that owns a LockedActionQueue and steps it once per
// frame, early in the frame. Loom and the SDK core's queue are this, each
// with its own instance, locks and id counter:
//
//   class Loom : public LockedLoom<Loom, MonoSingleton> {};
//
// Queue and cancel from any thread; the first GetInstance must happen on the
// main thread (it creates the component).
#include <cstdint>
#include <functional>

#include "engine/core/Runtime.h"
#include "framework/core/BackgroundTasks.h"
#include "framework/core/LockedActionQueue.h"

namespace ZQGameFramework::Core {

template <class Self, template <class> class Singleton>
class LockedLoom : public Singleton<Self> {
 public:
  using DelayedQueueItem = Core::DelayedQueueItem;

  LockedLoom() { BackgroundTasks::InstallFailureHook(); }

  int32_t QueueOnMainThread(std::function<void()> action, float dt) {
    return queue_.QueueOnMainThread(std::move(action), dt);
  }
  int32_t QueueOnMainThreadNextFrame(std::function<void()> action) {
    return queue_.QueueOnMainThreadNextFrame(std::move(action));
  }
  void CancelQueueOnMainThreadByID(int32_t id) { queue_.CancelQueueOnMainThreadByID(id); }
  void CancelQueueOnMainThreadNextFrameByID(int32_t id) { queue_.CancelQueueOnMainThreadNextFrameByID(id); }
  // Starts action on a background thread and returns at once.
  void RunAsync(std::function<void()> action) { BackgroundTasks::Run(std::move(action)); }

  // Steps completed so far.
  int64_t curFrameIndexValue() const { return queue_.curFrameIndexValue(); }
  int ExecutionOrder() const override { return kQueueExecutionOrder; }

 protected:
  void Init() override { Singleton<Self>::Init(); }
  void Update() override { queue_.Step(engine::Time::deltaTime()); }

 private:
  LockedActionQueue queue_;
};

}  // namespace ZQGameFramework::Core
