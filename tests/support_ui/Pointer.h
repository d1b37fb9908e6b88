#pragma once
// Scripted single-touch input in screen pixels (origin top-left). Every call
// feeds the engine's input queue and steps the world, so touches travel the
// real path: input feed, event system, handlers.
#include "engine/core/Math.h"
#include "tests/support/World.h"

namespace testing_world {

class ScriptedPointer {
 public:
  explicit ScriptedPointer(World& world) : world_(world) {}

  // Down at the point; one frame.
  void Press(engine::Vec2 screen);
  // Moves in equal steps, one move per frame, arriving on the last frame.
  void MoveTo(engine::Vec2 screen, int frames = 1);
  // Up where the pointer is; one frame.
  void Release();
  // Press and Release at the point; two frames.
  void Tap(engine::Vec2 screen);
  // Press at from, MoveTo(to, frames), Release.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 5);
  // Wheel notches at the point (positive away from the user); one frame.
  void Wheel(engine::Vec2 screen, float notches);

  // Screen point of a canvas reference pixel (reference pixels from the
  // canvas centre, y up: world point times 177.77779) at a screen size, or at
  // the current one.
  static engine::Vec2 ReferenceToScreen(engine::Vec2 reference, int screenWidth, int screenHeight);
  static engine::Vec2 ReferenceToScreen(engine::Vec2 reference);
  // Sets the screen size, then taps the reference point.
  void TapReference(engine::Vec2 reference, int screenWidth, int screenHeight);

  engine::Vec2 position() const { return position_; }

 private:
  World& world_;
  engine::Vec2 position_;
};

}  // namespace testing_world
