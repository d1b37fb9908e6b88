#pragma once
// The SDL event pump of the window: the mouse is the single touch, Escape,
// Backspace and the Android back key are the back key; those go to the input
// queue. A touch held when the window loses focus, is hidden (unmapped) or is
// minimised ends there as a release at the last pointer position; the button's
// own release that may come later is then only a move. A window that an X
// error reports gone (XErrors) comes back as a close. What happens to the
// window itself is handed back to the loop that runs it. Needs SDL video
// started (the window backend starts it).
#include <vector>

namespace engine::EventPump {

struct WindowEvent {
  enum class Kind { Close, Resize, Minimise, Restore, FocusLost, FocusGained };
  Kind kind = Kind::Close;
  int width = 0, height = 0;  // Resize only
};

// Takes every pending SDL event: input to the input queue, window events
// returned in order.
std::vector<WindowEvent> Poll();
// Blocks until an event arrives or the time is up (a minimised window).
void WaitForEvent(int timeoutMs);
// Forgets the held touch (a new window, tests).
void Reset();

}  // namespace engine::EventPump
