/*
 * Draws lists onto an SDL surface, at once or on demand. With per-frame drawing off, Draw only
 * marks the surface as behind, and SaveScreenshot rasterises the last list before writing the PNG.
 */
#include "engine/render/offscreen/OffscreenBackend.h"

#include "engine/core/Log.h"
#include "engine/render/offscreen/SurfaceTarget.h"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height)
    : target_(std::make_unique<sdl::SurfaceTarget>(width, height)) {}

OffscreenBackend::~OffscreenBackend() = default;

bool OffscreenBackend::ok() const { return target_ && target_->ok(); }

void OffscreenBackend::Draw(const DrawList& list) {
  given_ = true;
  if (!everyFrame_) {
    behind_ = true;
    return;
  }
  Rasterise(list);
}

void OffscreenBackend::Rasterise(const DrawList& list) {
  behind_ = false;
  // A changed screen size needs a new surface, since the old one keeps its dimensions.
  if (!target_ || target_->width() != list.screenWidth || target_->height() != list.screenHeight)
    target_ = std::make_unique<sdl::SurfaceTarget>(list.screenWidth, list.screenHeight);
  target_->Draw(list, drawn_);
}

bool OffscreenBackend::SaveScreenshot(const DrawList& last, const std::string& pngPath) {
  // A surface alone is not enough: until Draw has been called there is no frame to save.
  if (!ok() || !given_) {
    Log::Error("screenshot '" + pngPath + "': nothing rendered yet");
    return false;
  }
  if (behind_) Rasterise(last);
  return target_->SavePng(pngPath);
}

Pixel OffscreenBackend::PixelAt(int x, int y) const {
  uint8_t px[4] = {0, 0, 0, 0};
  // Reads the surface as it stands, so a deferred list does not show here.
  if (target_) target_->ReadPixel(x, y, px);
  return {px[0], px[1], px[2], px[3]};
}

bool SaveDrawListPng(const DrawList& list, const std::string& path) {
  sdl::SurfaceTarget target(list.screenWidth, list.screenHeight);
  if (!target.ok()) return false;
  std::vector<size_t> drawn;
  target.Draw(list, drawn);
  return target.SavePng(path);
}

}  // namespace engine
