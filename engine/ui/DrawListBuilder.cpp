/*
 * Turns the live scene into a flat list of draw commands, rebuilt from nothing on each call.
 * BuildDrawList sizes the canvases first, because the matrices read during the walk depend on it.
 * A Walker then descends from each root canvas, handing the clip down by value so that a mask
 * affects only its own subtree. Immediate labels are appended last, which puts them on top.
 */
#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImmediateLabel.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Rects that do not overlap give a width or height of 0, never a negative one; Walk then skips the
// children.
ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rounds outwards so that partly covered pixels stay inside: x from 10.4 to 20.2 gives x = 10 and
// width 11.
ClipRect ToPixels(const Rect& r) {
  // Generous bounds keep the float-to-int conversion defined for absurd rects.
  auto clampI = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
  int x0 = clampI(std::floor(r.x)), y0 = clampI(std::floor(r.y));
  int x1 = clampI(std::ceil(r.xMax())), y1 = clampI(std::ceil(r.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool IndicesValid(const Mesh& m) {
  if (m.indices.size() % 3 != 0) return false;
  int n = static_cast<int>(m.vertices.size());
  return std::all_of(m.indices.begin(), m.indices.end(), [n](int i) { return i >= 0 && i < n; });
}

struct Walker {
  DrawList& out;
  Affine2 worldToScreen;
  // Scratch list reused for each graphic; Graphics clears it before filling and moves the index
  // lists out of it.
  std::vector<Mesh> meshes;

  void Graphics(const Object* o, const std::optional<ClipRect>& clip, bool maskHidesOwn) {
    for (Graphic* g : o->GetComponents<Graphic>()) {
      if (!g->enabled() || maskHidesOwn) continue;
      float alpha = CanvasGroup::EffectiveAlpha(o);
      if (alpha <= 0) continue;
      meshes.clear();
      // When the guarded call reports failure the whole graphic is skipped, including meshes it
      // had already added.
      if (!CallGuarded("PopulateMeshes", [&] { g->PopulateMeshes(meshes); })) continue;
      Affine2 m = worldToScreen * o->transform().LocalToWorld();
      bool grey = g->material() && g->material()->kind() == Material::Kind::Grey;
      for (Mesh& mesh : meshes) {
        if (mesh.vertices.empty() || mesh.indices.empty()) continue;
        if (!IndicesValid(mesh)) {
          Log::Error("mesh of '" + o->Path() + "' has bad triangle indices; not drawn");
          continue;
        }
        DrawCommand cmd;
        cmd.source = o;
        cmd.texture = grey && mesh.texture ? mesh.texture->Grey() : mesh.texture;
        cmd.vertices.reserve(mesh.vertices.size());
        for (const UIVertex& v : mesh.vertices) {
          Color c = v.color;
          c.a *= alpha;
          cmd.vertices.push_back({m.Apply(v.position), c, v.uv});
        }
        cmd.indices = std::move(mesh.indices);
        if (clip) {
          cmd.clipped = true;
          cmd.clip = *clip;
        }
        out.commands.push_back(std::move(cmd));
      }
    }
  }

  void Walk(const Object* o, std::optional<ClipRect> clip) {
    if (!o->activeSelf() || o->IsPendingDestroy()) return;
    bool hideOwn = false;
    // The object's own graphics are drawn with the incoming clip and only the children get the
    // narrowed one. Several enabled masks on one object intersect, and one with showMaskGraphic
    // off is enough to hide the object's graphics.
    std::optional<ClipRect> childClip = clip;
    for (Mask* mask : o->GetComponents<Mask>()) {
      if (!mask->enabled()) continue;
      hideOwn = hideOwn || !mask->showMaskGraphic;
      ClipRect r = ToPixels(mask->ScreenRect());
      childClip = childClip ? Intersect(*childClip, r) : r;
    }
    Graphics(o, clip, hideOwn);
    if (childClip && (childClip->width <= 0 || childClip->height <= 0)) return;
    for (int i = 0; i < o->childCount(); ++i) Walk(o->child(i), childClip);
  }
};

void AddImmediateLabels(DrawList& out) {
  for (const ImmediateLabel::Entry& e : ImmediateLabel::CurrentFrame()) {
    std::shared_ptr<Font> font = e.style.font ? e.style.font : Font::Default();
    if (!font) continue;
    TextLayoutSettings s;
    s.font = font.get();
    s.fontSize = e.style.fontSize;
    s.alignment = e.style.alignment;
    s.wrap = e.style.wordWrap;
    s.truncate = false;
    // In layout space y runs up and the top of the rect is 0, hence the negative y. toScreen flips
    // it back: with e.rect.y = 100, a point at y = -20 lands at 120.
    s.rect = {0, -e.rect.height, e.rect.width, e.rect.height};
    TextLayoutResult layout = LayoutText(e.text, s);
    auto toScreen = [&](Vec2 p) { return Vec2{e.rect.x + p.x, e.rect.y - p.y}; };
    for (const LaidQuad& q : layout.quads) {
      if (q.placeholder || !q.texture) continue;
      // Quads join the last command while the texture stays the same. A command with a source
      // belongs to a scene graphic and must not be extended, so the first label quad starts a new
      // one.
      if (out.commands.empty() || out.commands.back().source || out.commands.back().texture != q.texture) {
        out.commands.emplace_back();
        out.commands.back().texture = q.texture;
      }
      DrawCommand& cmd = out.commands.back();
      Color c = q.ColorOn(e.style.color);
      Vec2 pos[4], tex[4];
      q.Corners(pos, tex);
      int base = static_cast<int>(cmd.vertices.size());
      for (int k = 0; k < 4; ++k) cmd.vertices.push_back({toScreen(pos[k]), c, tex[k]});
      // Two triangles share the diagonal from corner 0 to corner 2. The second quad of a command
      // has base 4 and adds 4, 5, 6, 4, 6, 7.
      cmd.indices.insert(cmd.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
}
}  // namespace

void BuildDrawList(DrawList& out) {
  out.commands.clear();
  out.screenWidth = Screen::windowWidth();
  out.screenHeight = Screen::windowHeight();
  const Screen::Area area = Screen::CanvasArea();
  out.viewport = {area.x, area.y, area.width, area.height};
  Canvas::RefreshAll();
  float w = static_cast<float>(area.width), h = static_cast<float>(area.height);
  // Puts the world origin at the centre of the area and negates y. For a 1080x1920 screen and area
  // the scale is about 177.78, so world y = 5.4 maps to 960 - 960 = 0, the top edge.
  Walker walker{out, Affine2{w / Camera::WorldWidth(), 0, 0, -h / Camera::WorldHeight(), w * 0.5f, h * 0.5f}, {}};
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) walker.Walk(canvas->object(), std::nullopt);
  AddImmediateLabels(out);
}

}  // namespace engine
