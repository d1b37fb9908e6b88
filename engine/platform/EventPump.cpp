/*
 * Drains the SDL queue in Poll and splits it in two: pointer, wheel and back key go to InputQueue,
 * window changes go into the returned list. Pointer and LetGo share one Touch record and keep Down
 * and Up strictly paired, whatever SDL reports. Window ends a held touch through LetGo before it
 * reports the change that caused it.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/platform/InputQueue.h"
#include "engine/platform/XErrors.h"

namespace engine::EventPump {
namespace {
Vec2 At(int x, int y) { return InputQueue::FromWindow({static_cast<float>(x), static_cast<float>(y)}); }

struct Touch {
  bool held = false;
  Vec2 last;
};
Touch& T() {
  static Touch touch;
  return touch;
}

void Pointer(InputEvent::Kind kind, Vec2 at) {
  Touch& t = T();
  // Kept for moves without a button as well, since LetGo has no event of its own to take a
  // position from.
  t.last = at;
  if (kind == InputEvent::Kind::Down) {
    // A second Down without an Up between them becomes a Move, so readers of the queue see one
    // press per release.
    if (t.held) kind = InputEvent::Kind::Move;
    t.held = true;
  } else if (kind == InputEvent::Kind::Up) {
    if (!t.held) kind = InputEvent::Kind::Move;  // already ended by a focus loss
    t.held = false;
  }
  InputQueue::Push({kind, at, 0});
}

// The window stops seeing the pointer: a held touch ends as a release.
void LetGo() {
  Touch& t = T();
  // Losing the focus and then being minimised calls this twice; the second call finds nothing
  // held, so one Up is sent.
  if (!t.held) return;
  t.held = false;
  InputQueue::Push({InputEvent::Kind::Up, t.last, 0});
}

void Window(const SDL_WindowEvent& w, std::vector<WindowEvent>& out) {
  using Kind = WindowEvent::Kind;
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // An empty size is dropped, so receivers of Resize can count on both sides being at least 1.
      if (w.data1 > 0 && w.data2 > 0) out.push_back({Kind::Resize, w.data1, w.data2});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      LetGo();
      out.push_back({Kind::Minimise, 0, 0});
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      LetGo();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // Three SDL events map to Restore, so it can arrive without a Minimise before it.
    case SDL_WINDOWEVENT_SHOWN:
      out.push_back({Kind::Restore, 0, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      LetGo();
      out.push_back({Kind::FocusLost, 0, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back({Kind::FocusGained, 0, 0});
      break;
    default:
      break;
  }
}
}  // namespace

std::vector<WindowEvent> Poll() {
  std::vector<WindowEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back({WindowEvent::Kind::Close, 0, 0});
        break;
      case SDL_MOUSEMOTION:
        Pointer(InputEvent::Kind::Move, At(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Pointer(InputEvent::Kind::Down, At(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Pointer(InputEvent::Kind::Up, At(e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The wheel position is read from SDL's current mouse state, in window coordinates like
        // the other events.
        SDL_GetMouseState(&x, &y);
        InputQueue::Push({InputEvent::Kind::Wheel, At(x, y), e.wheel.preciseY});
        break;
      }
      case SDL_KEYDOWN:
        // Key repeats are skipped: holding the key down counts as one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                              e.key.keysym.sym == SDLK_AC_BACK))
          InputQueue::Push({InputEvent::Kind::BackKey, {}, 0});
        break;
      case SDL_WINDOWEVENT:
        Window(e.window, out);
        break;
      default:
        break;
    }
  }
  // Destroyed by another X client: the game ends as a close does.
  if (XErrors::TakeWindowLost()) out.push_back({WindowEvent::Kind::Close, 0, 0});
  return out;
}

// With a null event SDL leaves what arrived in its queue, so the next Poll still gets it.
void WaitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

// No Up is pushed for a touch that was held.
void Reset() { T() = {}; }

}  // namespace engine::EventPump
