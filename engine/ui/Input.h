#pragma once
// The input feed. Backends (the SDL window) and tests push raw input here in
// screen pixels (origin top-left); the event system reads it in the Input
// phase of the frame step. Single touch: the mouse or one scripted pointer.
#include "engine/core/Math.h"

namespace engine::Input {
// Pointer state at the given screen point. Each change is queued and the
// event system replays queued changes in order in the next Input phase.
void FeedPointerMove(Vec2 screen);
void FeedPointerDown(Vec2 screen);
void FeedPointerUp(Vec2 screen);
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
}  // namespace engine::Input
