/*
 * Runs tween sequences on a stepped clock and compares which callbacks fired on which frame. The
 * tests build a sequence from tweens, gaps and callbacks, move time on with Step, then read the
 * driven floats or transforms and the events list. Steps without an explicit length last 1/60 s,
 * so seconds times 60 gives the expected frame. Tweens write to the fixture's floats through
 * pointers, which ties those floats' lifetime to the tweens'.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
class SequenceTest : public testing_world::WorldTest {
 protected:
  std::vector<std::string> events;
  float a = 0, b = 0;

  // Linear ease makes the value proportional to elapsed time, so expected numbers can be worked
  // out by hand.
  Tween FloatTo(float* v, float end, float duration) {
    return Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration).SetEase(Ease::Linear);
  }
  // The frame count is read when the returned function runs, not when Mark is called.
  std::function<void()> Mark(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(Runtime::Get().frameCount())); };
  }

  // 0.5 s lead-in, then: A [0, 0.5], B joined [0, 0.25], callback at 0.2,
  // interval [0.5, 0.75], callback at 0.75, C inserted [1.0, 1.5], D joined to C.
  Sequence Layout() {
    float* c = &a;
    float* d = &b;
    auto seq = Tweens::NewSequence();
    // A and C drive a, B and D drive b. The interval prepended last moves the parts already placed
    // by 0.5 s: "early" goes from 0.2 to 0.7 s, which is frame 42.
    seq.Append(FloatTo(c, 1, 0.5f).OnStart(Mark("A+")).OnComplete(Mark("A")))
        .Join(FloatTo(d, 1, 0.25f).OnComplete(Mark("B")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("cb"))
        .InsertCallback(0.2f, Mark("early"))
        .Insert(1.0f, FloatTo(c, 2, 0.5f).OnStart(Mark("C+")).OnComplete(Mark("C")))
        .Join(FloatTo(d, 0, 0.1f).OnComplete(Mark("D")))
        .PrependInterval(0.5f);
    seq.OnComplete(Mark("seq"));
    return seq;
  }
};
}  // namespace

TEST_F(SequenceTest, PartsFireOnTheirFramesAt60Fps) {
  auto seq = Layout();
  EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
  Step(45);
  EXPECT_NEAR(a, 0.5f, 1e-4f);  // A is halfway at 0.75 s
  Step(75);
  // D starts with C and lasts 0.1 s: 60 * (0.5 + 1.0 + 0.1) = 96. The sequence's own callback
  // follows that of its last part on the same frame.
  EXPECT_EQ(events, (std::vector<std::string>{"A+@30", "early@42", "B@45", "A@60", "cb@75", "C+@90", "D@96",
                                              "C@120", "seq@120"}));
  EXPECT_EQ(a, 2.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(seq.IsActive());
}

// The 10 s step passes the whole 2 s layout, so only the order tells the times apart: "early" at
// 0.2 still precedes B's end at 0.25.
TEST_F(SequenceTest, OneLongStepRunsEverythingInTimeOrder) {
  Layout();
  Step(1, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"A+@1", "early@1", "B@1", "A@1", "cb@1", "C+@1", "D@1", "C@1",
                                              "seq@1"}));
  EXPECT_EQ(a, 2.0f);
}

// At frame 50 A has run 20 of its 30 frames, so a is 2/3. Completing runs the callbacks still due,
// stamped with the frame of the kill, and leaves a at C's end value.
TEST_F(SequenceTest, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    std::vector<std::string> after;  // events once killed at frame 50
    float a;
  };
  const Case cases[] = {
      {false, {"A+@30", "early@42", "B@45"}, 2 / 3.0f},
      {true, {"A+@30", "early@42", "B@45", "A@50", "cb@50", "C+@50", "D@50", "C@50", "seq@50"}, 2.0f},
  };
  for (const Case& c : cases) {
    testing_world::World fresh;  // frame count from 0 again
    events.clear();
    a = b = 0;
    auto seq = Layout();
    Step(50);
    seq.Kill(c.complete);
    Step(100);
    EXPECT_EQ(events, c.after) << c.complete;
    EXPECT_NEAR(a, c.a, 1e-4f) << c.complete;
    EXPECT_FALSE(seq.IsActive());
  }
}

TEST_F(SequenceTest, StartValuesAreReadWhenThePlayheadArrives) {
  // The screen pattern: parts set to scale 0, each popping in after i * 0.1 s.
  Object* part = Object::Create("part");
  part->transform().SetLocalScale({0, 0, 0});
  auto seq = Tweens::NewSequence();
  seq.AppendInterval(0.5f).Append(DOScale(part->transform(), 1, 0.5f).SetEase(Ease::Linear));
  Step(10);
  // Changed during the lead-in: frame 45 is halfway from this 0.5 to 1, so 0.75. A start read at
  // creation would give 0.5.
  part->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Step(35);
  EXPECT_NEAR(part->transform().localScale().x, 0.75f, 1e-4f);
}

TEST_F(SequenceTest, EndlessRestartRewindsEveryPass) {
  // A pulse: up to 1.1 in 1 s, back to 1 in 1 s, without end.
  Object* button = Object::Create("button");
  auto seq = Tweens::NewSequence();
  seq.Append(DOScale(button->transform(), 1.1f, 1).SetEase(Ease::Linear))
      .Append(DOScale(button->transform(), 1.0f, 1).SetEase(Ease::Linear))
      .AppendCallback(Mark("pass"))
      .SetLoops(-1);
  // Ten seconds make five passes of 2 s.
  Step(60 * 10);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(events.size(), 5u);
  Step(30);
  EXPECT_NEAR(button->transform().localScale().x, 1.05f, 1e-4f);
  Step(30);
  EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-4f);
  EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(SequenceTest, YoyoPlaysBackwardsWithoutCallbacks) {
  auto seq = Tweens::NewSequence();
  seq.Append(FloatTo(&a, 1, 0.5f))
      .InsertCallback(0.25f, Mark("mid"))
      .SetLoops(4, LoopType::Yoyo)
      .OnComplete(Mark("done"));
  // A pass takes 30 frames, so at frame 45 a is halfway back from 1 to 0.
  Step(45);  // a quarter into the backward pass
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  Step(75);
  EXPECT_NEAR(a, 0.0f, 1e-4f);
  // Forward passes 1 and 3 run the callback; the backward ones do not.
  EXPECT_EQ(events, (std::vector<std::string>{"mid@15", "mid@75", "done@120"}));
}

// The sequence without a target outlives its dead child: the other child arrives and "end" fires
// on time. The one targeting the destroyed object stops before its callback.
TEST_F(SequenceTest, DeadChildStopsAloneDeadTargetStopsAll) {
  Object* doomed = Object::Create("doomed");
  Object* kept = Object::Create("kept");
  auto seq = Tweens::NewSequence();
  seq.Append(DOLocalMoveX(doomed->transform(), 100, 1))
      .Join(DOLocalMoveX(kept->transform(), 100, 1))
      .AppendCallback(Mark("end"));
  auto owned = Tweens::NewSequence();
  owned.AppendInterval(1).AppendCallback(Mark("owned")).SetTarget(*doomed);
  Step(10);
  Object::Destroy(doomed);
  Step(60);
  EXPECT_EQ(kept->transform().localPosition().x, 100);
  EXPECT_EQ(events, std::vector<std::string>{"end@60"});
  EXPECT_FALSE(owned.IsActive());
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
  Object* part = Object::Create("part");
  auto seq = Tweens::NewSequence();
  seq.Append(DOScale(part->transform(), 2, 1)).Join(FloatTo(&a, 1, 1)).AppendCallback(Mark("end"));
  Step(30);
  float half = part->transform().localScale().x;
  // Counts the one child tween, not the sequence, which plays on with its other child.
  EXPECT_EQ(Tweens::Kill(part->transform()), 1);
  Step(30);
  EXPECT_EQ(part->transform().localScale().x, half);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"end@60"});
}

TEST_F(SequenceTest, MisuseIsRefusedWithAWarning) {
  LogCapture log;
  auto started = FloatTo(&a, 1, 1);
  Step();
  auto seq = Tweens::NewSequence();
  // Refused in turn: a tween that has already advanced, the sequence itself, and an empty handle.
  // None adds to the duration.
  seq.Append(started).Append(seq).Append(Tween());
  auto child = FloatTo(&b, 1, 1);
  seq.Append(child);
  // Once inside a sequence, a child takes neither loops nor a pause: it still reaches 1 after one
  // second.
  child.SetLoops(3);
  child.Pause();
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Step(60);
  EXPECT_EQ(b, 1.0f);
}
