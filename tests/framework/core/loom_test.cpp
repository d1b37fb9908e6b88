/*
 * Runs the same checks on the two main-thread queues, Loom and LoomV2, and then pins down
 * separately how each one orders, numbers and cancels its items. A test queues closures made by
 * Note, advances the world with Step, and compares the shared list `ran` with strings such as
 * "a@1", the name plus the frame it ran in. Typed tests hold what both queues must do; the
 * LoomTest and LoomV2Test cases hold what is checked for one queue alone. Frame numbers written
 * out in expectations rely on a test starting at frame 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/core/Loom.h"
#include "framework/core/LoomV2.h"
#include "tests/support/World.h"

using engine::Object;
using ZQGameFramework::Core::Loom;
using ZQGameFramework::Core::LoomV2;

namespace {
// Read at the moment of the call, so inside a queued action it gives the frame in which the action
// runs.
int64_t Frame() { return engine::Runtime::Get().frameCount(); }

template <class Queue>
class QueueTest : public testing_world::WorldTest {
 protected:
  // Filled by queued closures and by Watcher, so its order is the order of execution across both.
  std::vector<std::string> ran;
  // Records the name and the frame it ran in.
  std::function<void()> Note(std::string name) {
    // The closure keeps its own copy of the name but reaches `ran` through the fixture, so it may
    // only run while the fixture is alive.
    return [this, name] { ran.push_back(name + "@" + std::to_string(Frame())); };
  }
  Queue* queue() { return Queue::GetInstance(); }
};
using Queues = ::testing::Types<Loom, LoomV2>;
// Each TYPED_TEST below is built once per queue. The base class then depends on the template
// parameter, which is why the test bodies must write `this->` before fixture members.
TYPED_TEST_SUITE(QueueTest, Queues);

class LoomTest : public QueueTest<Loom> {};
class LoomV2Test : public QueueTest<LoomV2> {};

// Stands for an ordinary per-frame component. `ran` must be set before the first step, because
// Update dereferences it unconditionally.
struct Watcher : engine::Behaviour {
  std::vector<std::string>* ran = nullptr;
  void Update() override { ran->push_back("behaviour@" + std::to_string(Frame())); }
};
}  // namespace

TYPED_TEST(QueueTest, TimedItemRunsOnceItsFrameTimeHasPassed) {
  struct Case {
    float dt;
    std::vector<float> frames;
    // Counted from 1: a value of 3 means the item runs in the third of the listed frames.
    int64_t runsIn;  // 0: not within these frames
  };
  // A delay of zero or below is due in the very first step, whatever that frame's length.
  const Case cases[] = {
      {1.0f, {0.3f, 0.3f, 0.3f, 0.15f}, 4},  // 0.9 falls short; 1.05 is enough
      {1.0f, {0.5f, 0.25f, 0.25f}, 3},       // exactly 0 is due
      {1.0f, {0.5f, 0.25f}, 0},
      {0.0f, {0.016f}, 1},
      {-2.0f, {0.016f}, 1},
  };
  // The world is not reset between cases, so frame numbers keep growing and the expectation is
  // built from `first`. The first case covers frames 1 to 4 and expects item@4; the second starts
  // at frame 5 with runsIn 3 and expects 5 + 3 - 1, item@7.
  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.dt));
    this->ran.clear();
    this->queue()->QueueOnMainThread(this->Note("item"), c.dt);
    int64_t first = Frame() + 1;
    for (float frame : c.frames) this->Step(1, frame);
    if (c.runsIn == 0) {
      EXPECT_TRUE(this->ran.empty());
      // Only 0.75 of the 1.0 has been counted down, so the item is still queued. Without this long
      // step it would run during the next case and spoil its list.
      this->Step(1, 10.0f);  // let it go before the next case
      this->ran.clear();
    } else {
      EXPECT_EQ(this->ran, std::vector<std::string>{"item@" + std::to_string(first + c.runsIn - 1)});
    }
  }
}

TYPED_TEST(QueueTest, NextFrameItemRunsInTheFollowingFrameWhetherQueuedBeforeOrDuringTheStep) {
  this->queue()->QueueOnMainThreadNextFrame(this->Note("before"));
  // This item runs in frame 1 and queues more work from inside the step, so the queue has to
  // accept new items while it is running others.
  this->queue()->QueueOnMainThread(
      [this] {
        this->queue()->QueueOnMainThreadNextFrame(this->Note("during"));
        this->queue()->QueueOnMainThread(this->Note("timed-during"), 0);  // first counted down next step
      },
      0);
  this->Step();
  EXPECT_TRUE(this->ran.empty());
  this->Step();
  // Only the frame matters here. Sorting takes out the order within frame 2, which this test does
  // not fix for either queue.
  std::sort(this->ran.begin(), this->ran.end());
  EXPECT_EQ(this->ran, (std::vector<std::string>{"before@2", "during@2", "timed-during@2"}));
}

// Both items are due in the same step. The first one cancels the second while that step is already
// running, and the second still runs.
TYPED_TEST(QueueTest, CancelAfterTheItemWasTakenOutDoesNotStopIt) {
  int32_t later = 0;
  // `later` is captured by reference because the second item's id exists only after this call; it
  // is filled in before the step reads it.
  this->queue()->QueueOnMainThread([this, &later] { (void)this->queue()->CancelQueueOnMainThreadByID(later); }, 0);
  later = this->queue()->QueueOnMainThread(this->Note("taken-out"), 0);
  this->Step(2);
  EXPECT_EQ(this->ran, std::vector<std::string>{"taken-out@1"});
}

// The failing action sits between two others, so the test shows that neither the rest of the batch
// nor the step's own bookkeeping is cut short by the exception.
TYPED_TEST(QueueTest, ThrowingActionIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  auto* q = this->queue();
  q->QueueOnMainThread(this->Note("a"), 0);
  q->QueueOnMainThread(
      [this, q] {
        // Queued before the throw, so it must survive the failure of the action that queued it and
        // run in frame 2.
        q->QueueOnMainThreadNextFrame(this->Note("next"));
        throw std::runtime_error("queued action failed");
      },
      0);
  q->QueueOnMainThread(this->Note("c"), 0);
  int64_t stepsBefore = q->curFrameIndexValue();

  this->Step();
  EXPECT_EQ(this->ran, (std::vector<std::string>{"a@1", "c@1"}));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "queued action failed"), 1);
  // The step counter still goes up by exactly one, although an action threw during the step.
  EXPECT_EQ(q->curFrameIndexValue(), stepsBefore + 1);
  this->Step();
  EXPECT_EQ(this->ran.back(), "next@2");
}

// The watcher is added before the item is queued, so the expected order does not simply follow the
// order of these calls. Work queued for a frame is done before Update of ordinary components sees
// that frame.
TYPED_TEST(QueueTest, StepsBeforeOrdinaryBehaviours) {
  auto* watcher = Object::Create("Watcher")->AddComponent<Watcher>();
  watcher->ran = &this->ran;
  this->queue()->QueueOnMainThread(this->Note("queued"), 0);
  this->Step();
  EXPECT_EQ(this->ran, (std::vector<std::string>{"queued@1", "behaviour@1"}));
}

// Next-frame items form a stack here: A, B, C come out as C, B, A. The timed item was queued
// between them but runs one frame earlier, in frame 1.
TEST_F(LoomTest, NextFrameItemsDueTogetherRunLastQueuedFirstAfterTimedOnes) {
  queue()->QueueOnMainThreadNextFrame(Note("A"));
  queue()->QueueOnMainThreadNextFrame(Note("B"));
  queue()->QueueOnMainThread(Note("timed"), 0);
  queue()->QueueOnMainThreadNextFrame(Note("C"));
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"timed@1"}));
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"timed@1", "C@2", "B@2", "A@2"}));
}

// Timed and next-frame items draw from the same sequence, so the next-frame item takes 2 and the
// following timed item gets 3.
TEST_F(LoomTest, IdsComeFromOneCounterAcrossKinds) {
  EXPECT_EQ(queue()->QueueOnMainThread(Note("t1"), 1), 1);
  EXPECT_EQ(queue()->QueueOnMainThreadNextFrame(Note("n")), 2);
  EXPECT_EQ(queue()->QueueOnMainThread(Note("t2"), 1), 3);
}

// The cancelled item is due in the very next step, so the cancellation has to take effect before
// that step runs its items. Ids of the other kind or ids never issued are ignored and must not
// remove anything.
TEST_F(LoomTest, CancelActsAtTheNextStepAndOnlyOnItsOwnKind) {
  int32_t cancelled = queue()->QueueOnMainThread(Note("cancelled"), 0);
  int32_t wrongKind = queue()->QueueOnMainThread(Note("timed-kept"), 0);
  int32_t next = queue()->QueueOnMainThreadNextFrame(Note("next-kept"));
  queue()->CancelQueueOnMainThreadByID(cancelled);
  queue()->CancelQueueOnMainThreadNextFrameByID(wrongKind);  // a timed id: nothing
  queue()->CancelQueueOnMainThreadByID(next);                // a next-frame id: nothing
  queue()->CancelQueueOnMainThreadByID(999);                 // never issued
  Step(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"timed-kept@1", "next-kept@2"}));
}

// The counter is shared by both kinds here as well: two timed items take 1 and 2, the next-frame
// item takes 3.
TEST_F(LoomV2Test, IdsCountFromOne) {
  EXPECT_EQ(queue()->QueueOnMainThread(Note("a"), 1), 1);
  EXPECT_EQ(queue()->QueueOnMainThread(Note("b"), 1), 2);
  EXPECT_EQ(queue()->QueueOnMainThreadNextFrame(Note("c")), 3);
}

// Unlike the Loom test, this one reads the result of each cancel call before any step, so the
// answer has to come from the queue's state at that moment.
TEST_F(LoomV2Test, CancelActsAtOnceAndSaysWhetherItFoundTheItem) {
  int32_t timed = queue()->QueueOnMainThread(Note("timed"), 0);
  int32_t next = queue()->QueueOnMainThreadNextFrame(Note("next"));
  int32_t ran1 = queue()->QueueOnMainThread(Note("ran"), 0);

  // Has to come before the successful cancel: while the item is still queued, false can only mean
  // that the kind did not match.
  EXPECT_FALSE(queue()->CancelQueueOnMainThreadNextFrameByID(timed));  // wrong kind
  EXPECT_TRUE(queue()->CancelQueueOnMainThreadByID(timed));
  // The same id a second time gives false, since the first call already removed the item.
  EXPECT_FALSE(queue()->CancelQueueOnMainThreadByID(timed));
  EXPECT_TRUE(queue()->CancelQueueOnMainThreadNextFrameByID(next));
  EXPECT_FALSE(queue()->CancelQueueOnMainThreadByID(12345));
  Step(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"ran@1"}));
  EXPECT_FALSE(queue()->CancelQueueOnMainThreadByID(ran1));  // already run
}
