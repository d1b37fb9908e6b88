#pragma once
// The app's run loops: an SDL window, or headless offscreen frames. Both step
// the runtime in fixed steps of 1/60 s and render in the Render phase.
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
};

struct RunResult {
  bool ok = false;      // false when the window or surface could not be made
  int64_t frames = 0;   // frames stepped
  bool screenshotWritten = false;
};

// A resizable window. The mouse is the single touch, Escape and Backspace the
// back key; minimising pauses the application (no frames run while
// minimised), focus loss and gain are reported. Returns when the window
// closes, quit is requested or the frame limit is reached.
RunResult RunWindowLoop(const RunOptions& options);

// Frames without a display, as fast as they run, rendered offscreen: the draw
// list and its pixels are made for the screenshot only (or for every frame
// when asked). A negative frame count means 600 frames.
RunResult RunHeadless(const RunOptions& options);

}  // namespace engine
