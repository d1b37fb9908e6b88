/*
 * Turns scripted gestures into engine input. Each primitive feeds one event and then steps the
 * world, so no two events share a frame; the last position is kept so that a move starts, and a
 * release lands, where the pointer was left.
 */
#include "tests/support_ui/Pointer.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace testing_world {

using engine::Vec2;

void ScriptedPointer::Press(Vec2 screen) {
  position_ = screen;
  engine::Input::FeedPointerDown(screen);
  world_.Step();
}

void ScriptedPointer::MoveTo(Vec2 screen, int frames) {
  if (frames < 1) frames = 1;
  Vec2 from = position_;
  for (int i = 1; i <= frames; ++i) {
    // Four frames from x 0 to 100 stop at 25, 50, 75 and 100; the last takes the target itself,
    // free of rounding.
    position_ = i == frames ? screen : engine::Lerp(from, screen, static_cast<float>(i) / static_cast<float>(frames));
    engine::Input::FeedPointerMove(position_);
    world_.Step();
  }
}

void ScriptedPointer::Release() {
  engine::Input::FeedPointerUp(position_);
  world_.Step();
}

void ScriptedPointer::Tap(Vec2 screen) {
  Press(screen);
  Release();
}

void ScriptedPointer::Drag(Vec2 from, Vec2 to, int frames) {
  Press(from);
  MoveTo(to, frames);
  Release();
}

void ScriptedPointer::Wheel(Vec2 screen, float notches) {
  position_ = screen;
  engine::Input::FeedWheel(screen, notches);
  world_.Step();
}

Vec2 ScriptedPointer::ReferenceToScreen(Vec2 reference, int screenWidth, int screenHeight) {
  // Height alone sets the scale. If the reference height were 1000, a 500 pixel high screen would
  // give 0.5, and reference (100, 100) would lie 50 pixels right of the centre and 50 above it.
  float scale = static_cast<float>(screenHeight) / engine::Canvas::ReferenceSizeFor(screenWidth, screenHeight).y;
  return {static_cast<float>(screenWidth) * 0.5f + reference.x * scale,
          static_cast<float>(screenHeight) * 0.5f - reference.y * scale};
}

Vec2 ScriptedPointer::ReferenceToScreen(Vec2 reference) {
  return ReferenceToScreen(reference, engine::Screen::width(), engine::Screen::height());
}

void ScriptedPointer::TapReference(Vec2 reference, int screenWidth, int screenHeight) {
  // Must come first: the conversion below reads the current screen size.
  engine::Screen::SetSize(screenWidth, screenHeight);
  Tap(ReferenceToScreen(reference));
}

}  // namespace testing_world
