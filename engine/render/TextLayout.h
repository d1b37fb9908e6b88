#pragma once
// Lays out a label: rich-text tags, line breaks, wrapping by the Unicode
// line-breaking rules, alignment, line spacing, vertical truncation and best
// fit, into one quad per visible glyph in text
// order. Local space is y up, in the label's pixels.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextLayoutSettings {
  Font* font = nullptr;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the rect's width
  bool truncate = true;   // drop lines below the rect (the first line always stays)
  float lineSpacing = 1;  // times the font's line height
  bool richText = true;
  // Best fit: when the text does not fit the rect at fontSize (a line
  // dropped, wider than the rect, or a word broken inside), the largest size
  // down to minFontSize at which it does.
  bool bestFit = false;
  int minFontSize = 10;
  Rect rect;
};

struct LaidQuad {
  // Corners: top-left and bottom-right, y up.
  Vec2 topLeft, bottomRight;
  UvRect uv;
  std::shared_ptr<Texture> texture;
  std::optional<Color> tagColor;  // from a <color> tag; else the label's colour
  bool placeholder = false;       // a <quad/>: takes space, draws nothing
  int sourceIndex = 0;            // byte offset of the glyph (or tag) in the text

  // The colour on a label of colour base (a tag's colour times base's alpha).
  Color ColorOn(Color base) const {
    return tagColor ? Color{tagColor->r, tagColor->g, tagColor->b, tagColor->a * base.a} : base;
  }
  // Corners top-left, top-right, bottom-right, bottom-left and their texture coordinates.
  void Corners(Vec2 pos[4], Vec2 tex[4]) const {
    pos[0] = topLeft, pos[1] = {bottomRight.x, topLeft.y}, pos[2] = bottomRight, pos[3] = {topLeft.x, bottomRight.y};
    tex[0] = {uv.u0, uv.v0}, tex[1] = {uv.u1, uv.v0}, tex[2] = {uv.u1, uv.v1}, tex[3] = {uv.u0, uv.v1};
  }
};

struct TextLayoutResult {
  std::vector<LaidQuad> quads;
  int fontSize = 0;       // the size laid out (best fit may choose a smaller one)
  int lineCount = 0;      // lines shown
  int totalLines = 0;     // lines before truncation
  float width = 0;        // widest line shown
  float naturalWidth = 0; // widest line of all
  float height = 0;       // of the lines shown
  bool splitWord = false; // a word wider than the rect was broken inside
};

TextLayoutResult LayoutText(const std::string& utf8, const TextLayoutSettings& settings);

// Parses a rich-text colour value: #RRGGBB, #RRGGBBAA or a colour name.
std::optional<Color> ParseRichTextColor(const std::string& value);

}  // namespace engine
