#pragma once
// Plain input events in screen pixels (origin top-left), queued in the order
// they happened: the window's event pump, the autoplayer and tests push; the
// UI's input feed takes them in its frame phase. Main thread only.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct InputEvent {
  enum class Kind { Move, Down, Up, Wheel, BackKey };
  Kind kind = Kind::Move;
  Vec2 screen;
  float wheelDelta = 0;  // wheel notches, positive away from the user
};

namespace InputQueue {
void Push(const InputEvent& event);
// Where screen pixels start in the window (the letterboxed canvas area's
// top-left corner, set by the UI's screen); the window's event pump turns
// its points into screen points with FromWindow.
void SetWindowOrigin(Vec2 origin);
Vec2 FromWindow(Vec2 window);
// Everything queued so far, oldest first; the queue is empty afterwards.
std::vector<InputEvent> TakeAll();
void Clear();
}  // namespace InputQueue

}  // namespace engine
