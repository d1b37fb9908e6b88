/*
 * Collects actions in two locked lists and runs the due ones on the thread that calls Step.
 * Cancels are only noted by id and applied when the next step reaches their list. Due entries move
 * to _currentDelayed, which the queueing methods don't touch, so an action may queue more work
 * while that list is being walked.
 */
#include "framework/core/LockedActionQueue.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace ZQGameFramework::Core {

namespace {
// Removes, for each cancelled id in order, every entry with that id (scanning
// from the back), then forgets the cancels.
void ApplyCancels(std::vector<DelayedQueueItem>& items, std::vector<int32_t>& cancels) {
  for (int32_t id : cancels)
    for (size_t i = items.size(); i-- > 0;)
      if (items[i].id == id) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
  cancels.clear();
}
}  // namespace

int32_t LockedActionQueue::QueueOnMainThread(std::function<void()> action, float dt) {
  std::lock_guard lock(delayedLock_);
  DelayedQueueItem item;
  item.id = NextId();
  item.dtime = dt;
  item.func = std::move(action);
  _delayed.push_back(std::move(item));
  return _delayed.back().id;
}

int32_t LockedActionQueue::QueueOnMainThreadNextFrame(std::function<void()> action) {
  std::lock_guard lock(nextFrameLock_);
  DelayedQueueItem item;
  item.id = NextId();
  item.frameIndex = curFrameIndex.load();
  item.func = std::move(action);
  _delayedNextFrame.push_back(std::move(item));
  return _delayedNextFrame.back().id;
}

void LockedActionQueue::CancelQueueOnMainThreadByID(int32_t id) {
  std::lock_guard lock(delayedLock_);
  cancelList_1.push_back(id);
}

void LockedActionQueue::CancelQueueOnMainThreadNextFrameByID(int32_t id) {
  std::lock_guard lock(nextFrameLock_);
  cancelList_2.push_back(id);
}

void LockedActionQueue::Step(float frameTime) {
  {
    std::lock_guard lock(delayedLock_);
    if (!cancelList_1.empty()) ApplyCancels(_delayed, cancelList_1);
    _currentDelayed.clear();
    if (!_delayed.empty()) {
      for (auto& item : _delayed) item.dtime -= frameTime;
      // Due entries go to the back, still in queue order: after a frame of 0.016, waits of 0.01
      // and 0.5 become -0.006 and 0.484, and only the first is due.
      auto due = std::stable_partition(_delayed.begin(), _delayed.end(),
                                       [](const DelayedQueueItem& item) { return item.dtime > 0; });
      std::move(due, _delayed.end(), std::back_inserter(_currentDelayed));
      _delayed.erase(due, _delayed.end());
    }
  }
  {
    std::lock_guard lock(nextFrameLock_);
    if (!cancelList_2.empty()) ApplyCancels(_delayedNextFrame, cancelList_2);
    int64_t now = curFrameIndex.load();
    for (size_t i = _delayedNextFrame.size(); i-- > 0;) {
      // An entry queued at count 5 stays through the step that reads 5 and leaves in the one that
      // reads 6.
      if (_delayedNextFrame[i].frameIndex >= now) continue;
      _currentDelayed.push_back(std::move(_delayedNextFrame[i]));
      _delayedNextFrame.erase(_delayedNextFrame.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (auto& item : _currentDelayed) engine::CallGuarded("queued action", item.func);
  // Counted after the actions have run, so a next-frame entry queued by one of them carries this
  // step's count and falls due in the next step.
  curFrameIndex.fetch_add(1);
}

}  // namespace ZQGameFramework::Core
