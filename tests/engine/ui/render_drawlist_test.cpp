/*
 * Checks the list of draw commands made from the object tree, using a renderer that makes no
 * pixels. The fixture attaches a NullRenderer and a canvas; a test builds objects, calls Sources
 * to run one frame and then reads that frame's commands for order, position, colour, texture and
 * clipping. The screen is 540 x 960, so a reference pixel is half a screen pixel and the canvas
 * centre is at (270, 480). Further tests cover graphics that fail and the rule that one renderer
 * is attached at a time.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/World.h"

namespace {
using namespace engine;

class DrawListTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::SetSize(540, 960);
    canvas = Object::Create("Canvas");
    canvas->AddComponent<Canvas>();
    renderer.Attach();
  }
  Image* Box(Object* parent, const char* name, Vec2 pos = {}, Vec2 size = {200, 200}) {
    auto* o = Object::Create(name, parent);
    o->transform().SetAnchoredPosition(pos);
    o->transform().SetSizeDelta(size);
    return o->AddComponent<Image>();
  }
  // Runs a frame before reading, so a change to the scene shows up in the names only after another
  // call. The order of the names is the draw order.
  std::vector<std::string> Sources() {
    Step();
    std::vector<std::string> names;
    for (auto& c : renderer.lastFrame().commands) names.push_back(c.source ? static_cast<const Object*>(c.source)->name() : "?");
    return names;
  }
  // Reads the frame that is already there and does not step, so call Sources first. The pointer
  // leads into that frame's list; fetch it again after another frame. Null means the object drew
  // nothing.
  const DrawCommand* CommandOf(const Object* o) {
    for (auto& c : renderer.lastFrame().commands)
      if (c.source == o) return &c;
    return nullptr;
  }
  NullRenderer renderer;
  Object* canvas = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, WalksTheTreeDepthFirstParentsBeforeChildrenSiblingsInOrder) {
  auto* a = Box(canvas, "A")->object();
  Box(a, "A1");
  Box(Box(a, "A2")->object(), "A2a");
  auto* b = Box(canvas, "B")->object();
  EXPECT_EQ(Sources(), (Names{"A", "A1", "A2", "A2a", "B"}));
  b->SetAsFirstSibling();
  EXPECT_EQ(Sources(), (Names{"B", "A", "A1", "A2", "A2a"}));
  // One frame for each of the two Sources calls; attaching the renderer in SetUp draws none.
  EXPECT_EQ(renderer.framesRendered(), 2);
}

TEST_F(DrawListTest, SkipsWhatIsInactiveDisabledInvisibleOrEmpty) {
  Box(canvas, "Shown");
  Box(canvas, "Disabled")->SetEnabled(false);
  auto* inactive = Box(canvas, "Inactive")->object();
  Box(inactive, "UnderInactive");
  inactive->SetActive(false);
  auto* faded = Box(canvas, "Faded")->object();
  // An alpha of 0 on the group hides the object itself and its child, just as the inactive parent
  // above hides UnderInactive.
  faded->AddComponent<CanvasGroup>()->alpha = 0;
  Box(faded, "UnderFaded");
  Box(canvas, "Destroyed");
  Object::Destroy(canvas->Find("Destroyed"));
  Object::Create("EmptyText", canvas)->AddComponent<Text>();
  auto* offCanvas = Object::Create("NoCanvas");
  // This image is active and enabled but has no Canvas above it, so it is left out.
  Box(offCanvas, "NotDrawn");
  EXPECT_EQ(Sources(), (Names{"Shown"}));
}

TEST_F(DrawListTest, MapsLocalPointsToScreenPixelsAndMultipliesTheGroupAlpha) {
  auto* img = Box(canvas, "Img", {100, 200});
  img->SetColor({1, 0, 0, 0.8f});
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Sources();
  const DrawCommand* c = CommandOf(img->object());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->vertices.size(), 4u);
  // 540 x 960 shows the 1080 x 1920 canvas at half size; y grows downwards.
  EXPECT_NEAR(c->vertices[0].position.x, 270 + 0, 1e-3);
  // The box spans y 100 to 300 above the centre, at half size 50 to 150 pixels. Vertex 0 is the
  // top left, hence 480 - 150; vertex 2 is the bottom right, hence 480 - 50.
  EXPECT_NEAR(c->vertices[0].position.y, 480 - 150, 1e-3);
  EXPECT_NEAR(c->vertices[2].position.x, 270 + 100, 1e-3);
  EXPECT_NEAR(c->vertices[2].position.y, 480 - 50, 1e-3);
  // The colour's alpha of 0.8 times the group's 0.5, multiplied into the vertices.
  EXPECT_FLOAT_EQ(c->vertices[0].color.a, 0.4f);
  EXPECT_FALSE(c->clipped);
}

TEST_F(DrawListTest, GreyMaterialDrawsTheDesaturatedTexture) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::Solid(2, 2, 200, 10, 10);
  sprite->rect = {0, 0, 2, 2};
  auto* img = Box(canvas, "Tile");
  img->SetSprite(sprite);
  img->SetMaterial(Material::GreyMaterial());
  Sources();
  // The grey material swaps the texture for the sprite's grey copy. The sprite itself is
  // untouched, so clearing the material brings the original back.
  EXPECT_EQ(CommandOf(img->object())->texture, sprite->texture->Grey());
  img->SetMaterial(nullptr);
  Sources();
  EXPECT_EQ(CommandOf(img->object())->texture, sprite->texture);
}

TEST_F(DrawListTest, MasksClipTheirSubtreeAndNestedMasksIntersect) {
  auto* outer = Box(canvas, "Outer");  // 200 x 200 reference pixels at the centre: 220..320, 430..530
  outer->object()->AddComponent<Mask>();
  auto* inner = Box(outer->object(), "Inner", {100, 100});  // 320..420 x 330..430 before clipping
  auto* innerMask = inner->object()->AddComponent<Mask>();
  auto* leaf = Box(inner->object(), "Leaf", {}, {1000, 1000});
  auto* hidden = Box(inner->object(), "Hidden", {1000, 0});  // entirely outside once masks are off
  Sources();
  EXPECT_FALSE(CommandOf(outer->object())->clipped);  // a mask does not clip its own graphic
  const DrawCommand* in = CommandOf(inner->object());
  ASSERT_TRUE(in->clipped);
  EXPECT_EQ(in->clip, (ClipRect{220, 430, 100, 100}));
  // Inner's centre is 100 reference pixels right of and above Outer's, at screen pixel (320, 430),
  // so Inner spans 270 to 370 by 380 to 480. Leaf is far larger than both, and its clip is
  // therefore just the overlap of the two masks.
  const DrawCommand* l = CommandOf(leaf->object());
  ASSERT_TRUE(l->clipped);
  EXPECT_EQ(l->clip, (ClipRect{270, 430, 50, 50}));  // (270..370 x 380..480) within (220..320 x 430..530)

  // Raycasts see the same clipping.
  EXPECT_TRUE(Mask::IsVisibleAt(leaf->object(), {300, 450}));
  // This point is inside Inner but right of Outer's edge at 320; the next one is inside Inner but
  // above Outer's top at 430. Both masks have to contain the point.
  EXPECT_FALSE(Mask::IsVisibleAt(leaf->object(), {350, 450}));
  EXPECT_FALSE(Mask::IsVisibleAt(leaf->object(), {300, 400}));

  // Without the graphic, the inner mask still clips; disabled, it clips nothing.
  innerMask->showMaskGraphic = false;
  Sources();
  EXPECT_EQ(CommandOf(inner->object()), nullptr);
  ASSERT_NE(CommandOf(leaf->object()), nullptr);
  innerMask->SetEnabled(false);
  Sources();
  // With the inner mask disabled, Outer's rect alone remains as the clip.
  EXPECT_EQ(CommandOf(leaf->object())->clip, (ClipRect{220, 430, 100, 100}));
  // Hidden then lies at x 770 to 870, outside Outer's clip, and still gets a command: the clip is
  // passed along with it.
  EXPECT_NE(CommandOf(hidden->object()), nullptr);
  EXPECT_TRUE(Mask::IsVisibleAt(leaf->object(), {300, 450}));
}

// Graphics that go wrong while making their geometry.
struct Throwing : Graphic {
  void PopulateMeshes(std::vector<Mesh>&) const override { throw std::runtime_error("broken skin"); }
};
struct BadIndices : Graphic {
  void PopulateMeshes(std::vector<Mesh>& out) const override {
    Mesh m;
    m.vertices.resize(3);
    // With three vertices the valid indices are 0 to 2, so 7 points past the end of the array.
    m.indices = {0, 1, 7};
    out.push_back(m);
  }
};

TEST_F(DrawListTest, AGraphicThatFailsIsLoggedAndSkippedWhileTheRestDraws) {
  LogCapture log;
  Object::Create("Throws", canvas)->AddComponent<Throwing>();
  Object::Create("Bad", canvas)->AddComponent<BadIndices>();
  // Created after the two broken graphics, so its command shows that the walk goes on past them.
  Box(canvas, "Fine");
  EXPECT_EQ(Sources(), (Names{"Fine"}));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "broken skin"), 1);
  // The error names the object by its path in the tree, which tells the two failures apart.
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "Canvas/Bad"), 1);
}

TEST_F(DrawListTest, OneRendererAtATime) {
  NullRenderer other;
  // Attaching a second renderer detaches the first one, and from then on frames go to the new one
  // alone.
  other.Attach();
  EXPECT_FALSE(renderer.attached());
  EXPECT_EQ(Renderer::Current(), &other);
  Step();
  EXPECT_EQ(other.framesRendered(), 1);
  EXPECT_EQ(renderer.framesRendered(), 0);
  // A NullRenderer has no pixels to write, so the screenshot reports failure.
  EXPECT_FALSE(other.SaveScreenshot((world().dir() / "none.png").string()));
}

}  // namespace
