/*
 * Drives the runtime in fixed steps of 1/60 second, either in a window paced by real time or
 * headless as fast as the steps run. In the window loop a clock turns elapsed time into a number
 * of steps, events arrive through a hook inside each step, and the last step of a batch draws.
 * Both loops stop on a frame limit or a quit request, and can write a screenshot at the end.
 */
#include "engine/ui/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EventPump.h"
#include "engine/render/sdl/WindowBackend.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
constexpr float kStep = 1.0f / 60.0f;

struct WindowState {
  bool closed = false;
  bool minimised = false;
};

void PumpEvents(WindowState& st) {
  auto& rt = Runtime::Get();
  using Kind = EventPump::WindowEvent::Kind;
  for (const EventPump::WindowEvent& e : EventPump::Poll()) {
    switch (e.kind) {
      case Kind::Close:
        st.closed = true;
        break;
      case Kind::Resize:
        Screen::SetSize(e.width, e.height);
        break;
      case Kind::Minimise:
        // The flag makes repeated minimise or restore events reach the runtime only once per
        // change.
        if (!st.minimised) {
          st.minimised = true;
          rt.SetApplicationPause(true);
        }
        break;
      case Kind::Restore:
        if (st.minimised) {
          st.minimised = false;
          rt.SetApplicationPause(false);
        }
        break;
      case Kind::FocusLost:
        rt.SetApplicationFocus(false);
        break;
      case Kind::FocusGained:
        rt.SetApplicationFocus(true);
        break;
    }
  }
}

// A negative limit means endless; a limit of 0 is done before the first step.
bool FramesDone(const RunOptions& o, int64_t done) { return o.frames >= 0 && done >= o.frames; }

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
bool QuitAsked(const RunOptions& o) { return o.quitRequested && o.quitRequested(); }
}  // namespace

int StepClock::Advance(double realSeconds) {
  carried_ += std::max(0.0, realSeconds);
  // A hair of slack so that frames of exactly one step never round down.
  int steps = static_cast<int>((carried_ + 1e-9) / kStep);
  // The slack can round a step up slightly early, which would leave a tiny negative remainder.
  carried_ = std::max(0.0, carried_ - steps * kStep);
  // After a long stall the backlog is dropped, so the loop doesn't keep chasing lost time.
  if (steps > kMaxSteps) {
    steps = kMaxSteps;
    carried_ = 0;
  }
  return steps;
}

RunResult RunWindowLoop(const RunOptions& options) {
  RunResult result;
  auto backend = std::make_unique<WindowBackend>(options.title, options.width, options.height);
  if (!backend->ok()) return result;
  // Read now, because the backend is moved into the renderer below.
  const bool vsync = backend->vsync();
  int w = 0, h = 0;
  backend->GetSize(w, h);
  Screen::SetSize(w, h);
  result.ok = true;
  // The pump queues input for the event system: make sure it runs.
  EventSystem::Get();
  EventPump::Reset();
  WindowState state;
  Renderer renderer(std::move(backend));
  renderer.Attach();
  auto& rt = Runtime::Get();
  auto hook = rt.AddHook(Phase::PlatformEvents, [&state] { PumpEvents(state); }, -1000);
  auto now = options.now ? options.now : SteadySeconds;
  auto sleep = options.sleep ? options.sleep : [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
  StepClock clock;
  double last = now();
  bool quit = false;
  while (!quit && !state.closed && !FramesDone(options, result.frames)) {
    if (state.minimised) {
      // No steps run while minimised, so the hook doesn't fire; events must be pumped here or a
      // restore would go unnoticed. Resetting the clock and last keeps the minimised time from
      // turning into steps.
      EventPump::WaitForEvent(100);
      PumpEvents(state);
      clock.Restart();
      last = now();
      continue;
    }
    double t = now();
    int steps = clock.Advance(t - last);
    last = t;
    // The frame limit's last step is a frame's last step, so it is drawn.
    if (options.frames >= 0) steps = static_cast<int>(std::min<int64_t>(steps, options.frames - result.frames));
    // The conditions are checked again for each step because the event hook can close the window
    // in the middle of a batch.
    for (int i = 0; i < steps && !quit && !state.closed && !FramesDone(options, result.frames); ++i) {
      // With 3 steps due, the first two are skipped and the third draws.
      renderer.SetSkipping(i + 1 < steps);
      rt.Step(kStep);
      ++result.frames;
      quit = QuitAsked(options);
      if (state.minimised) clock.Restart();
    }
    // A batch cut short by quit or close may leave skipping on, and RenderFrame below would then
    // draw nothing.
    renderer.SetSkipping(false);
    if (steps == 0 || !vsync) sleep(clock.UntilNextStep());
  }
  if (!options.screenshot.empty()) {
    // Covers runs that ended before any frame was rendered, such as a limit of 0, so the
    // screenshot has a built list.
    if (renderer.framesRendered() == 0) renderer.RenderFrame();
    result.screenshotWritten = renderer.SaveScreenshot(options.screenshot);
  }
  // The hook refers to the local state, so it must not outlive this function.
  rt.RemoveHook(hook);
  return result;
}

RunResult RunHeadless(const RunOptions& options) {
  RunResult result;
  OffscreenRenderer renderer(options.width > 0 ? options.width : 540, options.height > 0 ? options.height : 960);
  if (!renderer.ok()) return result;
  result.ok = true;
  renderer.SetRasteriseEveryFrame(options.rasteriseEveryFrame);
  // With rasterising off, list building is off too, and the screenshot builds the one list it
  // needs.
  renderer.SetBuildEveryFrame(options.rasteriseEveryFrame);
  renderer.Attach();
  RunOptions o = options;
  // An endless limit becomes 600 steps, 10 seconds of simulated time, so a headless run ends
  // without a quit request.
  if (o.frames < 0) o.frames = 600;
  auto& rt = Runtime::Get();
  while (!FramesDone(o, result.frames)) {
    rt.Step(kStep);
    ++result.frames;
    if (QuitAsked(o)) break;
  }
  if (!o.screenshot.empty()) {
    if (renderer.framesRendered() == 0) renderer.RenderFrame();
    result.screenshotWritten = renderer.SaveScreenshot(o.screenshot);
  }
  renderer.Detach();
  return result;
}

}  // namespace engine
