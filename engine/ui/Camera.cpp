#include "engine/ui/Camera.h"

#include "engine/core/Object.h"
#include "engine/ui/Screen.h"

namespace engine::Camera {

float WorldWidth() { return kWorldHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec2 ScreenToWorld(Vec2 screen) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {(screen.x / w - 0.5f) * WorldWidth(), (0.5f - screen.y / h) * kWorldHeight};
}

Vec2 WorldToScreen(Vec2 world) {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {(world.x / WorldWidth() + 0.5f) * w, (0.5f - world.y / kWorldHeight) * h};
}

bool ScreenToLocal(const Transform& t, Vec2 screen, Vec2& local) {
  Affine2 m = t.LocalToWorld();
  if (m.Determinant() == 0) return false;
  local = m.Inverse().Apply(ScreenToWorld(screen));
  return true;
}

}  // namespace engine::Camera
