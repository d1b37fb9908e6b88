// The backends take a draw list as it is: this program links the render
// library alone, without the UI that builds lists from the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/null/NullBackend.h"
#include "engine/render/offscreen/OffscreenBackend.h"

namespace {
using namespace engine;

// An axis-aligned quad from (x0, y0) to (x1, y1) in screen pixels.
DrawCommand Quad(float x0, float y0, float x1, float y1, Color c, std::shared_ptr<Texture> tex = nullptr) {
  DrawCommand cmd;
  cmd.vertices = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
  cmd.indices = {0, 1, 2, 0, 2, 3};
  cmd.texture = std::move(tex);
  return cmd;
}

DrawCommand Clipped(DrawCommand cmd, ClipRect clip) {
  cmd.clipped = true;
  cmd.clip = clip;
  return cmd;
}

DrawList SampleList() {
  DrawList list;
  list.screenWidth = 100;
  list.screenHeight = 80;
  auto& c = list.commands;
  c.push_back(Quad(0, 0, 100, 80, {0, 0, 1, 1}));                                   // 0: blue ground
  c.push_back(Quad(10, 10, 40, 40, Color::White(), Texture::Solid(2, 2, 255, 0, 0)));  // 1: red texture
  c.push_back(Clipped(Quad(50, 10, 95, 40, {0, 1, 0, 1}), {60, 0, 20, 80}));         // 2: green, clipped to x 60..80
  c.push_back(Clipped(Quad(0, 0, 100, 80, {1, 1, 0, 1}), {30, 30, 0, 10}));          // 3: clipped to nothing
  DrawCommand empty = Quad(0, 0, 100, 80, {1, 0, 1, 1});
  empty.indices.clear();
  c.push_back(empty);                                                                // 4: no triangles
  c.push_back(Quad(10, 50, 90, 70, {1, 1, 1, 0.5f}));                               // 5: half white over blue
  c.push_back(Quad(20, 60, 30, 65, {1, 0, 0, 1}));                                  // 6: red on top of it
  return list;
}

TEST(RenderBackends, NullAndOffscreenSeeTheSameCommandsInOrderAndThePixelsAreWhereTheListPutsThem) {
  const DrawList list = SampleList();
  NullBackend null;
  OffscreenBackend offscreen(list.screenWidth, list.screenHeight);
  ASSERT_TRUE(offscreen.ok());
  null.Draw(list);
  offscreen.Draw(list);
  EXPECT_EQ(null.drawnCommands(), (std::vector<size_t>{0, 1, 2, 5, 6}));
  EXPECT_EQ(offscreen.drawnCommands(), null.drawnCommands());

  struct Probe {
    int x, y;
    Pixel want;
  };
  const Probe probes[] = {
      {5, 5, {0, 0, 255, 255}},       // ground
      {25, 25, {255, 0, 0, 255}},     // textured quad
      {70, 25, {0, 255, 0, 255}},     // inside the clip
      {55, 25, {0, 0, 255, 255}},     // the clipped quad left of its clip
      {88, 25, {0, 0, 255, 255}},     // and right of it
      {50, 55, {128, 128, 255, 255}}, // half white blended over blue
      {25, 62, {255, 0, 0, 255}},     // a later command on top
      {99, 79, {0, 0, 255, 255}},     // the last pixel
  };
  for (const Probe& p : probes) {
    Pixel got = offscreen.PixelAt(p.x, p.y);
    EXPECT_LE(std::abs(got.r - p.want.r), 2) << p.x << "," << p.y;
    EXPECT_LE(std::abs(got.g - p.want.g), 2) << p.x << "," << p.y;
    EXPECT_LE(std::abs(got.b - p.want.b), 2) << p.x << "," << p.y;
  }
  EXPECT_EQ(offscreen.PixelAt(100, 0), Pixel{});  // outside: black, transparent
}

TEST(RenderBackends, OffscreenThatSkipsFramesDrawsTheLastListForTheScreenshot) {
  OffscreenBackend offscreen(100, 80);
  offscreen.SetRasteriseEveryFrame(false);
  const DrawList list = SampleList();
  EXPECT_FALSE(offscreen.SaveScreenshot(list, "/nonexistent/never.png"));  // nothing given yet
  offscreen.Draw(list);
  EXPECT_EQ(offscreen.PixelAt(25, 25), Pixel{});
  const std::string path = testing::TempDir() + "render_backends_late.png";
  ASSERT_TRUE(offscreen.SaveScreenshot(list, path));
  EXPECT_EQ(offscreen.PixelAt(25, 25), (Pixel{255, 0, 0, 255}));
  std::remove(path.c_str());
}

}  // namespace
