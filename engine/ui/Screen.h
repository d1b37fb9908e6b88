#pragma once
// The screen (window) size in pixels; set by the window or offscreen backend,
// or by tests. Default 540x960.
namespace engine::Screen {
int width();
int height();
void SetSize(int width, int height);
}  // namespace engine::Screen
