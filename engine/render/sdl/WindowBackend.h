#pragma once
// The SDL window: it opens a resizable window with a renderer, draws each
// list and presents it. Events are not its business (engine/platform pumps
// them).
#include <memory>
#include <string>

#include "engine/render/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

namespace sdl {
class Drawer;
}

class WindowBackend : public RenderBackend {
 public:
  // Starts SDL video; ok() is false (and a log line written) when the window
  // cannot be made.
  WindowBackend(const std::string& title, int width, int height);
  ~WindowBackend() override;
  bool ok() const { return drawer_ != nullptr; }
  // True when presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // The window's size in pixels as the window manager gave it.
  void GetSize(int& width, int& height) const;
  void Draw(const DrawList& list) override;
  bool SaveScreenshot(const DrawList& last, const std::string& pngPath) override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::Drawer> drawer_;
  bool videoStarted_ = false;
  bool vsync_ = false;
};

}  // namespace engine
