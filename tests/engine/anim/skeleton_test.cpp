/*
 * Checks keyframe animation of object trees: SkeletonAnimation, which builds its parts from JSON,
 * and Animator, which plays states on objects that already exist. The skeleton tests share one
 * small JSON skeleton and a fixture that builds it in a simulated world and records completions
 * with their frame. Time moves by Step at 60 frames to the second, or by hand through Advance, and
 * the tests then read the pose back from the transforms, images and canvas group. Bad input is
 * checked by counting log entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
// The arm's rotation keys stand in reverse order on purpose of the tests below, which expect 0 at
// the start and 90 at the end: the loader has to put them in time order. The arm has a size of its
// own and the body none, so the body falls back to its sprite's 8 by 4.
const char* kSkeleton = R"({
  "parts": [
    {"name": "body", "sprite": "body", "x": 10, "y": 20, "alpha": 0.5},
    {"name": "arm", "parent": "body", "sprite": "arm", "rotation": 30, "width": 40, "height": 10},
    {"name": "ghost", "sprite": "nowhere"}
  ],
  "animations": {
    "wave": {"duration": 1, "tracks": {
      "arm": {"rotation": [[1, 90], [0, 0]]},
      "body": {"alpha": [[0, 0], [0.5, 1]], "position": [[0, 0, 0], [1, 100, 0]]}}},
    "idle": {"loop": true, "tracks": {"body": {"scale": [[0, 1, 1], [2, 2, 2]]}}}
  },
  "autoplay": "idle"
})";

// Answers null for one name, which gives the ghost part a sprite that can't be found.
std::shared_ptr<Sprite> Lookup(const std::string& name) {
  if (name == "nowhere") return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = Texture::Solid(8, 4, 255, 255, 255);
  s->rect = {0, 0, 8, 4};
  return s;
}

class SkeletonTest : public testing_world::WorldTest {
 protected:
  SkeletonAnimation* skeleton = nullptr;
  // One entry for each completion, as name@frame, for instance "wave@60".
  std::vector<std::string> completions;
  void SetUp() override {
    WorldTest::SetUp();
    Build();
  }
  // Makes a new skeleton in the current world and points the fixture at it. A test that opens
  // another world must call this again, or it would go on using the skeleton of the earlier one.
  void Build() {
    skeleton = Object::Create("title")->AddComponent<SkeletonAnimation>();
    skeleton->SetData(SkeletonData::FromJson(kSkeleton, "title.json"), Lookup);
    skeleton->SetCompleteHandler([this](const std::string& n) {
      completions.push_back(n + "@" + std::to_string(Runtime::Get().frameCount()));
    });
  }
  float ArmRotation() const { return skeleton->Part("arm")->transform().localRotationZ(); }
};
}  // namespace

TEST_F(SkeletonTest, PartsAreChildObjectsInTheSetupPose) {
  Object* body = skeleton->object()->Find("body");
  Object* arm = skeleton->object()->Find("body/arm");
  ASSERT_TRUE(body && arm);
  EXPECT_EQ(body->transform().localPosition(), Vec3(10, 20, 0));
  EXPECT_EQ(arm->transform().localRotationZ(), 30);
  EXPECT_EQ(arm->transform().size(), Vec2(40, 10));
  EXPECT_EQ(body->transform().size(), Vec2(8, 4));  // the sprite's own size
  auto* image = body->GetComponent<Image>();
  EXPECT_EQ(image->color().a, 0.5f);
  EXPECT_FALSE(image->raycastTarget());
  // The autoplayed loop runs from the start.
  EXPECT_EQ(skeleton->animationName(), "idle");
}

TEST_F(SkeletonTest, MissingSpriteAndBadInputAreLogged) {
  EXPECT_FALSE(skeleton->Part("ghost")->GetComponent<Image>()->enabled());
  // Capture starts after SetUp has built the skeleton, so whatever the ghost's sprite logged is
  // not in the counts below.
  LogCapture log;
  EXPECT_EQ(SkeletonData::FromJson("{not json", "broken.json"), nullptr);
  EXPECT_EQ(SkeletonData::FromJson(R"({"parts": 3})", "parts.json"), nullptr);
  auto lenient = SkeletonData::FromJson(
      R"({"parts": [{"name": "a", "x": "far"}, {"sprite": "b"}],
          "animations": {"go": {"tracks": {"a": {"rotation": [[0, 1], [2]]}}}}, "autoplay": "stay"})",
      "lenient.json");
  ASSERT_NE(lenient, nullptr);
  EXPECT_EQ(lenient->parts.size(), 1u);
  EXPECT_EQ(lenient->parts[0].position.x, 0);
  EXPECT_EQ(lenient->animations[0].tracks[0].second.rotation.keys.size(), 1u);
  // Of the two rotation keys the one without a value is dropped; the one left is at time 0, and so
  // the duration is 0.
  EXPECT_EQ(lenient->animations[0].duration, 0);  // the time of its last key
  EXPECT_TRUE(lenient->autoplay.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // One warning for each flaw in the lenient file: the x that is no number, the part without a
  // name, the key without a value and the autoplay that names no animation.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_FALSE(skeleton->SetAnimation("dance", false));
  EXPECT_EQ(skeleton->animationName(), "idle");
}

TEST_F(SkeletonTest, AdvanceLoopAndCompletion) {
  struct Case {
    bool loop;
    float timeScale;
    int frames;
    float rotation;
    std::vector<std::string> completions;
  };
  // The arm turns 90 degrees in one second. Looped, 150 frames are 2.5 s, half way through the
  // third round: 45 degrees. At half speed they are 1.25 s of animation, a quarter into the second
  // round: 22.5 degrees, with the first completion at frame 120.
  const Case cases[] = {
      {false, 1, 30, 45, {}},
      {false, 1, 90, 90, {"wave@60"}},  // holds the last frame, completes once
      {true, 1, 150, 45, {"wave@60", "wave@120"}},
      {true, 0.5f, 150, 22.5f, {"wave@120"}},
  };
  for (const Case& c : cases) {
    testing_world::World fresh;  // frame count from 0 again
    // The fixture's list outlives the world of each case, so the last case's completions must go
    // before the next one runs.
    completions.clear();
    Build();
    skeleton->timeScale = c.timeScale;
    ASSERT_TRUE(skeleton->SetAnimation("wave", c.loop));
    // The setup pose has the arm at 30 degrees and the body at alpha 0.5; both must give way to
    // the animation's first keys before a frame has passed.
    EXPECT_EQ(ArmRotation(), 0);  // the first frame shows at once
    EXPECT_EQ(skeleton->Part("body")->GetComponent<Image>()->color().a, 0);
    Step(c.frames);
    EXPECT_NEAR(ArmRotation(), c.rotation, 1e-3f) << c.loop << " " << c.timeScale;
    EXPECT_EQ(completions, c.completions) << c.loop << " " << c.timeScale;
    EXPECT_EQ(skeleton->IsComplete(), !c.loop && c.frames >= 60);
  }
}

TEST_F(SkeletonTest, AdvanceByHandAndAHandlerThatDestroysTheSkeleton) {
  skeleton->SetEnabled(false);  // no Update: only Advance moves it
  skeleton->SetAnimation("wave", false);
  skeleton->Advance(0.25f);
  EXPECT_NEAR(ArmRotation(), 22.5f, 1e-3f);
  skeleton->SetCompleteHandler([](const std::string&) {});
  skeleton->Advance(0);
  EXPECT_NEAR(ArmRotation(), 22.5f, 1e-3f);
  Object* o = skeleton->object();
  // The handler destroys the object while Advance is still running on its component, so Advance
  // must not touch the component once the handler returns. Advancing by 5 s passes the end of the
  // one-second animation and triggers it.
  skeleton->SetCompleteHandler([o](const std::string&) { Object::DestroyImmediate(o); });
  skeleton->Advance(5);
  Step();
  EXPECT_TRUE(Runtime::Get().Roots().empty());
}

TEST(AnimatorTest, StatesPlayOnTheObjectAndItsChildren) {
  testing_world::World world;
  // Track paths are relative to the animator's object: the empty path is the object itself. One
  // track names a child that doesn't exist, and the state must play on the others regardless.
  auto controller = AnimatorController::FromJson(R"({
    "states": {
      "Idle": {"loop": true, "duration": 1, "tracks": {"": {"scale": [[0, 1, 1]]}}},
      "SKORVAT": {"duration": 0.5, "tracks": {
        "": {"scale": [[0, 0, 0], [0.5, 1, 1]]},
        "Letters/S": {"alpha": [[0, 0], [0.5, 1]], "position": [[0, 0, -50], [0.5, 0, 0]]},
        "Letters/Missing": {"alpha": [[0, 1]]}}}
    },
    "default": "Idle"})", "title.json");
  ASSERT_NE(controller, nullptr);
  Object* root = Object::Create("SKORVAT0");
  Object* s = Object::Create("S", Object::Create("Letters", root));
  auto* group = s->AddComponent<CanvasGroup>();
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(controller);
  EXPECT_EQ(animator->currentState(), "Idle");

  animator->Play("SKORVAT");
  EXPECT_EQ(root->transform().localScale().x, 0);
  world.Step(15);
  // 15 frames are 0.25 s, half of the state's 0.5 s, so alpha is half way from 0 to 1.
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_FALSE(animator->IsStateFinished());
  world.Step(15);
  EXPECT_TRUE(animator->IsStateFinished());
  EXPECT_EQ(s->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(root->transform().localScale().x, 1);

  LogCapture log;
  // An unknown state leaves the current one in place and logs a warning.
  animator->Play("Nope");
  EXPECT_EQ(animator->currentState(), "SKORVAT");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // Re-enabling enters the default state again.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
}
