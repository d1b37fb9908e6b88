// The backends take a draw list as it is: this program links the render
// library alone, without the UI that builds lists from the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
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

// The offscreen backend takes cheaper paths for textured quads; each must
// leave the pixels SDL's own drawing of the same list as triangles leaves.
#include <SDL.h>

#include <cmath>

namespace {
using namespace engine;

// 16 x 16: red rising to the right, green rising downwards, the last column see-through.
std::shared_ptr<Texture> Gradient() {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &px[(y * 16 + x) * 4];
      p[0] = static_cast<uint8_t>(x * 16), p[1] = static_cast<uint8_t>(y * 16), p[2] = 128;
      p[3] = x == 15 ? 0 : 255;
    }
  return std::make_shared<Texture>(16, 16, std::move(px), "gradient");
}

// What SDL's software renderer makes of the list drawn as triangles alone.
std::vector<uint32_t> ReferencePixels(const DrawList& list) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, list.screenWidth, list.screenHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const DrawCommand& cmd : list.commands) {
    SDL_Texture* tex = nullptr;
    if (cmd.texture) {
      const Texture& t = *cmd.texture;
      tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
      SDL_UpdateTexture(tex, nullptr, t.rgba().data(), t.width() * 4);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    std::vector<SDL_Vertex> v;
    for (const ScreenVertex& s : cmd.vertices) {
      auto b = [](float f) { return static_cast<Uint8>(std::lround(f * 255)); };
      v.push_back({{std::round(s.position.x), std::round(s.position.y)},
                   {b(s.color.r), b(s.color.g), b(s.color.b), b(s.color.a)},
                   {s.uv.x, s.uv.y}});
    }
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), cmd.indices.data(),
                       static_cast<int>(cmd.indices.size()));
    if (tex) SDL_DestroyTexture(tex);
  }
  SDL_RenderFlush(r);
  std::vector<uint32_t> out(static_cast<size_t>(list.screenWidth) * static_cast<size_t>(list.screenHeight));
  for (int y = 0; y < list.screenHeight; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * list.screenWidth],
                static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                static_cast<size_t>(list.screenWidth) * 4);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return out;
}

