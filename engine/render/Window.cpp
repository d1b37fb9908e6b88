/*
 * Runs the engine in fixed steps, either in an SDL window or headless. In the window loop a
 * runtime hook feeds SDL events to input, screen size and application state during each step, and
 * the loop then sleeps until the next frame is due. The headless loop steps without waiting. Both
 * stop at the frame limit or when the caller's quit callback says so, and can write a screenshot
 * before tearing down.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Offscreen.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
constexpr float kStep = 1.0f / 60.0f;

class WindowRenderer : public Renderer {
 public:
  // Borrows the SDL renderer; RunWindowLoop destroys it after this object is gone.
  explicit WindowRenderer(SDL_Renderer* r) : renderer_(r), drawer_(r) {}
  // Detaches while drawer_ still exists, since members are destroyed after this body.
  ~WindowRenderer() override { Detach(); }
  bool SaveScreenshot(const std::string& pngPath) override {
    // Makes sure there is a last frame to save. The picture is drawn again from that list rather
    // than read back from the window.
    if (framesRendered() == 0) RenderFrame();
    return sdl::SaveDrawListPng(lastFrame(), pngPath);
  }

 protected:
  void Draw(const DrawList& list) override {
    drawer_.Draw(list);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_;
  sdl::Drawer drawer_;
};

struct WindowState {
  bool closed = false;
  bool minimised = false;
};

void PumpEvents(WindowState& st) {
  SDL_Event e;
  auto& rt = Runtime::Get();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        st.closed = true;
        break;
      case SDL_MOUSEMOTION:
        Input::FeedPointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::FeedPointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::FeedPointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEWHEEL: {
        // A wheel event's own x and y are scroll amounts, so the pointer position is asked for
        // separately.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        Input::FeedWheel({static_cast<float>(x), static_cast<float>(y)}, e.wheel.preciseY);
        break;
      }
      case SDL_KEYDOWN:
        // Key repeats are ignored, so holding the key counts as one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                              e.key.keysym.sym == SDLK_AC_BACK))
          Input::FeedBackKey();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (e.window.data1 > 0 && e.window.data2 > 0) Screen::SetSize(e.window.data1, e.window.data2);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag keeps pause and resume paired: a repeated minimise pauses once, and the
            // events below resume only after a pause.
            if (!st.minimised) {
              st.minimised = true;
              rt.SetApplicationPause(true);
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (st.minimised) {
              st.minimised = false;
              rt.SetApplicationPause(false);
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            rt.SetApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            rt.SetApplicationFocus(true);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

// A negative limit means no limit; 0 is reached before the first step.
bool FramesDone(const RunOptions& o, int64_t done) { return o.frames >= 0 && done >= o.frames; }
bool QuitAsked(const RunOptions& o) { return o.quitRequested && o.quitRequested(); }
}  // namespace

RunResult RunWindowLoop(const RunOptions& options) {
  RunResult result;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: video could not start: ") + SDL_GetError());
    return result;
  }
  // Set before any texture exists, because SDL reads this hint when a texture is created.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  int w = options.width > 0 ? options.width : 540, h = options.height > 0 ? options.height : 960;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE);
  SDL_Renderer* sdlRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // Covers both failures, as the renderer is also null when the window is.
  if (!sdlRenderer) {
    Log::Error(std::string("window could not be made: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return result;
  }
  // The system may have granted a size other than the one asked for.
  SDL_GetWindowSize(window, &w, &h);
  Screen::SetSize(w, h);
  result.ok = true;
  {
    // This inner scope ends the WindowRenderer before SDL_DestroyRenderer below. The hook refers
    // to state, so it is removed before the scope closes.
    WindowState state;
    WindowRenderer renderer(sdlRenderer);
    renderer.Attach();
    auto& rt = Runtime::Get();
    auto hook = rt.AddHook(Phase::PlatformEvents, [&state] { PumpEvents(state); }, -1000);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const auto period = static_cast<Uint64>(static_cast<double>(freq) * kStep);
    Uint64 next = SDL_GetPerformanceCounter();
    while (!state.closed && !FramesDone(options, result.frames)) {
      if (state.minimised) {
        // No step runs while minimised, so the hook does not either and events are pumped by hand.
        // Passing null leaves the event in the queue for PumpEvents. These rounds don't count as
        // frames.
        SDL_WaitEventTimeout(nullptr, 100);
        PumpEvents(state);
        // Restarts the schedule, so the time spent minimised is not treated as lateness.
        next = SDL_GetPerformanceCounter();
        continue;
      }
      rt.Step(kStep);
      ++result.frames;
      if (QuitAsked(options)) break;
      // Advances from the planned time, not from now, so small delays don't add up.
      next += period;
      Uint64 now = SDL_GetPerformanceCounter();
      // Early frames sleep for the remainder in whole milliseconds. Frames less than a quarter of
      // a second late run on without sleeping until they catch up.
      if (next > now)
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
      else if (now - next > freq / 4)
        next = now;  // far behind (a stall): do not try to catch up
    }
    if (!options.screenshot.empty()) result.screenshotWritten = renderer.SaveScreenshot(options.screenshot);
    rt.RemoveHook(hook);
  }
  SDL_DestroyRenderer(sdlRenderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return result;
}

RunResult RunHeadless(const RunOptions& options) {
  RunResult result;
  OffscreenRenderer renderer(options.width > 0 ? options.width : 540, options.height > 0 ? options.height : 960);
  if (!renderer.ok()) return result;
  result.ok = true;
  renderer.SetRasteriseEveryFrame(options.rasteriseEveryFrame);
  renderer.Attach();
  RunOptions o = options;
  // There is no window to close, so an unlimited run is capped at 600 steps, ten seconds of engine
  // time.
  if (o.frames < 0) o.frames = 600;
  auto& rt = Runtime::Get();
  while (!FramesDone(o, result.frames)) {
    rt.Step(kStep);
    ++result.frames;
    if (QuitAsked(o)) break;
  }
  if (!o.screenshot.empty()) {
    // With a limit of 0 nothing has been stepped, so one frame is rendered for the screenshot.
    if (renderer.framesRendered() == 0) renderer.RenderFrame();
    result.screenshotWritten = renderer.SaveScreenshot(o.screenshot);
  }
  renderer.Detach();
  return result;
}

}  // namespace engine
