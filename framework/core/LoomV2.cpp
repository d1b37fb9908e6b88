/*
 * Queues actions in concurrent maps keyed by id. Update moves due entries from the two waiting
 * maps into _currentDelayed, runs them and then raises the step count. Whoever removes an entry
 * from its waiting map owns it, so a cancel and a step can't both take it.
 */
#include "framework/core/LoomV2.h"

#include "engine/core/Runtime.h"
#include "framework/core/BackgroundTasks.h"

namespace ZQGameFramework::Core {

LoomV2::LoomV2() { BackgroundTasks::InstallFailureHook(); }

int32_t LoomV2::Add(Entries& into, std::shared_ptr<DelayedQueueItem> item) {
  item->id = NextQueueId(idCount);
  // Kept aside because item is moved into the map.
  int32_t id = item->id;
  into.TryAdd(id, std::move(item));
  return id;
}

int32_t LoomV2::QueueOnMainThread(std::function<void()> action, float dt) {
  auto item = std::make_shared<DelayedQueueItem>();
  item->dtime = dt;
  item->func = std::move(action);
  return Add(_delayed, std::move(item));
}

int32_t LoomV2::QueueOnMainThreadNextFrame(std::function<void()> action) {
  auto item = std::make_shared<DelayedQueueItem>();
  item->frameIndex = curFrameIndex.load();
  item->func = std::move(action);
  return Add(_delayedNextFrame, std::move(item));
}

bool LoomV2::CancelQueueOnMainThreadByID(int32_t id) { return _delayed.TryRemove(id).has_value(); }

bool LoomV2::CancelQueueOnMainThreadNextFrameByID(int32_t id) { return _delayedNextFrame.TryRemove(id).has_value(); }

void LoomV2::RunAsync(std::function<void()> action) { BackgroundTasks::Run(std::move(action)); }

void LoomV2::Update() {
  _currentDelayed.Clear();
  float frameTime = engine::Time::deltaTime();
  if (!_delayed.IsEmpty()) {
    for (int32_t id : _delayed.Keys()) {
      auto item = _delayed.TryGetValue(id);
      if (!item) continue;  // cancelled meanwhile
      // Only this thread changes dtime once the entry is queued.
      (*item)->dtime -= frameTime;
      if ((*item)->dtime > 0) continue;
      // A cancel may get in between the lookup and this removal; then nothing is taken and the
      // action doesn't run.
      if (auto taken = _delayed.TryRemove(id)) _currentDelayed.TryAdd(id, std::move(*taken));
    }
  }
  if (!_delayedNextFrame.IsEmpty()) {
    int64_t now = curFrameIndex.load();
    for (int32_t id : _delayedNextFrame.Keys()) {
      auto item = _delayedNextFrame.TryGetValue(id);
      if (!item || (*item)->frameIndex >= now) continue;
      if (auto taken = _delayedNextFrame.TryRemove(id)) _currentDelayed.TryAdd(id, std::move(*taken));
    }
  }
  // Cancels look only in the waiting maps, so for these entries they now return false and the
  // action still runs.
  for (auto& [id, item] : _currentDelayed.Snapshot()) engine::CallGuarded("queued action", item->func);
  // Raised last, so next-frame entries queued by these actions carry the old count and run in the
  // next step.
  curFrameIndex.fetch_add(1);
}

}  // namespace ZQGameFramework::Core

