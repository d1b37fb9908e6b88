/*
 * Draws frames on a software surface, at once or, with per-frame rasterising off, when a
 * screenshot needs them. Then behind_ marks the surface as stale, and the list kept by Renderer is
 * drawn late.
 */
#include "engine/render/Offscreen.h"

#include "engine/core/Log.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Screen.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
  Screen::SetSize(width, height);
  target_ = std::make_unique<sdl::SurfaceTarget>(Screen::width(), Screen::height());
}

OffscreenRenderer::~OffscreenRenderer() {
  // Detached first, so no frame step can reach a renderer without its surface.
  Detach();
  target_.reset();
}

bool OffscreenRenderer::ok() const { return target_ && target_->ok(); }

void OffscreenRenderer::Draw(const DrawList& list) {
  if (!everyFrame_) {
    behind_ = true;
    return;
  }
  Rasterise(list);
}

void OffscreenRenderer::Rasterise(const DrawList& list) {
  behind_ = false;
  // A resized screen gets a new surface, since a surface's size is fixed.
  if (!target_ || target_->width() != list.screenWidth || target_->height() != list.screenHeight)
    target_ = std::make_unique<sdl::SurfaceTarget>(list.screenWidth, list.screenHeight);
  target_->Draw(list);
}

bool OffscreenRenderer::SaveScreenshot(const std::string& pngPath) {
  if (!ok() || framesRendered() == 0) {
    Log::Error("screenshot '" + pngPath + "': nothing rendered yet");
    return false;
  }
  if (behind_) Rasterise(lastFrame());
  return target_->SavePng(pngPath);
}

Pixel OffscreenRenderer::PixelAt(int x, int y) const {
  uint8_t px[4] = {0, 0, 0, 0};
  // Outside the surface px keeps its zeros. While behind_ is set, this reads an older frame.
  if (target_) target_->ReadPixel(x, y, px);
  return {px[0], px[1], px[2], px[3]};
}

}  // namespace engine
