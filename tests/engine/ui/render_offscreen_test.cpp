#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/RunLoop.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateLabel.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/World.h"

namespace {
using namespace engine;

constexpr const char* kBlock = "\xE2\x96\x88";  // U+2588 FULL BLOCK: a glyph that fills its box

Object* Rect(Object* parent, const char* name, Vec2 pos, Vec2 size) {
  auto* o = Object::Create(name, parent);
  o->transform().SetAnchoredPosition(pos);
  o->transform().SetSizeDelta(size);
  return o;
}

Image* Solid(Object* parent, const char* name, Vec2 pos, Vec2 size, Color c) {
  auto* img = Rect(parent, name, pos, size)->AddComponent<Image>();
  img->SetColor(c);
  return img;
}

// Screen pixel under a local point of an object.
Vec2 ScreenOf(const Object* o, Vec2 local) { return Camera::WorldToScreen(o->transform().TransformPoint(local)); }

// A 12 x 12 sprite: a 4-pixel green border around a yellow middle.
std::shared_ptr<Sprite> FramedSprite() {
  std::vector<uint8_t> px(12 * 12 * 4);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool edge = x < 4 || x >= 8 || y < 4 || y >= 8;
      uint8_t* p = &px[(y * 12 + x) * 4];
      p[0] = edge ? 0 : 255, p[1] = 255, p[2] = 0, p[3] = 255;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(12, 12, std::move(px), "frame");
  s->rect = {0, 0, 12, 12};
  for (float& b : s->border) b = 4;
  s->pixelsPerUnit = 25;  // the border is 16 reference pixels, 8 screen pixels at 540 x 960
  return s;
}

class RenderTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    renderer = std::make_unique<OffscreenRenderer>(540, 960);
    ASSERT_TRUE(renderer->ok());
    renderer->Attach();
    canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* bg = Solid(canvas, "Bg", {}, {}, {0, 0, 0.2f, 1});
    bg->transform().SetAnchors({0, 0}, {1, 1});
  }
  void TearDown() override {
    renderer.reset();
    WorldTest::TearDown();
  }
  Pixel At(Vec2 screen) const { return renderer->PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
  void Save(const std::string& name) {
    auto path = world().dir() / name;
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    if (const char* keep = std::getenv("SKORVAT_TEST_PNG_DIR"))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  std::unique_ptr<OffscreenRenderer> renderer;
  Object* canvas = nullptr;
};

MATCHER_P4(IsRgb, r, g, b, tolerance, "") {
  return std::abs(arg.r - r) <= tolerance && std::abs(arg.g - g) <= tolerance && std::abs(arg.b - b) <= tolerance;
}

TEST_F(RenderTest, SceneRendersImagesTextGroupsAndMasksWithTheExpectedColours) {
  // A sprite image, and the grey material on a copy of it.
  auto red = std::make_shared<Sprite>();
  red->texture = Texture::Solid(4, 4, 255, 0, 0);
  red->rect = {0, 0, 4, 4};
  auto* image = Solid(canvas, "Red", {-300, 700}, {200, 200}, Color::White());
  image->SetSprite(red);
  auto* grey = Solid(canvas, "Grey", {-50, 700}, {200, 200}, Color::White());
  grey->SetSprite(red);
  grey->SetMaterial(Material::GreyMaterial());

  // The framed sprite sliced and, for contrast, stretched.
  auto framed = FramedSprite();
  auto* sliced = Solid(canvas, "Sliced", {250, 700}, {400, 200}, Color::White());
  sliced->SetSprite(framed);
  sliced->SetType(Image::Type::Sliced);
  auto* stretched = Solid(canvas, "Stretched", {250, 450}, {400, 200}, Color::White());
  stretched->SetSprite(framed);

  // Text: a white block and a red one from a colour tag, with a blue outline.
  auto* label = Rect(canvas, "Label", {-200, 200}, {600, 200})->AddComponent<Text>();
  label->SetFontSize(120);
  label->SetText(std::string("<color=#FF0000>") + kBlock + "</color>  " + kBlock);
  label->SetOutline(true);
  label->SetOutlineColor({0, 0, 1, 1});
  label->SetOutlineDistance({8, 8});

  auto* words_label = Rect(canvas, "Words", {0, -600}, {1000, 200})->AddComponent<Text>();
  words_label->SetFontSize(100);
  words_label->SetAlignment(TextAnchor::MiddleCenter);
  words_label->SetText("Skorvat \xE4\xB8\xAD\xE6\x96\x87");  // two CJK characters

  // Half-transparent white under a canvas group of alpha 0.5: a quarter of white over the background.
  auto* group = Rect(canvas, "Group", {-300, -200}, {200, 200});
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Solid(group, "White", {}, {200, 200}, {1, 1, 1, 0.5f});

  // A mask 200 wide over a red bar 600 wide; the mask's own graphic hidden.
  auto* maskObj = Rect(canvas, "Mask", {200, -200}, {200, 200});
  maskObj->AddComponent<Image>()->SetColor({0, 1, 0, 1});
  maskObj->AddComponent<Mask>()->showMaskGraphic = false;
  Solid(maskObj, "Bar", {}, {600, 100}, {1, 0, 0, 1});

  Step();
  Save("render_scene.png");

  EXPECT_THAT(At(ScreenOf(image->object(), {0, 0})), IsRgb(255, 0, 0, 2));
  EXPECT_THAT(At(ScreenOf(grey->object(), {0, 0})), IsRgb(76, 76, 76, 2));
  EXPECT_THAT(At(ScreenOf(canvas, {0, -800})), IsRgb(0, 0, 51, 2));  // background

  // Sliced: the border stays 8 screen pixels wide; stretched, it widens with the rect.
  Vec2 slicedLeft = ScreenOf(sliced->object(), {-200, 0});
  EXPECT_THAT(At(slicedLeft + Vec2(4, 0)), IsRgb(0, 255, 0, 2));
  EXPECT_THAT(At(slicedLeft + Vec2(20, 0)), IsRgb(255, 255, 0, 2));
  Vec2 stretchedLeft = ScreenOf(stretched->object(), {-200, 0});
  EXPECT_THAT(At(stretchedLeft + Vec2(20, 0)), IsRgb(0, 255, 0, 2));
  EXPECT_THAT(At(ScreenOf(sliced->object(), {0, 0})), IsRgb(255, 255, 0, 2));

  // Glyphs: the middle of each block quad, and the outline just outside the white one.
  TextGeometry g = label->BuildGeometry();
  ASSERT_EQ(g.quadCount(), 2);
  auto middle = [&](int q) { return (g.vertices[q * 4].position + g.vertices[q * 4 + 2].position) * 0.5f; };
  EXPECT_THAT(At(ScreenOf(label->object(), middle(0))), IsRgb(255, 0, 0, 2));
  EXPECT_THAT(At(ScreenOf(label->object(), middle(1))), IsRgb(255, 255, 255, 2));
  Vec2 rightEdge{g.vertices[5].position.x + 4, middle(1).y};
  EXPECT_THAT(At(ScreenOf(label->object(), rightEdge)), IsRgb(0, 0, 255, 20));  // filtered edge

  // Latin and CJK glyphs (the CJK ones from the fallback font) put white pixels inside their quads.
  TextGeometry words = words_label->BuildGeometry();
  ASSERT_EQ(words.quadCount(), 9);
  for (int q : {0, 7, 8}) {
    Vec2 a = ScreenOf(words_label->object(), words.vertices[q * 4].position);
    Vec2 b = ScreenOf(words_label->object(), words.vertices[q * 4 + 2].position);
    int bright = 0;
    for (int y = static_cast<int>(a.y); y <= static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x)
        if (renderer->PixelAt(x, y).g > 200) ++bright;
    EXPECT_GT(bright, 10) << "glyph " << q;
  }

  // Group alpha 0.5 times colour alpha 0.5 over (0, 0, 51).
  EXPECT_THAT(At(ScreenOf(group, {0, 0})), IsRgb(64, 64, 102, 3));

  // Mask: the bar shows inside the mask's rect only; the mask's own green is hidden.
  EXPECT_THAT(At(ScreenOf(maskObj, {0, 0})), IsRgb(255, 0, 0, 2));
  EXPECT_THAT(At(ScreenOf(maskObj, {150, 0})), IsRgb(0, 0, 51, 2));
  EXPECT_THAT(At(ScreenOf(maskObj, {0, 80})), IsRgb(0, 0, 51, 2));
}

TEST_F(RenderTest, HigherSortingOrderAndImmediateLabelsDrawOnTop) {
  Solid(canvas, "Red", {}, {400, 400}, {1, 0, 0, 1});
  auto* top = Object::Create("Top");
  top->AddComponent<Canvas>()->sortingOrder = 1;
  Solid(top, "Green", {100, 0}, {400, 400}, {0, 1, 0, 1});
  // Created later but sorted lower: drawn first, under everything.
  auto* under = Object::Create("Under");
  under->AddComponent<Canvas>()->sortingOrder = -1;
  Solid(under, "Blue", {0, 0}, {1080, 1920}, {0, 0, 1, 1});

  struct Counter : Behaviour {
    void Update() override {
      ImmediateLabel::Style style;
      style.fontSize = 40;
      style.color = {1, 1, 0, 1};
      ImmediateLabel::Draw({10, 100, 200, 100}, kBlock, style);
    }
  };
  Object::Create("FrameRate")->AddComponent<Counter>();
  Step(2);
  Save("render_order.png");
  EXPECT_THAT(At({270 - 80, 480}), IsRgb(255, 0, 0, 2));   // red only
  EXPECT_THAT(At({270 + 20, 480}), IsRgb(0, 255, 0, 2));   // overlap: the top canvas
  EXPECT_THAT(At({270, 480 + 300}), IsRgb(0, 0, 51, 2));   // the first canvas's background over the blue
  EXPECT_THAT(At({20, 125}), IsRgb(255, 255, 0, 2));       // the label, 40 px tall from y 100
}

TEST_F(RenderTest, TexturesUploadAgainWhenTheirPixelsChange) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::Solid(2, 2, 255, 0, 0);
  sprite->rect = {0, 0, 2, 2};
  auto* img = Solid(canvas, "Img", {}, {400, 400}, Color::White());
  img->SetSprite(sprite);
  Step();
  EXPECT_THAT(At({270, 480}), IsRgb(255, 0, 0, 2));
  for (size_t i = 0; i < 16; i += 4) sprite->texture->MutablePixels()[i + 1] = 255;  // red to yellow
  Step();
  EXPECT_THAT(At({270, 480}), IsRgb(255, 255, 0, 2));
}

