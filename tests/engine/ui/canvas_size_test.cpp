#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "tests/support/World.h"

namespace {
using namespace engine;

class CanvasTest : public testing_world::WorldTest {};

struct SizeCase {
  int w, h;
  float canvasWidth;
};

TEST_F(CanvasTest, IsAlways1920TallAndAsWideAsTheAspectAtScaleOneOverPixelsPerUnit) {
  for (SizeCase c : {SizeCase{1080, 1920, 1080}, SizeCase{1080, 2160, 960}, SizeCase{540, 960, 1080}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    auto* root = Object::Create("GameCanvas");
    root->AddComponent<Canvas>();
    Vec2 size = root->transform().size();
    EXPECT_FLOAT_EQ(size.x, c.canvasWidth);
    EXPECT_FLOAT_EQ(size.y, 1920);
    EXPECT_NEAR(root->transform().localScale().x, 1 / 177.77779f, 1e-7);
    EXPECT_EQ(root->transform().position(), Vec3(0, 0, 0));

    // A point 300 reference pixels right of and 500 above the centre: its
    // world point times 177.77779 gives back the reference pixels.
    auto* child = Object::Create("Point", root);
    child->transform().SetAnchoredPosition({300, 500});
    Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x * 177.77779f, 300, 1e-3);
    EXPECT_NEAR(world.y * 177.77779f, 500, 1e-3);
    // The canvas's top edge is the screen's top row.
    auto* top = Object::Create("Top", root);
    top->transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    Vec2 screen = Camera::WorldToScreen(top->transform().position().xy());
    EXPECT_NEAR(screen.y, 0, 1e-3);
    EXPECT_NEAR(screen.x, c.w / 2.0f, 1e-3);
    Object::DestroyImmediate(root);
  }
}

struct WindowCase {
  int w, h;
  Screen::Area area;  // the canvas area in the window
  float canvasWidth;  // reference pixels; the height follows the area's shape
};

TEST_F(CanvasTest, WindowsBeyond9By21And3By4AreLetterboxedAndTheGameSeesTheCanvasArea) {
  const WindowCase cases[] = {
      {1080, 2520, {0, 0, 1080, 2520}, 880},  // the narrowest shape, no bars, the board frame's width
      {1536, 2048, {0, 0, 1536, 2048}, 1440},              // the widest shape, no bars
      {1080, 2400, {0, 0, 1080, 2400}, 880},
      {1080, 2160, {0, 0, 1080, 2160}, 960},  // wide enough: 1920 tall
      {600, 1800, {0, 200, 600, 1400}, 880},  // too narrow: bars above and below
      {960, 540, {277, 0, 405, 540}, 1440},                // landscape: bars left and right
      {2000, 2000, {250, 0, 1500, 2000}, 1440},
      {1, 5000, {0, 2499, 1, 2}, 960},                     // absurd shapes keep a canvas of one pixel or more
  };
  auto* root = Object::Create("GameCanvas");
  root->AddComponent<Canvas>();
  auto* corner = Object::Create("Corner", root);
  corner->transform().SetAnchors({1, 0}, {1, 0});
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    EXPECT_EQ(Screen::windowWidth(), c.w);
    EXPECT_EQ(Screen::windowHeight(), c.h);
    EXPECT_EQ(Screen::CanvasArea(), c.area);
    EXPECT_EQ(Screen::width(), c.area.width);
    EXPECT_EQ(Screen::height(), c.area.height);
    EXPECT_NEAR(root->transform().size().x, c.canvasWidth, 0.5f);
    EXPECT_NEAR(root->transform().size().y, std::max(1920.0f, c.canvasWidth * c.area.height / c.area.width), 2);
    // The canvas's lower-right corner is the canvas area's, and a window
    // point maps back onto the same canvas point.
    Vec2 s = Camera::WorldToScreen(corner->transform().position().xy());
    EXPECT_NEAR(s.x, c.area.width, 1e-2);
    EXPECT_NEAR(s.y, c.area.height, 1e-2);
    Vec2 window{static_cast<float>(c.area.x + c.area.width), static_cast<float>(c.area.y + c.area.height)};
    Vec2 world = Camera::ScreenToWorld(Screen::WindowToCanvas(window));
    EXPECT_NEAR(world.x, corner->transform().position().x, 1e-3);
    EXPECT_NEAR(world.y, corner->transform().position().y, 1e-3);
  }
}

TEST_F(CanvasTest, FollowsTheScreenWhenItsSizeChanges) {
  auto* root = Object::Create("Canvas");
  root->AddComponent<Canvas>();
  auto* corner = Object::Create("Corner", root);
  corner->transform().SetAnchors({1, 0}, {1, 0});
  Screen::SetSize(1080, 2160);
  EXPECT_FLOAT_EQ(root->transform().size().x, 960);
  Vec2 s = Camera::WorldToScreen(corner->transform().position().xy());
  EXPECT_NEAR(s.x, 1080, 1e-2);
  EXPECT_NEAR(s.y, 2160, 1e-2);
}

TEST_F(CanvasTest, ScreenWorldAndLocalConversionsRoundTrip) {
  Screen::SetSize(540, 960);
  EXPECT_NEAR(Camera::WorldWidth(), 6.075f, 1e-5);
  Vec2 centre = Camera::ScreenToWorld({270, 480});
  EXPECT_NEAR(centre.x, 0, 1e-6);
  EXPECT_NEAR(centre.y, 0, 1e-6);
  Vec2 topLeft = Camera::ScreenToWorld({0, 0});
  EXPECT_NEAR(topLeft.x, -6.075f / 2, 1e-5);
  EXPECT_NEAR(topLeft.y, 5.4f, 1e-5);

  auto* root = Object::Create("Canvas");
  root->AddComponent<Canvas>();
  auto* panel = Object::Create("Panel", root);
  panel->transform().SetAnchoredPosition({100, -200});
  panel->transform().SetLocalScale({2, 2, 1});
  Vec2 local;
  // Screen pixels are half the reference pixels at 540x960.
  ASSERT_TRUE(Camera::ScreenToLocal(panel->transform(), {270 + 50 + 10, 480 + 100 - 20}, local));
  EXPECT_NEAR(local.x, 10, 1e-3);   // 20 reference px right of the panel, halved by its scale
  EXPECT_NEAR(local.y, 20, 1e-3);

  panel->transform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(Camera::ScreenToLocal(panel->transform(), {0, 0}, local));
}

TEST_F(CanvasTest, RootCanvasesDrawBySortingOrderThenSceneOrder) {
  auto make = [](const char* name, int order) {
    auto* o = Object::Create(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  };
  auto* a = make("A", 5);
  auto* b = make("B", 0);
  auto* c = make("C", 5);
  auto* nested = Object::Create("Nested", b);
  nested->AddComponent<Canvas>()->sortingOrder = 100;  // part of B, not a root canvas
  auto* hidden = make("Hidden", -1);
  hidden->SetActive(false);

  auto order = Canvas::RootCanvasesInDrawOrder();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0]->object(), b);
  EXPECT_EQ(order[1]->object(), a);
  EXPECT_EQ(order[2]->object(), c);
  EXPECT_EQ(Canvas::RootCanvasOf(nested), b->GetComponent<Canvas>());
  // The nested canvas keeps the rect its parent gives it.
  EXPECT_EQ(nested->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(CanvasTest, BadScreenSizesAreIgnored) {
  Screen::SetSize(1080, 1920);
  Screen::SetSize(0, 100);
  Screen::SetSize(100, -5);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
}

}  // namespace
