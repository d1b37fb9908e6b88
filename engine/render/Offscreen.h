#pragma once
// Offscreen rendering (headless runs, screenshots, pixel tests): the SDL
// software renderer on a surface; needs no display. The surface follows the
// screen size.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

namespace sdl {
class SurfaceTarget;
}

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

class OffscreenRenderer : public Renderer {
 public:
  // Sets the screen size to width x height.
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer() override;
  bool ok() const;
  // Off: frames still build their draw lists, but pixels are made only when
  // a screenshot is written (long headless runs).
  void SetRasteriseEveryFrame(bool on) { everyFrame_ = on; }
  bool SaveScreenshot(const std::string& pngPath) override;
  // A pixel of the last frame drawn (black outside).
  Pixel PixelAt(int x, int y) const;

 protected:
  void Draw(const DrawList& list) override;

 private:
  void Rasterise(const DrawList& list);
  std::unique_ptr<sdl::SurfaceTarget> target_;
  bool everyFrame_ = true;
  bool behind_ = false;  // the last draw list is not on the surface yet
};

}  // namespace engine