TEST_F(RenderTest, WithoutRasterisingEveryFramePixelsAreMadeForTheScreenshot) {
  renderer->SetRasteriseEveryFrame(false);
  Solid(canvas, "Red", {}, {400, 400}, {1, 0, 0, 1});
  Step(3);
  EXPECT_EQ(renderer->framesRendered(), 3);
  EXPECT_EQ(renderer->lastFrame().commands.size(), 2u);
  EXPECT_THAT(At({270, 480}), IsRgb(0, 0, 0, 0));
  Save("render_late.png");
  EXPECT_THAT(At({270, 480}), IsRgb(255, 0, 0, 2));
}

TEST_F(RenderTest, SurfaceFollowsTheScreenSize) {
  Solid(canvas, "Red", {0, 860}, {1080, 200}, {1, 0, 0, 1});  // a band along the top
  Screen::SetSize(1080, 2160);
  Step();
  EXPECT_THAT(renderer->PixelAt(540, 50), IsRgb(255, 0, 0, 2));
  EXPECT_THAT(renderer->PixelAt(540, 1080), IsRgb(0, 0, 51, 2));
}

TEST_F(RenderTest, LetterboxBarsStayBlackWhateverLiesBeyondTheCanvas) {
  // Something far wider and taller than any canvas (a meteor leaving the
  // screen), a band along the canvas's top edge and a mask reaching past it.
  Solid(canvas, "Huge", {}, {6000, 6000}, {1, 0, 0, 1});
  Image* top = Solid(canvas, "Top", {0, -60}, {0, 120}, {0, 1, 0, 1});
  top->transform().SetAnchors({0, 1}, {1, 1});
  for (auto [w, h, inside, bar] : {std::tuple{600, 1800, Vec2{300, 210}, Vec2{300, 190}},
                                   std::tuple{960, 540, Vec2{480, 270}, Vec2{270, 270}}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetSize(w, h);
    Step();
    EXPECT_EQ(renderer->lastFrame().screenWidth, w);
    EXPECT_THAT(renderer->PixelAt(static_cast<int>(bar.x), static_cast<int>(bar.y)), IsRgb(0, 0, 0, 0));
    EXPECT_THAT(renderer->PixelAt(w - 1 - static_cast<int>(bar.x), h - 1 - static_cast<int>(bar.y)), IsRgb(0, 0, 0, 0));
    const Screen::Area a = Screen::CanvasArea();
    EXPECT_THAT(renderer->PixelAt(static_cast<int>(inside.x), a.y + 2), IsRgb(0, 255, 0, 2));  // the top band
    EXPECT_THAT(renderer->PixelAt(a.x + a.width / 2, a.y + a.height / 2), IsRgb(255, 0, 0, 2));
  }
}

TEST(HeadlessRunTest, StepsTheFramesAndWritesTheLastOneAsPng) {
  testing_world::World world;
  auto* c = Object::Create("Canvas");
  c->AddComponent<Canvas>();
  Solid(c, "Red", {}, {2000, 4000}, {1, 0, 0, 1});
  RunOptions options;
  options.width = 108;
  options.height = 192;
  options.frames = 3;
  options.screenshot = (world.dir() / "shot.png").string();
  RunResult r = RunHeadless(options);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.frames, 3);
  EXPECT_TRUE(r.screenshotWritten);
  EXPECT_GT(std::filesystem::file_size(options.screenshot), 0u);
  EXPECT_EQ(Runtime::Get().frameCount(), 3);

  int calls = 0;
  options.frames = -1;
  options.screenshot.clear();
  options.quitRequested = [&] { return ++calls == 5; };  // asked after each frame
  EXPECT_EQ(RunHeadless(options).frames, 5);
  EXPECT_EQ(Renderer::Current(), nullptr);
}

}  // namespace

