/*
 * Builds the geometry of an Image without any renderer and checks its vertices, texture
 * coordinates and covered area. The fixture sets up a 100 x 60 object and a sprite cut from a
 * larger texture; a test changes the image, the sprite or the material and then calls Build for a
 * fresh mesh. Exact vertices are compared where the layout is fixed, while Area and Covers judge
 * shapes whose triangulation does not matter. Local positions have their origin at the rect's
 * centre with y upwards, while texture coordinates grow downwards. The last test covers the
 * texture's pixel buffer and its grey copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "tests/support/World.h"

namespace {
using namespace engine;

// Sums half the absolute cross product of each triangle, so the winding does not matter.
// Overlapping triangles count twice, which makes a mesh that draws some part double fail the area
// checks.
float Area(const Mesh& m) {
  float a = 0;
  // Written as i + 2 < size so that an empty index list does not wrap around below zero.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
         r = m.vertices[m.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// A point is inside a triangle when the three edge tests do not have mixed signs. Zero counts as
// neither sign, so points on an edge are covered, and both windings work.
bool Covers(const Mesh& m, Vec2 pt) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
         c = m.vertices[m.indices[i + 2]].position;
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y); };
    float d1 = side(a, b, pt), d2 = side(b, c, pt), d3 = side(c, a, pt);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

class ImageMeshTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    obj = Object::Create("Image");
    obj->transform().SetSizeDelta({100, 60});
    image = obj->AddComponent<Image>();
    sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::Solid(100, 50, 255, 255, 255);
    // In the 100 x 50 texture this rect gives u from 20/100 = 0.2 to 60/100 = 0.6 and v from 10/50
    // = 0.2 to 30/50 = 0.6.
    sprite->rect = {20, 10, 40, 20};
  }
  // Returns the first mesh, or an empty one when the image makes none, so tests can check for
  // nothing drawn by looking at the vertices.
  Mesh Build() {
    std::vector<Mesh> meshes;
    image->PopulateMeshes(meshes);
    return meshes.empty() ? Mesh{} : meshes[0];
  }
  Object* obj = nullptr;
  Image* image = nullptr;
  std::shared_ptr<Sprite> sprite;
};

TEST_F(ImageMeshTest, SimpleImageIsOneQuadOverTheRectWithTheSpritesTextureCoordinates) {
  image->SetSprite(sprite);
  image->SetColor({1, 0, 0, 0.5f});
  Mesh m = Build();
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.texture, sprite->texture);
  EXPECT_EQ(m.vertices[0].position, Vec2(-50, 30));  // top-left first
  EXPECT_EQ(m.vertices[2].position, Vec2(50, -30));
  EXPECT_NEAR(m.vertices[0].uv.x, 0.2f, 1e-6);
  EXPECT_NEAR(m.vertices[0].uv.y, 0.2f, 1e-6);
  EXPECT_NEAR(m.vertices[2].uv.x, 0.6f, 1e-6);
  EXPECT_NEAR(m.vertices[2].uv.y, 0.6f, 1e-6);
  EXPECT_EQ(m.vertices[1].color, Color({1, 0, 0, 0.5f}));

  image->SetSprite(nullptr);  // no sprite: an untextured colour quad
  m = Build();
  EXPECT_EQ(m.texture, nullptr);
  EXPECT_FLOAT_EQ(Area(m), 6000);
}

TEST_F(ImageMeshTest, NativeSizeAndPreservedAspect) {
  image->SetSprite(sprite);
  image->SetNativeSize();
  EXPECT_EQ(obj->transform().size(), Vec2(40, 20));
  // The sprite is changed after it was given to the image, and NativeSize follows: 200 pixels per
  // unit halve the 40 x 20 size.
  sprite->pixelsPerUnit = 200;
  EXPECT_EQ(image->NativeSize(), Vec2(20, 10));

  obj->transform().SetSizeDelta({100, 100});
  // The sprite is twice as wide as it is tall, so within 100 x 100 it becomes 100 x 50, centred,
  // with y from 25 down to -25.
  image->SetPreserveAspect(true);
  Mesh m = Build();
  EXPECT_EQ(m.vertices[0].position, Vec2(-50, 25));
  EXPECT_EQ(m.vertices[2].position, Vec2(50, -25));
}

TEST_F(ImageMeshTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  // The order is left, bottom, right, top. The middle is then 100 - 4 - 6 = 90 wide and 60 - 2 - 8
  // = 50 tall, the part that is missing once the centre is not filled.
  sprite->border[0] = 4, sprite->border[1] = 2, sprite->border[2] = 6, sprite->border[3] = 8;
  image->SetSprite(sprite);
  image->SetType(Image::Type::Sliced);
  Mesh m = Build();
  ASSERT_EQ(m.vertices.size(), 9u * 4);
  // Bottom-left corner piece: 4 wide, 2 tall, texture from the sprite's bottom-left.
  const UIVertex* bl = &m.vertices[0];
  EXPECT_EQ(bl[0].position, Vec2(-50, -28));
  EXPECT_EQ(bl[2].position, Vec2(-46, -30));
  EXPECT_NEAR(bl[2].uv.x, 24 / 100.0f, 1e-6);
  EXPECT_NEAR(bl[2].uv.y, 30 / 50.0f, 1e-6);
  EXPECT_FLOAT_EQ(Area(m), 6000);

  image->SetFillCenter(false);
  EXPECT_FLOAT_EQ(Area(Build()), 6000 - 90 * 50);

  // A rect narrower than both side borders shrinks them in proportion.
  image->SetFillCenter(true);
  obj->transform().SetSizeDelta({5, 60});
  m = Build();
  EXPECT_FLOAT_EQ(Area(m), 300);
  // The side borders of 4 and 6 share the width of 5 as 2 and 3, so the corner piece ends 2 to the
  // right of the left edge and no middle column remains.
  EXPECT_NEAR(m.vertices[2].position.x, -2.5f + 2, 1e-5);

  // Without a border a sliced image draws like a simple one.
  sprite->border[0] = sprite->border[1] = sprite->border[2] = sprite->border[3] = 0;
  EXPECT_EQ(Build().vertices.size(), 4u);
}

struct FillCase {
  Image::FillMethod method;
  int origin;
  float amount;
  Rect expected;  // the filled part of the 100 x 60 rect
};

TEST_F(ImageMeshTest, LinearFillsCoverTheAmountFromTheirOrigin) {
  image->SetSprite(sprite);
  image->SetType(Image::Type::Filled);
  for (const FillCase& c : {FillCase{Image::FillMethod::Horizontal, Image::Left, 0.25f, {-50, -30, 25, 60}},
                            FillCase{Image::FillMethod::Horizontal, Image::Right, 0.25f, {25, -30, 25, 60}},
                            FillCase{Image::FillMethod::Vertical, Image::Bottom, 0.5f, {-50, -30, 100, 30}},
                            FillCase{Image::FillMethod::Vertical, Image::Top, 0.5f, {-50, 0, 100, 30}}}) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    Mesh m = Build();
    ASSERT_EQ(m.vertices.size(), 4u);
    // Quads run clockwise from the top left, so vertex 3 is the bottom-left corner and vertex 1
    // the top-right one. Together they fix the whole filled rect.
    EXPECT_EQ(m.vertices[3].position, Vec2(c.expected.x, c.expected.y));
    EXPECT_EQ(m.vertices[1].position, Vec2(c.expected.xMax(), c.expected.yMax()));
    // Texture coordinates follow the cut: the left quarter of the sprite for the left fill.
    if (c.method == Image::FillMethod::Horizontal && c.origin == Image::Left) {
      // A quarter of the way from u 0.2 to 0.6 is 0.2 + 0.4 * 0.25 = 0.3.
      EXPECT_NEAR(m.vertices[1].uv.x, 0.3f, 1e-6);
    }
  }
  // Amounts are clamped to 0 to 1, and an amount of 0 makes no vertices at all.
  image->SetFillAmount(-1);
  EXPECT_EQ(image->fillAmount(), 0);
  EXPECT_TRUE(Build().vertices.empty());
  image->SetFillAmount(7);
  EXPECT_EQ(image->fillAmount(), 1);
}

TEST_F(ImageMeshTest, RadialFillSweepsFromItsOriginInTheChosenDirection) {
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillOrigin(Image::RadialBottom);
  struct Case {
    float amount;
    float area;
  };
  // Multiples of 1/8 end on a corner or an edge middle, where the area is exact.
  for (Case c : {Case{0.125f, 750}, Case{0.25f, 1500}, Case{0.5f, 3000}, Case{0.625f, 3750}, Case{1, 6000}}) {
    image->SetFillAmount(c.amount);
    EXPECT_NEAR(Area(Build()), c.area, 0.05f) << c.amount;
  }
  // A quarter clockwise from the bottom covers the lower-left quarter.
  image->SetFillAmount(0.25f);
  Mesh m = Build();
  EXPECT_TRUE(Covers(m, {-20, -10}));
  EXPECT_FALSE(Covers(m, {20, -10}));
  image->SetFillClockwise(false);
  m = Build();
  EXPECT_TRUE(Covers(m, {20, -10}));
  EXPECT_FALSE(Covers(m, {-20, -10}));
  // The direction is still anticlockwise here, so a quarter from the top covers the upper left.
  image->SetFillOrigin(Image::RadialTop);
  EXPECT_TRUE(Covers(Build(), {-20, 10}));
}

TEST_F(ImageMeshTest, HollowOutMaterialLeavesAHoleSizedByItsFloatProperties) {
  obj->transform().SetSizeDelta({200, 100});
  auto hollow = std::make_shared<Material>("HollowOut", Material::Kind::HollowOut);
  image->SetMaterial(hollow);
  EXPECT_FLOAT_EQ(Area(Build()), 20000);  // no hole yet
  // The material is changed after it was set on the image, and the next Build reads the new
  // values. The hole is centred and spans 25 to each side and 10 up and down, so (24, 9) is inside
  // it and (26, 0) and (0, 11) are not.
  hollow->SetFloat(Image::kHoleWidth, 50);
  hollow->SetFloat(Image::kHoleHeight, 20);
  Mesh m = Build();
  EXPECT_FLOAT_EQ(Area(m), 20000 - 1000);
  EXPECT_FALSE(Covers(m, {0, 0}));
  EXPECT_FALSE(Covers(m, {24, 9}));
  EXPECT_TRUE(Covers(m, {26, 0}));
  EXPECT_TRUE(Covers(m, {0, 11}));
  // A hole wider and taller than the rect leaves nothing to draw.
  hollow->SetFloat(Image::kHoleWidth, 1500);
  hollow->SetFloat(Image::kHoleHeight, 1500);
  EXPECT_TRUE(Build().vertices.empty());
}

TEST(TextureTest, GreyCopyKeepsAlphaAndFollowsPixelChanges) {
  auto t = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{255, 0, 0, 200, 0, 0, 255, 255});
  auto g = t->Grey();
  // Grey is the weighted brightness 0.299 red + 0.587 green + 0.114 blue: 255 red gives 76 and 255
  // blue gives 29. Alpha is carried over as it is.
  EXPECT_EQ(g->rgba(), (std::vector<uint8_t>{76, 76, 76, 200, 29, 29, 29, 255}));
  EXPECT_EQ(t->Grey(), g);  // made once
  // Taking the pixels for writing makes the kept grey copy out of date, so the next Grey is
  // computed anew.
  t->MutablePixels()[0] = 0;
  EXPECT_EQ(t->Grey()->rgba()[0], 0);

  // A buffer of the wrong size is padded, not read past its end.
  Texture bad(4, 4, std::vector<uint8_t>(10, 1), "bad");
  EXPECT_EQ(bad.rgba().size(), 64u);
}

}  // namespace
