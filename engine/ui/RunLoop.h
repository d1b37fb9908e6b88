#pragma once
// The app's run loops: an SDL window, or headless offscreen frames. Both step
// the runtime in fixed steps of 1/60 s and render in the Render phase. The
// window steps by real time (StepClock); headless runs and tests take exactly
// one step per frame.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct RunOptions {
  int width = 540, height = 960;
  int64_t frames = -1;              // stop after this many frames (-1: no limit; headless: see below)
  std::string screenshot;           // PNG of the last frame, when set
  std::string title = "Skorvat";    // window title
  std::function<bool()> quitRequested;  // checked after every frame
  // Headless only: make the pixels of every frame, not just of the screenshot.
  bool rasteriseEveryFrame = false;
  // Window only: real time in seconds and the wait between frames (tests
  // give a fake clock); a steady clock and a sleep when not set.
  std::function<double()> now;
  std::function<void(double seconds)> sleep;
};

// Fixed steps of 1/60 s driven by real time: each presented frame runs the
// steps that real time has made due, at most kMaxSteps (the rest is dropped,
// so a slow renderer drops frames instead of slowing the game).
class StepClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxSteps = 4;
  // Real seconds since the last call; the number of steps to run now.
  int Advance(double realSeconds);
  // Time left before the next step is due.
  double UntilNextStep() const { return kStep - carried_; }
  // After a pause or a restore: the time away does not count.
  void Restart() { carried_ = 0; }

 private:
  double carried_ = 0;  // real time not yet stepped, below one step
};

struct RunResult {
  bool ok = false;      // false when the window or surface could not be made
  int64_t frames = 0;   // frames stepped
  bool screenshotWritten = false;
};

// A resizable window. The mouse is the single touch, Escape and Backspace the
// back key; minimising pauses the application (no frames run while
// minimised), focus loss and gain are reported. Frames are stepped by
// StepClock; only the last step of a presented frame renders, presenting
// waits for vsync where the renderer offers it, and the loop sleeps only
// where it does not. Returns when the window closes, quit is requested or the
// frame limit (in steps) is reached.
RunResult RunWindowLoop(const RunOptions& options);

// Frames without a display, as fast as they run, rendered offscreen: the draw
// list and its pixels are made for the screenshot only (or for every frame
// when asked). A negative frame count means 600 frames.
RunResult RunHeadless(const RunOptions& options);

}  // namespace engine