namespace {
TEST(WindowRunTest, RunsFramesInAWindowAndWritesTheLastOne) {
  // The dummy video driver gives a window without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing_world::World world;
  auto* c = engine::Object::Create("Canvas");
  c->AddComponent<engine::Canvas>();
  Solid(c, "Green", {}, {2000, 4000}, {0, 1, 0, 1});
  engine::RunOptions options;
  options.width = 120;
  options.height = 200;
  options.frames = 2;
  options.screenshot = (world.dir() / "window.png").string();
  engine::RunResult r = engine::RunWindowLoop(options);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.frames, 2);
  EXPECT_TRUE(r.screenshotWritten);
  EXPECT_EQ(engine::Screen::width(), 120);
  EXPECT_EQ(engine::Renderer::Current(), nullptr);
}
}  // namespace

namespace {
TEST_F(RenderTest, WithoutBuildingEveryFrameTheScreenshotBuildsTheLastFrame) {
  renderer->SetRasteriseEveryFrame(false);
  renderer->SetBuildEveryFrame(false);
  auto* red = Solid(canvas, "Red", {}, {400, 400}, {1, 0, 0, 1});
  Step(2);
  EXPECT_EQ(renderer->framesRendered(), 2);
  EXPECT_TRUE(renderer->lastFrame().commands.empty());
  red->SetColor({0, 1, 0, 1});  // the screenshot shows the scene as it stands
  Step();
  Save("render_unbuilt.png");
  EXPECT_EQ(renderer->lastFrame().commands.size(), 2u);
  EXPECT_THAT(At({270, 480}), IsRgb(0, 255, 0, 2));
}
}  // namespace

