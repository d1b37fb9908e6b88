/*
 * Checks single tweens: when they first advance, how they ease, loop, pause and end, and what
 * happens to them when their target or the whole manager goes away. The tests create a tween, move
 * frames on with Step and compare the driven value with one worked out from the frame count at 60
 * frames a second. Callbacks append "name@frame" to events, which shows both whether and when they
 * ran. Tweens::ActiveCount tells whether finished or dropped tweens have left the manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
class TweenTest : public testing_world::WorldTest {
 protected:
  float value = 0;
  std::vector<std::string> events;

  // Sets no ease, so a test that wants a value proportional to time has to add Ease::Linear. The
  // lambdas reach value through the fixture, which must outlive the tween.
  Tween ValueTo(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // The frame is read when the callback fires, so the stamp shows the moment of the call.
  std::function<void()> Mark(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(Runtime::Get().frameCount())); };
  }
};

// Makes a tween from its own Update on the first frame.
struct MakesTweenInUpdate : Behaviour {
  std::function<void()> make;
  void Update() override {
    // Empties make before calling it, so later frames create no second tween.
    if (make) std::exchange(make, nullptr)();
  }
};
}  // namespace

// Both tweens need 30 advances. The first gets them in steps 1 to 30; the one made during step 2
// gets them in steps 3 to 32.
TEST_F(TweenTest, FirstAdvanceIsTheStepAfterCreation) {
  // Made between steps: advances in step 1 and ends in step 30.
  ValueTo(1, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("between"));
  EXPECT_EQ(value, 0);
  // Made in step 2's Update: step 2 leaves it alone, it ends in step 32.
  float other = 0;
  auto* maker = Object::Create("maker")->AddComponent<MakesTweenInUpdate>();
  Step();  // Start (and the first Update) come in the step after the component was added
  // Set only after the first step, so that step's Update finds make empty and the tween is created
  // in step 2.
  maker->make = [&] {
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f).OnComplete(Mark("inside"));
  };
  Step();
  // Two advances out of 30 for the outer tween, while the one created in this same step has not
  // moved.
  EXPECT_FLOAT_EQ(value, 2.0f / 30);
  EXPECT_EQ(other, 0);
  Step(27);
  EXPECT_TRUE(events.empty());
  Step();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"between@30"});
  Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"between@30", "inside@32"}));
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadWhenItStarts) {
  value = 3;
  auto t = ValueTo(1, 1).SetDelay(0.5f);
  Step(10);
  value = 5;  // changed during the delay: the tween starts from here
  Step(50);   // 0.5 s into the tween
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the value is 5 - 4 * 0.75 = 2. Starting from
  // the 3 held at creation would give 1.5.
  EXPECT_NEAR(value, 5 + (1 - 5) * 0.75f, 1e-4f);
  EXPECT_TRUE(t.IsPlaying());
}

// Killing at frame 30 of 60 leaves the value at 0.5 without a callback; killing with completion
// jumps to 1 and runs it once. The 60 further steps prove that a killed tween writes nothing more.
TEST_F(TweenTest, KillStopsWhereItIsOrFinishes) {
  struct Case {
    bool complete;
    float expected;
    size_t completions;
  };
  for (const Case& c : {Case{false, 0.5f, 0}, Case{true, 1.0f, 1}}) {
    value = 0;
    events.clear();
    auto t = ValueTo(1, 1).SetEase(Ease::Linear).OnComplete(Mark("done"));
    Step(30);
    t.Kill(c.complete);
    EXPECT_NEAR(value, c.expected, 1e-4f) << c.complete;
    EXPECT_FALSE(t.IsActive());
    Step(60);
    EXPECT_NEAR(value, c.expected, 1e-4f) << c.complete;
    EXPECT_EQ(events.size(), c.completions) << c.complete;
  }
}

TEST_F(TweenTest, KillByTargetAndCompleteOfAnEndlessLoop) {
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  auto ta = DOScale(a->transform(), 2, 1).OnComplete(Mark("a"));
  DOLocalMoveX(a->transform(), 100, 1);
  auto tb = DOScale(b->transform(), 2, 1);
  Step(30);
  // The count covers the scale and the move, two tweens on one transform. Completing puts both at
  // their end values and fires the callback on the current frame; the tween on b keeps playing.
  EXPECT_EQ(Tweens::Kill(a->transform(), true), 2);
  EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(a->transform().localPosition().x, 100);
  EXPECT_EQ(events, std::vector<std::string>{"a@30"});
  EXPECT_TRUE(tb.IsPlaying());

  // An endless loop completes at the end of the loop it is in.
  auto loop = ValueTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Mark("loop"));
  Step(40);  // 0.25 s into the second loop
  // Without a last pass to run to, completing takes the end value of the current pass, ends the
  // tween and fires its callback at frame 30 + 40 = 70.
  loop.Complete();
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(loop.IsActive());
  EXPECT_EQ(events.back(), "loop@70");
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
  LogCapture log;
  Object* o = Object::Create("o");
  DOScale(o->transform(), 3, 1).OnComplete(Mark("scale"));
  // A generic tween given the object as its target dies the same way.
  ValueTo(1, 1).SetTarget(*o).OnComplete(Mark("value"));
  Step(10);
  float frozen = value;
  Object::Destroy(o);  // freed at the end of the next step
  Step(100);
  EXPECT_TRUE(events.empty());
  // With the default ease, step 11 of 60 moves the value by about 0.028 and two steps would move
  // it by about 0.054, so the tolerance admits one further step but not two.
  EXPECT_NEAR(value, frozen, 0.05f);  // at most the destroying step moved it
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, EndlessRestartAndYoyoLoops) {
  struct Case {
    LoopType type;
    std::vector<float> everyHalfLoop;  // value after each further 0.25 s
  };
  // Samples fall in the middle and at the end of 30-frame passes. At a pass end Restart already
  // reads the start value 0, while Yoyo reads 1 after a forward pass and 0 after a backward one.
  const Case cases[] = {
      {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f}},
      {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    value = 0;
    auto t = ValueTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, c.type);
    // Start well into the run: loops keep their shape after many passes.
    Step(600);
    for (size_t i = 0; i < c.everyHalfLoop.size(); ++i) {
      Step(15);
      EXPECT_NEAR(value, c.everyHalfLoop[i], 1e-3f) << static_cast<int>(c.type) << " step " << i;
    }
    EXPECT_TRUE(t.IsPlaying());
    // An endless tween would otherwise go on writing value alongside the next case's tween.
    t.Kill();
  }
}

// Three passes go 0 to 1, back to 0, and to 1 again. The callback runs once, at the end of the
// last pass, not after each one.
TEST_F(TweenTest, FiniteYoyoEndsWhereTheLastPassEnds) {
  auto t = ValueTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete(Mark("done"));
  Step(30);
  EXPECT_FLOAT_EQ(value, 1);
  Step(30);
  EXPECT_NEAR(value, 0, 1e-4f);
  Step(30);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"done@90"});
}

// Paused frames do not count: 15 before and 15 after the pause make up the 30 the tween needs.
// With auto-kill off, it is complete yet still active and counted, until Kill removes it.
TEST_F(TweenTest, PauseHoldsAndAutoKillOffKeepsTheTween) {
  auto t = ValueTo(1, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
  Step(15);
  t.Pause();
  Step(60);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Step(15);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  t.Kill();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The throwing tween ends at frame 6 with its end value already written. The other needs 12
// frames, so it reaches 1 only if the exception does not stop later updates.
TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOthersRunOn) {
  LogCapture log;
  ValueTo(1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  float other = 0;
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.2f);
  Step(12);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "boom"), 1);
}

// Angles are not wrapped and no shortest way is taken: 720 passes 360 halfway and still reads 720
// at the end, and -180 turns the other way from 180.
TEST_F(TweenTest, RotationInterpolatesTheNumber) {
  struct Case {
    float end;
    float halfway;  // Linear
  };
  for (const Case& c : {Case{180, 90}, Case{-180, -90}, Case{720, 360}}) {
    Object* o = Object::Create("r");
    DOLocalRotateZ(o->transform(), c.end, 1).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(o->transform().localRotationZ(), c.halfway, 1e-3f) << c.end;
    Step(30);
    EXPECT_EQ(o->transform().localRotationZ(), c.end);
  }
  // World degrees: under a parent turned by 90, a world 270 is a local 180.
  Object* parent = Object::Create("p");
  parent->transform().SetLocalRotationZ(90);
  Object* child = Object::Create("c", parent);
  DORotateZ(child->transform(), 270, 0.5f);
  Step(30);
  EXPECT_NEAR(child->transform().localRotationZ(), 180, 1e-3f);
}

TEST_F(TweenTest, TransformShortcutsDriveTheirOwnProperty) {
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<bool(const Transform&)> done;
  };
  const Case cases[] = {
      {"DOMove", [](Transform& t) { return DOMove(t, {10, 20, 0}, 0.5f); },
       [](const Transform& t) { return t.position() == Vec3(10, 20, 0); }},
      {"DOLocalMove", [](Transform& t) { return DOLocalMove(t, {3, 4, 0}, 0.5f); },
       [](const Transform& t) { return t.localPosition() == Vec3(3, 4, 0); }},
      {"DOLocalMoveY", [](Transform& t) { return DOLocalMoveY(t, 7, 0.5f); },
       [](const Transform& t) { return t.localPosition() == Vec3(1, 7, 0); }},
      {"DOAnchorPosX", [](Transform& t) { return DOAnchorPosX(t, 9, 0.5f); },
       [](const Transform& t) { return t.anchoredPosition() == Vec2(9, 1); }},
      {"DOAnchorPos", [](Transform& t) { return DOAnchorPos(t, {5, 6}, 0.5f); },
       [](const Transform& t) { return t.anchoredPosition() == Vec2(5, 6); }},
      {"DOScale", [](Transform& t) { return DOScale(t, 0.5f, 0.5f); },
       [](const Transform& t) { return t.localScale() == Vec3(0.5f, 0.5f, 0.5f); }},
      {"DOScaleVec", [](Transform& t) { return DOScale(t, Vec3{1.1f, 1.09f, 1}, 0.5f); },
       [](const Transform& t) { return t.localScale() == Vec3(1.1f, 1.09f, 1); }},
      {"DOSizeDelta", [](Transform& t) { return DOSizeDelta(t, {114, 134}, 0.5f); },
       [](const Transform& t) { return t.sizeDelta() == Vec2(114, 134); }},
  };
  // The parent's offset and scale make world and local positions differ: world (10, 20) is local
  // (-45, 10) here, so DOMove can't pass by writing the local position.
  Object* parent = Object::Create("parent");
  parent->transform().SetLocalPosition({100, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  for (const Case& c : cases) {
    Object* o = Object::Create(c.name, parent);
    // Starting at 1 on both axes shows that the single-axis shortcuts leave the other axis alone,
    // as in (1, 7, 0) for DOLocalMoveY.
    o->transform().SetLocalPosition({1, 1, 0});
    // The returned handle is dropped; the tween runs to its end without one.
    c.make(o->transform());
    Step(30);
    EXPECT_TRUE(c.done(o->transform())) << c.name;
  }
}

// Both tweens write the same position, but each just its own axis: x has to stay at 10 through the
// 30 frames in which only y still moves.
TEST_F(TweenTest, XAndYTweensRunSideBySide) {
  Object* o = Object::Create("o");
  DOLocalMoveX(o->transform(), 10, 0.5f);
  DOLocalMoveY(o->transform(), -10, 1);
  Step(60);
  EXPECT_EQ(o->transform().localPosition(), Vec3(10, -10, 0));
}

// The reset drops the tween without finishing it: no end value and no callback, even after 90
// frames, longer than its 60.
TEST_F(TweenTest, StaticResetDropsEveryTween) {
  ValueTo(1, 1).OnComplete(Mark("dropped"));
  StaticResets::ResetAll();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Step(90);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(events.empty());
  // The manager hooks itself in again on the next use.
  ValueTo(1, 0.5f);
  Step(30);
  EXPECT_EQ(value, 1.0f);
}
