#pragma once
// Offscreen rendering (headless runs, screenshots, pixel tests): the SDL
// software renderer on a surface; needs no display. The surface follows the
// size of the lists it draws.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Backend.h"

namespace engine {

namespace sdl {
class SurfaceTarget;
}

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

class OffscreenBackend : public RenderBackend {
 public:
  OffscreenBackend(int width, int height);
  ~OffscreenBackend() override;
  bool ok() const;
  // Off: lists are taken but pixels are made only when a screenshot is
  // written (long headless runs).
  void SetRasteriseEveryFrame(bool on) { everyFrame_ = on; }
  void Draw(const DrawList& list) override;
  bool SaveScreenshot(const DrawList& last, const std::string& pngPath) override;
  // A pixel of the last frame drawn (black outside).
  Pixel PixelAt(int x, int y) const;

 private:
  void Rasterise(const DrawList& list);
  std::unique_ptr<sdl::SurfaceTarget> target_;
  bool everyFrame_ = true;
  bool given_ = false;   // a list has been drawn or taken
  bool behind_ = false;  // the last list is not on the surface yet
};

// Draws a list into a new surface of its screen size and writes it as a PNG.
bool SaveDrawListPng(const DrawList& list, const std::string& path);

}  // namespace engine
