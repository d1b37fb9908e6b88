/*
 * Turns a sprite or plain colour into at most one mesh in local space, where y grows upwards while
 * texture v grows downwards. PopulateMeshes first settles the rect to draw, then hands it to one
 * builder for the hollow, sliced, filled or simple shape. All but the sliced builder get their
 * texture coordinates from a map spanning that whole rect, so a partial shape shows a cropped
 * sprite instead of a squeezed one.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Maps local points of a rect to texture coordinates of a sprite (the rect's
// top edge is the sprite's top row).
struct UvMap {
  Rect r;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // sprite corners: top-left (u0, v0), bottom-right (u1, v1)
  // Interpolates linearly from the bottom-left corner, so the bottom edge gets v1 and the top edge
  // v0. A rect with no width or height maps to its left or bottom edge instead of dividing by
  // zero.
  Vec2 At(Vec2 p) const {
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {u0 + (u1 - u0) * tx, v1 + (v0 - v1) * ty};
  }
};

// Without a usable texture the map keeps its 0..1 defaults. Otherwise the sprite's pixel rect is
// divided by the texture size: x 64, width 32 in a 128-wide texture gives u from 0.5 to 0.75.
UvMap MapFor(const Sprite* s, Rect r) {
  UvMap m{r};
  if (s && s->texture && s->texture->width() > 0 && s->texture->height() > 0) {
    float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
    m.u0 = s->rect.x / tw;
    m.v0 = s->rect.y / th;
    m.u1 = (s->rect.x + s->rect.width) / tw;
    m.v1 = (s->rect.y + s->rect.height) / th;
  }
  return m;
}

UIVertex V(Vec2 p, Color c, Vec2 uv) { return {p, c, uv}; }

void AddRect(Mesh& m, Rect q, Color c, const UvMap& map) {
  // Callers rely on empty rects being dropped here, for example the bands beside a hole of zero
  // height.
  if (q.width <= 0 || q.height <= 0) return;
  Vec2 tl{q.x, q.yMax()}, tr{q.xMax(), q.yMax()}, br{q.xMax(), q.y}, bl{q.x, q.y};
  m.AddQuad(V(tl, c, map.At(tl)), V(tr, c, map.At(tr)), V(br, c, map.At(br)), V(bl, c, map.At(bl)));
}

// Point where the ray from the centre at angle deg leaves the square [-1, 1]^2.
Vec2 SquareEdge(float deg) {
  // Dividing by the larger of |cos| and |sin| pushes the unit-circle point out to the square: 45
  // degrees gives (1, 1). The divisor cannot be zero, since one of the two is at least about 0.7.
  float r = deg * kPi / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  float k = std::max(std::fabs(c), std::fabs(s));
  return {c / k, s / k};
}

float Wrap360(float a) {
  // fmod keeps the sign of its input, so -135 stays -135 and needs the added turn to become 225.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}
}  // namespace

void Image::SetFillAmount(float a) { fillAmount_ = std::clamp(a, 0.0f, 1.0f); }

Vec2 Image::NativeSize() const {
  if (!sprite_) return {};
  // 100 pixels per unit is one reference pixel per sprite pixel; 200 halves the size, and a value
  // of zero or less falls back to a scale of 1.
  float k = sprite_->pixelsPerUnit > 0 ? 100.0f / sprite_->pixelsPerUnit : 1.0f;
  return {sprite_->rect.width * k, sprite_->rect.height * k};
}

void Image::SetNativeSize() {
  if (sprite_ && object()) transform().SetSize(NativeSize());
}

Rect Image::DrawRect() const {
  Rect r = transform().rect();
  Vec2 n = NativeSize();
  // Sliced images keep the full rect, since their middle cells stretch anyway. The size checks
  // guard the divisions below.
  if (!preserveAspect_ || type_ == Type::Sliced || n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = n.x / n.y;
  Vec2 pivot = transform().pivot();
  // Shrinks the side that is too long and shares the spare space by the pivot. A 100x50 sprite in
  // a 300x100 rect becomes 200 wide, and a pivot of 0.5 moves it right by 50.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::PopulateMeshes(std::vector<Mesh>& out) const {
  if (!object()) return;
  Mesh m;
  if (sprite_) m.texture = sprite_->texture;
  Rect r = DrawRect();
  // The hollow-out material takes precedence over the image type, so fill and slice settings have
  // no effect on it.
  if (material_ && material_->kind() == Material::Kind::HollowOut)
    AddHollow(m, r);
  else if (type_ == Type::Sliced)
    AddSliced(m, r);
  else if (type_ == Type::Filled)
    AddFilled(m, r);
  else
    AddSimple(m, r);
  // A shape with nothing to show, such as a fill amount of 0, adds no mesh.
  if (!m.vertices.empty()) out.push_back(std::move(m));
}

void Image::AddSimple(Mesh& m, Rect r) const { AddRect(m, r, color_, MapFor(sprite_.get(), r)); }

void Image::AddSliced(Mesh& m, Rect r) const {
  if (!sprite_ || !sprite_->HasBorder() || !sprite_->texture) return AddSimple(m, r);
  const Sprite& s = *sprite_;
  float k = s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f;
  // Border in reference pixels: left, bottom, right, top; shrunk to fit a small rect.
  float bl = s.border[0] * k, bb = s.border[1] * k, br = s.border[2] * k, bt = s.border[3] * k;
  // Opposite borders shrink by one common factor so that they meet instead of overlapping: two
  // borders of 40 in a width of 40 become 20 each, and the middle column vanishes.
  if (bl + br > r.width && bl + br > 0) {
    float f = r.width / (bl + br);
    bl *= f, br *= f;
  }
  if (bb + bt > r.height && bb + bt > 0) {
    float f = r.height / (bb + bt);
    bb *= f, bt *= f;
  }
  float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
  float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
  // Texture cuts use the unscaled border, so a shrunken border still shows all of its pixels, only
  // smaller.
  float us[4] = {s.rect.x / tw, (s.rect.x + s.border[0]) / tw, (s.rect.x + s.rect.width - s.border[2]) / tw,
                 (s.rect.x + s.rect.width) / tw};
  // ys run bottom to top; the sprite's bottom row has the largest v.
  float vs[4] = {(s.rect.y + s.rect.height) / th, (s.rect.y + s.rect.height - s.border[1]) / th,
                 (s.rect.y + s.border[3]) / th, s.rect.y / th};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      // Skips columns and rows without extent, such as those of a border that is 0 on one side.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Color c = color_;
      m.AddQuad(V({xs[i], ys[j + 1]}, c, {us[i], vs[j + 1]}), V({xs[i + 1], ys[j + 1]}, c, {us[i + 1], vs[j + 1]}),
                V({xs[i + 1], ys[j]}, c, {us[i + 1], vs[j]}), V({xs[i], ys[j]}, c, {us[i], vs[j]}));
    }
  }
}

// Horizontal and vertical fills cut one quad from the rect; the radial fill builds a triangle fan
// around the centre.
void Image::AddFilled(Mesh& m, Rect r) const {
  if (fillAmount_ <= 0) return;
  UvMap map = MapFor(sprite_.get(), r);
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      Rect q = r;
      q.width = r.width * fillAmount_;
      // Keeps the right edge fixed. Any other origin value fills from the left.
      if (fillOrigin_ == Right) q.x = r.xMax() - q.width;
      return AddRect(m, q, color_, map);
    }
    case FillMethod::Vertical: {
      Rect q = r;
      q.height = r.height * fillAmount_;
      if (fillOrigin_ == Top) q.y = r.yMax() - q.height;
      return AddRect(m, q, color_, map);
    }
    case FillMethod::Radial360:
      break;
  }
  // A fan from the centre over the swept part of the rect. Angles are taken in
  // the rect normalised to a square, so the corners sit at 45 degrees.
  static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
  // The table is indexed by fill origin: bottom, right, top, left. Clamping keeps an arbitrary
  // origin inside it.
  float start = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
  float sweep = 360.0f * fillAmount_;
  float dir = fillClockwise_ ? -1.0f : 1.0f;
  // The rim needs a vertex at each corner the sweep passes, or a triangle would cut across it.
  // Example: amount 0.25, bottom origin, clockwise gives a sweep of 90; the corner distances are
  // 225, 135, 45 and 315, so the list becomes 0, 45, 90 and yields two triangles covering the
  // bottom-left quarter.
  std::vector<float> along{0};  // sweep distances of the polygon's edge points
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float d = Wrap360(dir * (corner - start));
    if (d > 0 && d < sweep) along.push_back(d);
  }
  // Corners are visited in a fixed order, not in sweep order, so they are sorted. The sweep end is
  // larger than all of them and can follow last.
  std::sort(along.begin(), along.end());
  along.push_back(sweep);
  Vec2 c = r.center();
  auto toRect = [&](Vec2 n) { return Vec2{c.x + n.x * r.width * 0.5f, c.y + n.y * r.height * 0.5f}; };
  int base = static_cast<int>(m.vertices.size());
  m.vertices.push_back(V(c, color_, map.At(c)));
  for (float d : along) {
    Vec2 p = toRect(SquareEdge(start + dir * d));
    m.vertices.push_back(V(p, color_, map.At(p)));
  }
  // Rim point i sits at base + i, because the centre takes base itself.
  for (int i = 1; i < static_cast<int>(along.size()); ++i) m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

void Image::AddHollow(Mesh& m, Rect r) const {
  UvMap map = MapFor(sprite_.get(), r);
  // A missing property counts as 0. Clamping to the rect keeps the four bands around the hole from
  // getting negative sizes: a 40x20 hole in a 100x100 rect leaves bands of 100x40 below and above
  // and 30x20 at the sides.
  float hw = std::clamp(material_->GetFloat(kHoleWidth, 0), 0.0f, r.width);
  float hh = std::clamp(material_->GetFloat(kHoleHeight, 0), 0.0f, r.height);
  Vec2 c = r.center();
  float hx0 = c.x - hw * 0.5f, hx1 = c.x + hw * 0.5f, hy0 = c.y - hh * 0.5f, hy1 = c.y + hh * 0.5f;
  AddRect(m, {r.x, r.y, r.width, hy0 - r.y}, color_, map);         // below the hole
  AddRect(m, {r.x, hy1, r.width, r.yMax() - hy1}, color_, map);    // above
  AddRect(m, {r.x, hy0, hx0 - r.x, hh}, color_, map);              // left
  AddRect(m, {hx1, hy0, r.xMax() - hx1, hh}, color_, map);         // right
}

}  // namespace engine
