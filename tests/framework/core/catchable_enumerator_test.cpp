/*
 * Wraps coroutines in CatchableEnumerator and checks what happens when one of them throws, however
 * deeply nested. A host behaviour starts the wrapper, Step moves it on by frames, and the routines
 * write to a shared trace that shows how far each one came. A failure ends the whole chain, is
 * logged once and runs the wrapper's callbacks; a healthy routine goes through its waits unchanged
 * and calls nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/core/CatchableEnumerator.h"
#include "tests/support/World.h"

using engine::Routine;
using ZQGameFramework::Core::CatchableEnumerator;

namespace {
struct Host : engine::Behaviour {};

class CatchableEnumeratorTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = engine::Object::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
  std::vector<std::string> trace;
};

// Throws only when resumed after the yield, so the error arises while the outer routines are
// already waiting. The trace comes in as a parameter because parameters are copied into the
// coroutine's frame.
Routine Failing(std::vector<std::string>* trace) {
  trace->push_back("inner");
  co_yield engine::NextFrame{};
  throw std::runtime_error("download broke");
}

// Waits on a routine made by makeChild, then notes that it went on.
Routine Waiting(std::vector<std::string>* trace, std::string name, std::function<std::shared_ptr<engine::Enumerator>()> makeChild) {
  trace->push_back(name);
  // If the child throws, this routine is not resumed, so the absence of "went on" shows that the
  // failure stopped it.
  co_yield makeChild();
  trace->push_back(name + " went on");
}
}  // namespace

TEST_F(CatchableEnumeratorTest, FailureDeepInNestedRoutinesGivesOneErrorLineAndOneCallback) {
  using Make = std::function<std::shared_ptr<engine::Enumerator>(std::vector<std::string>*)>;
  struct Case {
    const char* name;
    Make middle;  // what the outer routine waits on
  };
  const Case cases[] = {
      {"plain routines", [](auto* t) { return Waiting(t, "middle", [t] { return Failing(t).enumerator(); }).enumerator(); }},
      {"middle already wrapped",
       [](auto* t) {
         auto middle = Waiting(t, "middle", [t] { return Failing(t).enumerator(); }).enumerator();
         return std::static_pointer_cast<engine::Enumerator>(
             std::make_shared<CatchableEnumerator>(middle, [t] { t->push_back("middle's own callback"); }));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    engine::LogCapture log;
    int callbacks = 0;
    auto* t = &trace;
    auto outer = Waiting(t, "outer", [t, &c] { return c.middle(t); });
    host->StartRoutine(std::make_shared<CatchableEnumerator>(std::move(outer), [&callbacks] { ++callbacks; }));
    Step(3);

    // The second case has two wrappers around the same failure, yet the log gets one line and the
    // outer callback runs once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "download broke"), 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(trace.front(), "outer");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "outer went on"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "middle went on"), 0);
    // Nothing of the failed chain may stay scheduled, or it would run on into the next case.
    EXPECT_EQ(engine::Runtime::Get().routineCount(), 0u);
  }
}

TEST_F(CatchableEnumeratorTest, HealthyRoutineWaitsAsUsualAndNeverCallsBack) {
  int callbacks = 0;
  // Captures nothing: a lambda's captures live in the closure, not in the coroutine's frame, so
  // the trace is passed in.
  auto child = [](std::vector<std::string>* t) -> Routine {
    co_yield engine::WaitSeconds{0.5f};
    t->push_back("child done");
  };
  auto* t = &trace;
  auto outer = Waiting(t, "outer", [t, child] { return child(t).enumerator(); });
  host->StartRoutine(std::make_shared<CatchableEnumerator>(std::move(outer), [&callbacks] { ++callbacks; }));
  // 29 steps of 1/60 s are about 0.483 s, just short of the 0.5 s wait.
  Step(29, 1.0f / 60.0f);
  EXPECT_EQ(trace, std::vector<std::string>{"outer"});
  world().StepSeconds(0.5);
  EXPECT_EQ(trace, (std::vector<std::string>{"outer", "child done", "outer went on"}));
  EXPECT_EQ(callbacks, 0);
}

TEST_F(CatchableEnumeratorTest, EveryBoundCallbackRunsInOrder) {
  auto* t = &trace;
  auto wrapper = std::make_shared<CatchableEnumerator>(Failing(t), [t] { t->push_back("first"); });
  wrapper->BindExceptionCallback([t] { t->push_back("second"); });
  host->StartRoutine(wrapper);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"inner", "first", "second"}));
}
