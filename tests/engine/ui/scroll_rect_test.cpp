// The scroll view: normalised position, value-changed events, dragging with
// clamped and elastic edges, inertia, the wheel, and buttons on its rows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support_ui/UiTest.h"

namespace {
using engine::Object;
using engine::ScrollRect;
using engine::Vec2;

// A 400x400 view over a 400x2000 content that starts with its top at the
// view's top. The default screen is 540x960: one screen pixel is two
// reference pixels.
class ScrollRectTest : public testing_world::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Object* view = Box("View", {0, 0}, {400, 400});
    content = Object::Create("Content", view);
    content->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    content->transform().SetPivot({0.5f, 1});
    content->transform().SetSizeDelta({400, 2000});
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    Step();
  }
  float y() const { return content->transform().anchoredPosition().y; }
  // Presses at the view's centre and moves far enough to start the drag.
  Vec2 BeginDrag() {
    Vec2 start = Screen({0, 0}) + Vec2{0, 20};
    pointer().Press(start);
    pointer().MoveTo(start - Vec2{0, 20});
    return pointer().position();
  }

  Object* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionMapsToTheContentPosition) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  const struct {
    float normalised, y;
  } cases[] = {{0, 1600}, {0.25f, 1200}, {0.5f, 800}, {1, 0}};
  for (auto c : cases) {
    SCOPED_TRACE(c.normalised);
    scroll->SetVerticalNormalizedPosition(c.normalised);
    EXPECT_NEAR(y(), c.y, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, c.normalised, 1e-5f);
  }
  // Horizontally: a content wider than the view, anchored at its left edge.
  content->transform().SetAnchors({0, 1}, {0, 1});
  content->transform().SetPivot({0, 1});
  content->transform().SetSizeDelta({1200, 2000});
  scroll->horizontal = true;
  content->transform().SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content->transform().anchoredPosition().x, -800, 0.01f);
}

TEST_F(ScrollRectTest, ValueChangedRunsOnceInTheFrameOfAChange) {
  std::vector<Vec2> seen;
  scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
  Step();
  EXPECT_TRUE(seen.empty());
  scroll->SetVerticalNormalizedPosition(0.5f);
  Step(2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].y, 0.5f, 1e-5f);
  content->transform().SetSizeDelta({400, 1200});  // a resize moves the normalised position too
  Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[1].y, 0, 1e-5f);
}

TEST_F(ScrollRectTest, DragFollowsThePointerAndClampsAtTheEnds) {
  Vec2 at = BeginDrag();
  pointer().MoveTo(at - Vec2{0, 100}, 4);  // up 100 screen px = 200 reference px
  EXPECT_NEAR(y(), 200, 0.01f);
  pointer().MoveTo(at + Vec2{0, 100}, 4);  // past the top
  EXPECT_NEAR(y(), 0, 0.01f);
  pointer().MoveTo(at - Vec2{0, 2000}, 4);  // past the bottom
  EXPECT_NEAR(y(), 1600, 0.01f);
  pointer().Release();
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesAndSpringsBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Vec2 at = BeginDrag();
  pointer().MoveTo(at + Vec2{0, 100}, 4);  // pulls down 200 reference px past the top
  EXPECT_LT(y(), -20);
  EXPECT_GT(y(), -200);
  pointer().Release();
  world().StepSeconds(1);
  EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndStops) {
  scroll->inertia = true;
  scroll->SetVerticalNormalizedPosition(0.5f);
  Vec2 at = BeginDrag();
  pointer().MoveTo(at - Vec2{0, 60}, 2);
  pointer().Release();
  float released = y();
  EXPECT_GT(scroll->velocity().y, 0);
  Step();
  EXPECT_GT(y(), released);
  world().StepSeconds(5);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  EXPECT_LE(y(), 1600);

  // A touch on a moving list stops it; so does StopMovement.
  scroll->SetVerticalNormalizedPosition(0.5f);
  for (bool byTouch : {true, false}) {
    SCOPED_TRACE(byTouch ? "touch" : "StopMovement");
    scroll->SetVelocity({0, 500});
    Step();
    if (byTouch)
      pointer().Press(Screen({0, 0}));
    else
      scroll->StopMovement();
    float stopped = y();
    Step(3);
    EXPECT_FLOAT_EQ(y(), stopped);
    if (byTouch) pointer().Release();
  }
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivity) {
  scroll->SetVerticalNormalizedPosition(0.5f);
  pointer().Wheel(Screen({0, 0}), -1);  // towards the user: further down the list
  EXPECT_NEAR(y(), 800 + scroll->scrollSensitivity, 0.01f);
  pointer().Wheel(Screen({0, 0}), 2);
  EXPECT_NEAR(y(), 800 - scroll->scrollSensitivity, 0.01f);
  scroll->SetVerticalNormalizedPosition(1);
  pointer().Wheel(Screen({0, 0}), 3);  // clamped at the top
  EXPECT_NEAR(y(), 0, 0.01f);
}

TEST_F(ScrollRectTest, ButtonOnARowClicksOnATapButNotAfterADrag) {
  Object* row = Box("Row", {0, -100}, {300, 150}, content);
  row->transform().SetAnchors({0.5f, 1}, {0.5f, 1});  // 100 below the content's top: at view y 100
  int clicks = 0;
  row->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  pointer().Tap(Screen({0, 100}));
  EXPECT_EQ(clicks, 1);
  pointer().Drag(Screen({0, 100}), Screen({0, 100}) - Vec2{0, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(y(), 0);
}

}  // namespace
