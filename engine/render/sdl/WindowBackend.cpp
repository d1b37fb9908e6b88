/*
 * Opens an SDL window and shows each draw list in it: the drawer paints the list, then the
 * renderer presents it. Construction runs from video to window to renderer to drawer and stops at
 * the first failure, leaving the drawer null so that ok() is false and Draw does nothing.
 */
#include "engine/render/sdl/WindowBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/offscreen/OffscreenBackend.h"
#include "engine/render/sdl/Drawer.h"

namespace engine {

WindowBackend::WindowBackend(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: video could not start: ") + SDL_GetError());
    return;
  }
  videoStarted_ = true;
  // Set before any texture is made, because SDL reads this hint at texture creation.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Each side falls back on its own: 0 by 800 opens as 540 by 800.
  int w = width > 0 ? width : 540, h = height > 0 ? height : 960;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE);
  renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  // Without an accelerated renderer the window still opens, on the software one.
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("window could not be made: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // The software renderer takes the flag but its present does not wait.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    Log::Info(std::string("window: renderer ") + (info.name ? info.name : "?") + (vsync_ ? " with vsync" : " without vsync"));
  }
  drawer_ = std::make_unique<sdl::Drawer>(renderer_);
}

WindowBackend::~WindowBackend() {
  // The drawer's textures need a live renderer, and the renderer its window, so the order matters.
  // Video is quit only if it was started here, since SDL counts starts and quits.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::GetSize(int& width, int& height) const {
  // Without a window both arguments keep the values the caller gave them.
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void WindowBackend::Draw(const DrawList& list) {
  if (!drawer_) return;
  drawer_->Draw(list, drawn_);
  SDL_RenderPresent(renderer_);
}

bool WindowBackend::SaveScreenshot(const DrawList& last, const std::string& pngPath) {
  // Works from the list passed in; the window's own pixels are not read.
  return SaveDrawListPng(last, pngPath);
}

}  // namespace engine
