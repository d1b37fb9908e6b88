#pragma once
// A label: font, size, colour, alignment, wrapping, line spacing, overflow,
// <color=...> rich text and <quad .../> placeholders, an outline colour, and
// preferred sizes. Its geometry has four vertices per visible glyph in text
// order (top-left, top-right, bottom-right, bottom-left); blanks, line breaks
// and tags have none, and a <quad/> has one placeholder quad that draws
// nothing. Subclasses may rework the geometry in ModifyGeometry.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct TextGeometry {
  struct Quad {
    std::shared_ptr<Texture> texture;  // null: untextured colour
    bool placeholder = false;          // takes space, never drawn
    int sourceIndex = -1;              // byte offset in the text; -1 for added quads
  };
  std::vector<UIVertex> vertices;  // 4 per quad
  std::vector<Quad> quads;
  int quadCount() const { return static_cast<int>(quads.size()); }
  // Appends a quad (corners top-left, top-right, bottom-right, bottom-left).
  void AddQuad(const UIVertex& tl, const UIVertex& tr, const UIVertex& br, const UIVertex& bl,
               std::shared_ptr<Texture> texture);
};

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // Null: the default font (DejaVu Sans with its CJK fallback).
  const std::shared_ptr<Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalOverflow horizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalOverflow h) { horizontal_ = h; }
  VerticalOverflow verticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalOverflow v) { vertical_ = v; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool r) { richText_ = r; }
  // Best fit: a text that does not fit its rect at fontSize is shown at the
  // largest size down to the minimum at which it does. Off for labels whose
  // size the game sets; their boxes must hold their longest text.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { minSize_ = s; }
  // The size the last layout used (fontSize unless best fit shrank it).
  int shownFontSize() const { return Layout().fontSize; }

  // Outline: the glyphs drawn underneath in the outline colour, offset by
  // (+-x, +-y). The outline's alpha is multiplied by the glyph's.
  bool hasOutline() const { return outline_; }
  void SetOutline(bool on) { outline_ = on; }
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color c) { outlineColor_ = c; }
  Vec2 outlineDistance() const { return outlineDistance_; }
  void SetOutlineDistance(Vec2 d) { outlineDistance_ = d; }

  // Width of the widest line without wrapping; height of the text wrapped at
  // the rect's width without truncation.
  float preferredWidth() const;
  float preferredHeight() const;

  // The glyph geometry after ModifyGeometry, before the outline is added.
  TextGeometry BuildGeometry() const;
  // The atlas texture and coordinates of a glyph of this label's font and size.
  bool GetGlyphQuad(uint32_t codepoint, std::shared_ptr<Texture>& texture, UvRect& uv) const;
  // Forces the layout to be made again on the next draw.
  void SetVerticesDirty() { cache_.valid = false; }

  void PopulateMeshes(std::vector<Mesh>& out) const override;

 protected:
  // Geometry hook: may recolour vertices and append quads (for instance an
  // underline textured with GetGlyphQuad). Runs on every rebuild.
  virtual void ModifyGeometry(TextGeometry& /*geometry*/) const {}

 private:
  Font* ResolvedFont() const;
  TextLayoutSettings Settings() const;
  const TextLayoutResult& Layout() const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
  VerticalOverflow vertical_ = VerticalOverflow::Truncate;
  float lineSpacing_ = 1;
  bool richText_ = true;
  bool bestFit_ = false;
  int minSize_ = 10;
  bool outline_ = false;
  Color outlineColor_ = Color::Black();
  Vec2 outlineDistance_{2, 2};

  struct Cache {
    bool valid = false;
    std::string text;
    Font* font = nullptr;
    int fontSize = 0;
    TextAnchor alignment{};
    bool wrap = false, truncate = false, richText = false, bestFit = false;
    int minSize = 0;
    float lineSpacing = 0;
    Rect rect;
    TextLayoutResult layout;
  };
  mutable Cache cache_;
};

}  // namespace engine