// A quad of the texture's (u0, v0)-(u1, v1) turned by `degrees` about its centre.
DrawCommand TexturedQuad(Vec2 centre, Vec2 size, float degrees, Color c, std::shared_ptr<Texture> tex,
                         Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
  float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
  auto at = [&](float x, float y) { return Vec2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
  float hx = size.x / 2, hy = size.y / 2;
  DrawCommand cmd;
  cmd.vertices = {{at(-hx, -hy), c, {uv0.x, uv0.y}}, {at(hx, -hy), c, {uv1.x, uv0.y}},
                  {at(hx, hy), c, {uv1.x, uv1.y}},   {at(-hx, hy), c, {uv0.x, uv1.y}}};
  cmd.indices = {0, 1, 2, 0, 2, 3};
  cmd.texture = std::move(tex);
  return cmd;
}

// How many offscreen pixels differ from the triangles' (ReferencePixels) by
// more than 2 in a channel (SDL's own blits round the see-through column's
// blend by up to 2), and the largest difference.
struct Difference {
  int changed = 0, worst = 0;
};
Difference Compare(const DrawList& list, OffscreenBackend& offscreen) {
  const std::vector<uint32_t> want = ReferencePixels(list);
  Difference out;
  for (int y = 0; y < list.screenHeight; ++y)
    for (int x = 0; x < list.screenWidth; ++x) {
      const uint32_t w = want[static_cast<size_t>(y) * list.screenWidth + x];
      const Pixel got = offscreen.PixelAt(x, y);
      const int d = std::max({std::abs(got.r - static_cast<int>((w >> 16) & 255)),
                              std::abs(got.g - static_cast<int>((w >> 8) & 255)),
                              std::abs(got.b - static_cast<int>(w & 255))});
      out.worst = std::max(out.worst, d);
      if (d > 2) ++out.changed;
    }
  return out;
}

struct QuadCase {
  const char* name;
  Vec2 size;
  float degrees;
  Color color;
  Vec2 uv0, uv1;
  Vec2 nudge = {0, 0};  // added to the quads' centres
};

class CheapQuadPaths : public testing::TestWithParam<QuadCase> {};

TEST_P(CheapQuadPaths, DrawWhatTheTrianglesDraw) {
  const QuadCase& c = GetParam();
  auto tex = Gradient();
  DrawList list;
  list.screenWidth = 120;
  list.screenHeight = 100;
  list.commands.push_back(Quad(0, 0, 120, 100, {0.2f, 0.3f, 0.4f, 1}));
  list.commands.push_back(TexturedQuad(Vec2{60, 50} + c.nudge, c.size, c.degrees, c.color, tex, c.uv0, c.uv1));
  // The same copy again.
  list.commands.push_back(TexturedQuad(Vec2{30, 30} + c.nudge, c.size, c.degrees, c.color, tex, c.uv0, c.uv1));
  OffscreenBackend offscreen(list.screenWidth, list.screenHeight);
  for (int frame = 0; frame < 2; ++frame) offscreen.Draw(list);  // the second frame draws from the copies
  const Difference d = Compare(list, offscreen);
  EXPECT_EQ(d.changed, 0) << "worst difference " << d.worst;
}
INSTANTIATE_TEST_SUITE_P(
    Quads, CheapQuadPaths,
    testing::Values(QuadCase{"one_to_one", {16, 16}, 0, Color::White(), {0, 0}, {1, 1}},
                    QuadCase{"scaled_up", {50, 40}, 0, Color::White(), {0, 0}, {1, 1}},
                    QuadCase{"scaled_down", {10, 7}, 0, Color::White(), {0, 0}, {1, 1}},
                    QuadCase{"tinted_half_transparent", {50, 40}, 0, {1, 0.5f, 0.25f, 0.5f}, {0, 0}, {1, 1}},
                    QuadCase{"opaque_part_of_a_sheet", {40, 40}, 0, Color::White(), {0.25f, 0.25f}, {0.75f, 0.75f}},
                    QuadCase{"mirrored_keeps_triangles", {40, 40}, 0, Color::White(), {1, 0}, {0, 1}},
                    // Turned: drawn from a copy of its triangles.
                    QuadCase{"turned", {50, 40}, 3, Color::White(), {0, 0}, {1, 1}},
                    QuadCase{"turned_a_little_off_the_pixel", {50, 40}, 0.4f, Color::White(), {0, 0}, {1, 1}, {0.3f, 0.6f}},
                    QuadCase{"turned_back", {60, 30}, -1.7f, Color::White(), {0, 0}, {1, 1}, {0.5f, 0.25f}},
                    QuadCase{"turned_far", {30, 20}, 38, Color::White(), {0, 0}, {1, 1}, {0.8f, 0.1f}},
                    QuadCase{"turned_tinted_half_transparent", {50, 40}, 5, {1, 0.5f, 0.25f, 0.5f}, {0, 0}, {1, 1}},
                    QuadCase{"turned_part_of_a_sheet", {40, 40}, -2.2f, Color::White(), {0.25f, 0.25f}, {0.75f, 0.75f},
                             {0.4f, 0.9f}},
                    QuadCase{"turned_small", {11, 8}, 24, Color::White(), {0, 0}, {1, 1}, {0.7f, 0.3f}}),
    [](const testing::TestParamInfo<QuadCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A canopy-sized sprite swaying by small angles about a point above it, frame
// after frame, as the background's trees do: every frame draws what the
// triangles draw, whether its copy is new or was made frames ago.
TEST(TurnedCopies, ASwayDrawsWhatTheTrianglesDrawAtEveryAngle) {
  std::vector<uint8_t> px(64 * 48 * 4);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &px[(y * 64 + x) * 4];
      p[0] = static_cast<uint8_t>(40 + x * 3), p[1] = static_cast<uint8_t>(200 - y * 4), p[2] = 60;
      p[3] = (x + y) % 11 == 0 ? 0 : 255;  // see-through streaks
    }
  auto tex = std::make_shared<Texture>(64, 48, std::move(px), "canopy");
  OffscreenBackend offscreen(360, 260);
  for (int frame = 0; frame < 90; ++frame) {
    const float degrees = 1.6f * std::sin(static_cast<float>(frame) * 0.21f);
    const float a = degrees * 3.14159265f / 180;
    const Vec2 pivot{180.3f, 20.6f};
    const Vec2 centre{pivot.x - 110 * std::sin(a), pivot.y + 110 * std::cos(a)};
    DrawList list;
    list.screenWidth = 360;
    list.screenHeight = 260;
    list.commands.push_back(Quad(0, 0, 360, 260, {0.1f, 0.1f, 0.2f, 1}));
    list.commands.push_back(TexturedQuad(centre, {300, 210}, degrees, Color::White(), tex));
    offscreen.Draw(list);
    const Difference d = Compare(list, offscreen);
    EXPECT_EQ(d.changed, 0) << "frame " << frame << ", " << degrees << " degrees; worst " << d.worst;
  }
}

}  // namespace
