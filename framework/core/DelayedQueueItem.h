#pragma once
// One entry of a main-thread action queue.
#include <atomic>
#include <cstdint>
#include <functional>

namespace ZQGameFramework::Core {

struct DelayedQueueItem {
  int32_t id = 0;
  float dtime = 0;                // seconds still to wait (timed entries)
  std::function<void()> func;     // runs on the main thread
  int64_t frameIndex = 0;         // queue step count when queued (next-frame entries)
};

// Takes the next id from a queue's counter: the first id is 1; after 2^31
// ids the count wraps to negative ids.
inline int32_t NextQueueId(std::atomic<int32_t>& idCount) {
  return static_cast<int32_t>(static_cast<uint32_t>(idCount.fetch_add(1)) + 1u);
}

// Queues step before ordinary behaviours, so that what falls due in a frame
// runs early in it.
inline constexpr int kQueueExecutionOrder = -10000;

}  // namespace ZQGameFramework::Core
