/*
 * Puts both queues under real threads: many workers queue items while the main thread steps, and
 * background actions run through RunAsync. The first test gives each item its own slot and checks
 * that it ran exactly once, on the main thread, under a unique id. The second checks that RunAsync
 * does not block its caller and that an exception from a background action reaches the log only in
 * a later main-thread step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/BackgroundTasks.h"
#include "framework/core/Loom.h"
#include "framework/core/LoomV2.h"
#include "tests/support/World.h"

using ZQGameFramework::Core::Loom;
using ZQGameFramework::Core::LoomV2;

namespace {
template <class Queue>
class QueueThreadsTest : public testing_world::WorldTest {};
using Queues = ::testing::Types<Loom, LoomV2>;
TYPED_TEST_SUITE(QueueThreadsTest, Queues);
}  // namespace

TYPED_TEST(QueueThreadsTest, ItemsQueuedFromManyThreadsRunExactlyOnceOnTheMainThread) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 10000;
  const std::thread::id mainThread = std::this_thread::get_id();
  TypeParam::GetInstance();  // created on the main thread

  // Plain ints suffice because the actions run one after another on the main thread; `offMain` is
  // atomic because it would be raised from other threads.
  std::vector<int> runs(kThreads * kPerThread, 0);  // touched on the main thread only
  std::atomic<int> offMain{0};
  // Sized before the workers start and never resized. Each worker appends only to its own inner
  // list, so no lock is needed.
  std::vector<std::vector<int32_t>> ids(kThreads);
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      ids[t].reserve(kPerThread);
      for (int i = 0; i < kPerThread; ++i) {
        // Gives each item a slot of its own: worker 2, item 5 uses 2 * 10000 + 5 = 20005.
        int slot = t * kPerThread + i;
        // Holds references to locals of this test, so all the items must have run before the test
        // returns.
        auto action = [&runs, &offMain, mainThread, slot] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          ++runs[static_cast<size_t>(slot)];
        };
        auto* q = TypeParam::GetInstance();
        // Even items go in as timed with no delay, odd ones for the next frame, so both paths are
        // contended at once.
        ids[t].push_back(i % 2 ? q->QueueOnMainThreadNextFrame(action) : q->QueueOnMainThread(action, 0));
      }
      ++finished;
    });
  }
  // The main thread keeps stepping while the workers queue.
  while (finished.load() < kThreads) this->Step();
  for (auto& w : workers) w.join();
  // Two steps are needed: a next-frame item queued after the last loop step waits through the
  // first and runs in the second.
  this->Step(2);

  EXPECT_EQ(offMain.load(), 0);
  // Counting slots equal to 1 catches lost items (0) as well as repeated ones (2 or more).
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kThreads * kPerThread);
  std::vector<int32_t> all;
  for (auto& list : ids) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());  // no id twice
  // 80000 distinct ids with lowest 1 and highest 80000 leave no room for a gap.
  EXPECT_EQ(all.front(), 1);
  EXPECT_EQ(all.back(), kThreads * kPerThread);
}

TYPED_TEST(QueueThreadsTest, RunAsyncReturnsAtOnceAndItsFailureIsLoggedOnTheMainThread) {
  engine::LogCapture log;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> done{false};
  auto* q = TypeParam::GetInstance();

  // Returns while the action is still blocked.
  q->RunAsync([released, &done] {
    // Blocks until the test releases it. If RunAsync ran the action inline, the call would never
    // return and the next line would not be reached.
    released.wait();
    done = true;
  });
  EXPECT_FALSE(done.load());
  release.set_value();

  q->RunAsync([] { throw std::runtime_error("background work failed"); });
  // Must come after set_value, or it would wait for an action that is still blocked. Once it
  // returns, the throw has happened too, so the zero count below is not just a matter of timing.
  ZQGameFramework::Core::BackgroundTasks::JoinAll();
  EXPECT_TRUE(done.load());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "background work failed"), 0);  // not yet: main thread
  this->Step();
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "background work failed"), 1);
}
