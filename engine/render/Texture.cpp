/*
 * Keeps RGBA pixels in memory, makes single-colour images and derives a grey copy that is cached
 * against the pixel version.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(std::move(rgba)), name_(std::move(name)) {
  // Uses the clamped sizes, widened before multiplying so that the product is not computed in int.
  size_t want = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  // Tests the raw arguments, so a negative size is logged even when the buffer is empty and
  // already matches.
  if (width < 0 || height < 0 || rgba_.size() != want) {
    Log::Error("Texture '" + name_ + "': " + std::to_string(rgba_.size()) + " bytes for " + std::to_string(width) +
               "x" + std::to_string(height) + " pixels; padded with transparent pixels");
    rgba_.resize(want, 0);
  }
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                        std::string name) {
  std::vector<uint8_t> px(static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
  return std::make_shared<Texture>(width, height, std::move(px), std::move(name));
}

std::shared_ptr<Texture> Texture::Grey() const {
  // MutablePixels raises version_, which makes this copy stale. Call it anew for each round of
  // edits: writes through a reference kept from before a Grey call go unnoticed here.
  if (grey_ && greyVersion_ == version_) return grey_;
  std::vector<uint8_t> px(rgba_.size());
  for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
    // Rec. 601 luma.
    float y = 0.299f * rgba_[i] + 0.587f * rgba_[i + 1] + 0.114f * rgba_[i + 2];
    auto l = static_cast<uint8_t>(std::clamp(std::lround(y), 0L, 255L));
    px[i] = px[i + 1] = px[i + 2] = l;
    px[i + 3] = rgba_[i + 3];
  }
  grey_ = std::make_shared<Texture>(width_, height_, std::move(px), name_ + " (grey)");
  greyVersion_ = version_;
  return grey_;
}

}  // namespace engine
