#pragma once
// X errors of the window. Xlib's own handler prints the error and exits the
// process, so a window destroyed by another X client (not closed through the
// window manager) would end the game without writing its stores. Ours logs
// the error and, when it says the window or its drawable no longer exists,
// asks the window's loop to close as a close request would (the event pump
// reports it as a close). Install before SDL starts its video: SDL chains its
// own handler to the one it finds and puts that one back when it stops.
// Without X11 at build time both calls do nothing.
namespace engine::XErrors {

void Install();
// True once since the last call when an X error said that the window is gone.
bool TakeWindowLost();

}  // namespace engine::XErrors
