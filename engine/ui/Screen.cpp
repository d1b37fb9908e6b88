/*
 * Keeps the window size and the canvas area derived from it as file-level state, which the getters
 * only read. SetSize replaces both together, and the reset it registers puts the defaults back.
 * Pointer conversion is left to InputQueue, which is told the area's corner whenever the area is
 * recomputed.
 */
#include "engine/ui/Screen.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/Canvas.h"

namespace engine::Screen {
namespace {
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
int gWindowWidth = kDefaultWidth;
int gWindowHeight = kDefaultHeight;
Area gArea{0, 0, kDefaultWidth, kDefaultHeight};

// Centred, as large as fits, between 9:21 and 3:4.
Area Fit(int w, int h) {
  // Cross-multiplying in 64 bits compares the shapes without rounding or overflow. 1920x1080 is
  // too wide (7680 > 3240), so the width becomes 810 and x 555.
  const int64_t w64 = w, h64 = h;
  Area a{0, 0, w, h};
  if (w64 * kNarrowestHeight < h64 * kNarrowestWidth) {
    a.height = static_cast<int>((w64 * kNarrowestHeight + kNarrowestWidth / 2) / kNarrowestWidth);
    a.y = (h - a.height) / 2;
  } else if (w64 * kWidestHeight > h64 * kWidestWidth) {
    a.width = static_cast<int>((h64 * kWidestWidth + kWidestHeight / 2) / kWidestHeight);
    a.x = (w - a.width) / 2;
  }
  return a;
}
}  // namespace

int width() { return gArea.width; }
int height() { return gArea.height; }
int windowWidth() { return gWindowWidth; }
int windowHeight() { return gWindowHeight; }
Area CanvasArea() { return gArea; }

Vec2 WindowToCanvas(Vec2 window) { return InputQueue::FromWindow(window); }

void SetSize(int w, int h) {
  StaticResets::Register("engine::Screen", [] {
    gWindowWidth = kDefaultWidth;
    gWindowHeight = kDefaultHeight;
    gArea = Fit(kDefaultWidth, kDefaultHeight);
    InputQueue::SetWindowOrigin({});
  });
  if (w <= 0 || h <= 0) {
    Log::Error("Screen size " + std::to_string(w) + "x" + std::to_string(h) + " ignored");
    return;
  }
  if (w == gWindowWidth && h == gWindowHeight) return;
  gWindowWidth = w;
  gWindowHeight = h;
  gArea = Fit(w, h);
  // Area and origin are set before the refresh, so canvases refreshed here see the new size.
  InputQueue::SetWindowOrigin({static_cast<float>(gArea.x), static_cast<float>(gArea.y)});
  Canvas::RefreshAll();
}
}  // namespace engine::Screen
