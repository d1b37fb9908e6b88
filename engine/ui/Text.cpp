/*
 * Turns a label's string and settings into textured quads. Layout caches the placed glyphs,
 * BuildGeometry colours a fresh copy and passes it through ModifyGeometry, and PopulateMeshes
 * groups the result into meshes with the outline underneath. Setters only store values, because
 * Layout finds changes by comparing its inputs with those of the cached result.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void TextGeometry::AddQuad(const UIVertex& tl, const UIVertex& tr, const UIVertex& br, const UIVertex& bl,
                           std::shared_ptr<Texture> texture) {
  // Vertices and quad entries must grow together, as quad q owns the four vertices from q * 4.
  vertices.insert(vertices.end(), {tl, tr, br, bl});
  quads.push_back({std::move(texture), false, -1});
}

Font* Text::ResolvedFont() const { return font_ ? font_.get() : Font::Default().get(); }

TextLayoutSettings Text::Settings() const {
  TextLayoutSettings s;
  s.font = ResolvedFont();
  s.fontSize = fontSize_;
  s.alignment = alignment_;
  s.wrap = horizontal_ == HorizontalOverflow::Wrap;
  s.truncate = vertical_ == VerticalOverflow::Truncate;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.bestFit = bestFit_;
  s.minFontSize = minSize_;
  s.rect = object() ? transform().rect() : Rect{};
  return s;
}

const TextLayoutResult& Text::Layout() const {
  TextLayoutSettings s = Settings();
  Cache& c = cache_;
  // Any new setting that affects layout has to be both compared and stored here, or changing it
  // would leave the old layout on show. Colour and outline are absent because they are applied
  // afterwards.
  if (!c.valid || c.text != text_ || c.font != s.font || c.fontSize != s.fontSize || c.alignment != s.alignment ||
      c.wrap != s.wrap || c.truncate != s.truncate || c.richText != s.richText || c.lineSpacing != s.lineSpacing ||
      c.bestFit != s.bestFit || c.minSize != s.minFontSize || !(c.rect == s.rect)) {
    c.layout = LayoutText(text_, s);
    c.valid = true;
    c.text = text_;
    c.font = s.font;
    c.fontSize = s.fontSize;
    c.alignment = s.alignment;
    c.wrap = s.wrap;
    c.truncate = s.truncate;
    c.richText = s.richText;
    c.lineSpacing = s.lineSpacing;
    c.bestFit = s.bestFit;
    c.minSize = s.minFontSize;
    c.rect = s.rect;
  }
  return c.layout;
}

float Text::preferredWidth() const {
  TextLayoutSettings s = Settings();
  s.wrap = false;
  s.truncate = false;
  // Measures at the full fontSize rather than a shrunken one. The text is laid out on every call,
  // leaving the cache untouched.
  s.bestFit = false;
  return LayoutText(text_, s).width;
}

float Text::preferredHeight() const {
  TextLayoutSettings s = Settings();
  s.truncate = false;
  s.bestFit = false;
  return LayoutText(text_, s).height;
}

TextGeometry Text::BuildGeometry() const {
  TextGeometry g;
  const TextLayoutResult& layout = Layout();
  g.vertices.reserve(layout.quads.size() * 4);
  g.quads.reserve(layout.quads.size());
  for (const LaidQuad& q : layout.quads) {
    Color c = q.ColorOn(color_);
    Vec2 pos[4], tex[4];
    q.Corners(pos, tex);
    for (int k = 0; k < 4; ++k) g.vertices.push_back({pos[k], c, tex[k]});
    g.quads.push_back({q.texture, q.placeholder, q.sourceIndex});
  }
  // The hook gets a copy, so its edits never reach the cached layout or build up over rebuilds.
  ModifyGeometry(g);
  return g;
}

bool Text::GetGlyphQuad(uint32_t codepoint, std::shared_ptr<Texture>& texture, UvRect& uv) const {
  Font* f = ResolvedFont();
  // Uses the size after best fit, so an added glyph matches the visible text. On failure the
  // outputs are left unchanged.
  const int size = shownFontSize();
  if (!f || size <= 0) return false;
  const Font::Glyph& g = f->GetGlyph(codepoint, size);
  if (!g.texture) return false;
  texture = g.texture;
  uv = g.uv;
  return true;
}

void Text::PopulateMeshes(std::vector<Mesh>& out) const {
  if (!object()) return;
  TextGeometry g = BuildGeometry();
  // A subclass may leave the two lists out of step; only quads with all four vertices are drawn.
  size_t quadCount = std::min(g.quads.size(), g.vertices.size() / 4);
  const size_t first = out.size();
  // Consecutive quads of one texture share a mesh; the outline goes first, underneath.
  auto emit = [&](size_t q, Vec2 offset, const Color* tint) {
    const auto& quad = g.quads[q];
    if (quad.placeholder) return;
    // The first test avoids adding to a mesh that was in the list before this call. Only the last
    // mesh is considered, so textures A, B, A give three meshes and the drawing order is kept.
    if (out.size() == first || out.back().texture != quad.texture) {
      out.emplace_back();
      out.back().texture = quad.texture;
    }
    UIVertex v[4];
    for (int k = 0; k < 4; ++k) {
      v[k] = g.vertices[q * 4 + k];
      v[k].position = v[k].position + offset;
      if (tint) v[k].color = {tint->r, tint->g, tint->b, tint->a * v[k].color.a};
    }
    out.back().AddQuad(v[0], v[1], v[2], v[3]);
  };
  if (outline_) {
    Vec2 d = outlineDistance_;
    // Each corner offset repeats the whole text, so ten drawn glyphs with an outline make 50
    // quads.
    for (Vec2 off : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
      for (size_t q = 0; q < quadCount; ++q) emit(q, off, &outlineColor_);
  }
  for (size_t q = 0; q < quadCount; ++q) emit(q, {}, nullptr);
}

}  // namespace engine
