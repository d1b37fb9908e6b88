#pragma once
// The screen: the window (or offscreen surface) and the canvas area in it.
// The window may take any shape; the canvas never gets narrower than 9:21
// nor wider than 3:4. Beyond those it is letterboxed: centred, as large as
// fits, with black bars on the other two sides. Everything above the
// backends (the canvases, the camera, pointer positions, game code) sees the
// canvas area: width() and height() are its size, and screen points are
// pixels with the origin at its top-left corner. Set by the window or
// offscreen backend, or by tests. Default 540x960.
#include "engine/core/Math.h"

namespace engine::Screen {
// The canvas area's size in pixels.
int width();
int height();
// The whole window in pixels.
int windowWidth();
int windowHeight();
// Where the canvas area lies in the window (window pixels, x/y = top-left).
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Area&) const = default;
};
Area CanvasArea();
// A window point (from the window system) as a screen point of the canvas
// area; the window's event pump converts its points so.
Vec2 WindowToCanvas(Vec2 window);
// Sets the window size; the canvas area follows.
void SetSize(int windowWidth, int windowHeight);

// The narrowest and widest canvas shapes, width:height.
inline constexpr int kNarrowestWidth = 9, kNarrowestHeight = 21;
inline constexpr int kWidestWidth = 3, kWidestHeight = 4;
}  // namespace engine::Screen
