#pragma once
// The event camera: orthographic, centred at the world origin, showing the
// root canvases' reference rect: 10.8 world units tall (1920 reference pixels
// / 177.77779 pixels per unit) unless the screen is so narrow that the
// canvas grows taller (Canvas.h), as wide as the screen's aspect gives. Screen points are pixels with the origin at the
// top-left of the canvas area (see Screen.h).
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace engine::Camera {
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
inline constexpr float kPixelsPerUnit = 1920.0f / 10.8f;  // 177.77779
inline constexpr float kWorldHeight = 10.8f;  // at the reference height

// World units visible across and down the screen.
float WorldWidth();
float WorldHeight();
Vec2 ScreenToWorld(Vec2 screen);
Vec2 WorldToScreen(Vec2 world);
// Screen point to the local space of a transform's object; false when the
// object's matrix cannot be inverted (scale 0).
bool ScreenToLocal(const Transform& t, Vec2 screen, Vec2& local);
}  // namespace engine::Camera
