#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/Canvas.h"

namespace engine::Screen {
namespace {
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
}  // namespace

int width() { return gWidth; }
int height() { return gHeight; }

void SetSize(int w, int h) {
  StaticResets::Register("engine::Screen", [] {
    gWidth = kDefaultWidth;
    gHeight = kDefaultHeight;
  });
  if (w <= 0 || h <= 0) {
    Log::Error("Screen size " + std::to_string(w) + "x" + std::to_string(h) + " ignored");
    return;
  }
  if (w == gWidth && h == gHeight) return;
  gWidth = w;
  gHeight = h;
  Canvas::RefreshAll();
}
}  // namespace engine::Screen