namespace {
// The window loop on a fake clock: each presented frame takes 1/rate s of
// real time; the game steps by real time, at most four steps a frame.
struct LoopRate {
  double framesPerSecond;
  int64_t stepsIn10Seconds;
};

class WindowLoopClock : public testing::TestWithParam<LoopRate> {};

TEST_P(WindowLoopClock, StepsFollowRealTimeAndOnlyTheLastStepOfAFrameRenders) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing_world::World world;
  auto* c = engine::Object::Create("Canvas");
  c->AddComponent<engine::Canvas>();
  const double period = 1.0 / GetParam().framesPerSecond;
  double clock = 0, lastRead = 0;
  int64_t rendered = 0;
  engine::RunOptions options;
  options.width = 60;
  options.height = 100;
  options.now = [&] {
    lastRead = clock;
    clock += period;  // one read per presented frame
    return lastRead;
  };
  options.sleep = [](double) {};
  // Ends in the first step of the frame after 10 s: every frame up to 10 s has run all its steps.
  options.quitRequested = [&] {
    if (engine::Renderer* r = engine::Renderer::Current()) rendered = r->framesRendered();
    return lastRead > 10.0 + 1e-9;
  };
  engine::RunResult r = engine::RunWindowLoop(options);
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(static_cast<double>(r.frames), static_cast<double>(GetParam().stepsIn10Seconds), 1.0);
  EXPECT_EQ(engine::Runtime::Get().frameCount(), r.frames);
  // One drawn frame per presented frame, however many steps it took.
  EXPECT_NEAR(static_cast<double>(rendered), 10.0 * GetParam().framesPerSecond, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, WindowLoopClock,
                         testing::Values(LoopRate{60, 600}, LoopRate{40, 600}, LoopRate{20, 600}, LoopRate{10, 400}),
                         [](const testing::TestParamInfo<LoopRate>& info) {
                           return std::to_string(static_cast<int>(info.param.framesPerSecond)) + "_fps";
                         });
}  // namespace
