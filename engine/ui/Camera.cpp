/*
 * Converts points between screen pixels and world units through a 0 to 1 fraction of the screen,
 * flipping y because pixels count down and world y counts up.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine::Camera {

float WorldWidth() { return Canvas::ReferenceSize().x / kPixelsPerUnit; }
float WorldHeight() { return Canvas::ReferenceSize().y / kPixelsPerUnit; }

Vec2 ScreenToWorld(Vec2 screen) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // On a 1080x1920 screen pixel (0, 0) gives (-0.5 * 6.075, 0.5 * 10.8) = (-3.0375, 5.4).
  return {(screen.x / w - 0.5f) * WorldWidth(), (0.5f - screen.y / h) * WorldHeight()};
}

Vec2 WorldToScreen(Vec2 world) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {(world.x / WorldWidth() + 0.5f) * w, (0.5f - world.y / WorldHeight()) * h};
}

bool ScreenToLocal(const Transform& t, Vec2 screen, Vec2& local) {
  Affine2 m = t.LocalToWorld();
  if (m.Determinant() == 0) return false;
  local = m.Inverse().Apply(ScreenToWorld(screen));
  return true;
}

}  // namespace engine::Camera
