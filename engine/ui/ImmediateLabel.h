#pragma once
// Immediate-mode labels: text asked for during a frame is drawn in that frame
// above every canvas, in screen pixels (a frame-rate counter, debug lines).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace engine::ImmediateLabel {

struct Style {
  int fontSize = 14;  // screen pixels
  Color color = Color::White();
  bool wordWrap = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::shared_ptr<Font> font;  // null: the default font
};

// Draws text in this frame inside the screen rectangle (x, y = top-left, y down).
void Draw(Rect screenRect, std::string text, const Style& style = {});

struct Entry {
  Rect rect;
  std::string text;
  Style style;
  int64_t frame = 0;
};
// The labels asked for in the current frame, in order.
std::vector<Entry> CurrentFrame();

}  // namespace engine::ImmediateLabel
