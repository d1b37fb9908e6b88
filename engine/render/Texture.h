#pragma once
// CPU-side images and sprites. Renderers upload textures on first use and keep
// their own handle; nothing here depends on a backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
 public:
  // rgba: width * height pixels, 4 bytes each, rows from the top. A buffer of
  // the wrong size is logged and padded or cut to fit.
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = "");
  // A texture of one colour (bytes).
  static std::shared_ptr<Texture> Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255,
                                        std::string name = "");
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  const std::string& name() const { return name_; }
  // A desaturated copy (the grey material), made once on demand.
  std::shared_ptr<Texture> Grey() const;
  // Backend cache: renderers store their handle here (opaque).
  mutable std::shared_ptr<void> backendHandle;
  mutable const void* backendOwner = nullptr;
  mutable uint64_t backendVersion = 0;  // version() the handle was made from
  // Bumped when the pixels change so that backends upload again.
  uint64_t version() const { return version_; }
  std::vector<uint8_t>& MutablePixels() {
    ++version_;
    return rgba_;
  }

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
  std::string name_;
  uint64_t version_ = 1;
  mutable std::shared_ptr<Texture> grey_;
  mutable uint64_t greyVersion_ = 0;
};

// A rectangle of a texture (pixels, origin top-left), with pivot (0..1,
// origin bottom-left) and 9-slice border (left, bottom, right, top, pixels).
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;  // x, y from the top-left of the texture
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
  float pixelsPerUnit = 100;
  bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

}  // namespace engine
