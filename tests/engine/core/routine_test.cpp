/*
 * Runs coroutines owned by a behaviour and checks in which frame they resume, how they nest and
 * what ends them. StartRoutine runs the body up to its first yield at once; the rest runs inside
 * later Step calls. The sample routines append notes, some with the frame number, to a vector in
 * the fixture, so order and timing are compared together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
struct Host : Behaviour {};

class RoutineTest : public testing_world::WorldTest {
 protected:
  Host* host = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    WorldTest::SetUp();
    host = Object::Create("host")->AddComponent<Host>();
  }
  int64_t frame() const { return Runtime::Get().frameCount(); }
};

Routine Waits(std::vector<std::string>* log, float seconds) {
  log->push_back("start@" + std::to_string(Runtime::Get().frameCount()));
  co_yield WaitSeconds{seconds};
  log->push_back("after@" + std::to_string(Runtime::Get().frameCount()));
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child-start");
  co_yield NextFrame{};
  log->push_back("child-end@" + std::to_string(Runtime::Get().frameCount()));
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent-start");
  co_yield Child(log);
  log->push_back("parent-end@" + std::to_string(Runtime::Get().frameCount()));
}

Routine Throws(std::vector<std::string>* log) {
  log->push_back("before");
  co_yield NextFrame{};
  throw std::runtime_error("routine failed");
}
}  // namespace

TEST_F(RoutineTest, SecondsOverUnevenFrames) {
  host->StartRoutine(Waits(&log, 1.0f));
  // Frame 0 shows that the first part ran inside StartRoutine, before any step.
  ASSERT_EQ(log, std::vector<std::string>{"start@0"});
  // 0.3 + 0.3 + 0.3 = 0.9 < 1; the 0.15 frame reaches 1.05.
  for (float dt : {0.3f, 0.3f, 0.3f}) Step(1, dt);
  EXPECT_EQ(log.size(), 1u);
  Step(1, 0.15f);
  EXPECT_EQ(log.back(), "after@4");
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  bool flag = false;
  int count = 0;
  // State comes in as parameters, which are copied into the coroutine's frame. Captures would live
  // in the lambda object, a temporary that is gone after this statement while the routine is still
  // waiting.
  host->StartRoutine([](bool* f, int* c) -> Routine {
    co_yield WaitUntil{[f] { return *f; }};
    ++*c;
  }(&flag, &count));
  Step(3);
  EXPECT_EQ(count, 0);
  flag = true;
  Step();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenDone) {
  host->StartRoutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
  Step();
  // Both ends carry frame 1: the parent goes on in the same frame in which its child finishes, not
  // one later.
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end@1", "parent-end@1"}));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  LogCapture capture;
  host->StartRoutine(Throws(&log));
  Step(3);
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  // Three steps but one error: after the throw the routine is dropped and not resumed.
  EXPECT_EQ(capture.CountContaining(LogLevel::Error, "routine failed"), 1);
  EXPECT_EQ(Runtime::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
  int ticks = 0;
  host->StartRoutine([](int* t) -> Routine {
    for (;;) {
      ++*t;
      co_yield NextFrame{};
    }
  }(&ticks));
  Step(2);
  // One tick when the routine starts and one for each of the two steps.
  EXPECT_EQ(ticks, 3);
  Object::Destroy(host->object());
  Step(3);
  // Of the three steps only the first, which carries out the destroy, adds a tick.
  EXPECT_EQ(ticks, 4) << "runs in the frame of the destroy, then stops";
}

TEST_F(RoutineTest, InvokeRepeatingStartsAtOnceAndRepeats) {
  int calls = 0;
  host->InvokeRepeating([&] { ++calls; }, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(calls, 1);
  world().StepSeconds(2.0);
  // One call by the end of the first step, then one for each of the two further seconds.
  EXPECT_EQ(calls, 3);
}
