#pragma once
// The input feed. The platform's input queue (filled by the window's event
// pump) and the Feed calls below (tests, the autoplayer) carry raw input in
// screen pixels (origin the canvas area's top-left, see Screen.h; the pump
// converts window points); the event system pulls it in the Input
// phase of the frame step. Single touch: the mouse or one scripted pointer.
// Main thread only.
#include <functional>

#include "engine/core/Math.h"
#include "engine/platform/InputQueue.h"

namespace engine::Input {
// Pointer state at the given screen point. Each change is queued and the
// event system replays queued changes in order in the next Input phase.
void FeedPointerMove(Vec2 screen);
void FeedPointerDown(Vec2 screen);
void FeedPointerUp(Vec2 screen);
// deltaY in wheel notches, positive when the wheel turns away from the user.
void FeedWheel(Vec2 screen, float deltaY);
// Escape and Backspace.
void FeedBackKey();

// Read side (the event system and game code).
Vec2 pointerPosition();
bool pointerHeld();
// True in the frame in which the back key arrived.
bool backKeyDown();
// Clears everything (tests).
void Reset();

// One queued change, as the event system replays it (a back key carries the
// pointer's position).
using Change = InputEvent;
// Starts a new input frame (the back key of the last frame is over), then
// applies the queued changes in order, calling onChange after each one has
// reached the read side. Changes fed from inside onChange wait for the next
// frame. A down while the pointer is held, or an up while it is not, is logged
// and replayed as a move.
void ReplayQueued(const std::function<void(const Change&)>& onChange);
}  // namespace engine::Input
