/*
 * Draws lists into memory and hands the picture back as a PNG or as single pixels. Surface,
 * renderer and drawer are built in that order, each on the one before, and ok() is true only when
 * the last exists. Draw does nothing without a drawer, and the two readers return false without a
 * surface.
 */
#include "engine/render/offscreen/SurfaceTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/sdl/Drawer.h"

namespace engine::sdl {

SurfaceTarget::SurfaceTarget(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("offscreen surface could not be made: ") + SDL_GetError());
    return;
  }
  drawer_ = std::make_unique<Drawer>(renderer_);
}

SurfaceTarget::~SurfaceTarget() {
  // The drawer destroys textures that belong to the renderer, and the renderer draws into the
  // surface, so they go in reverse order of making.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SurfaceTarget::Draw(const DrawList& list, std::vector<size_t>& drawn) {
  if (!drawer_) return;
  drawer_->Draw(list, drawn);
  // SDL may still hold batched commands; flushing puts them into the surface's pixels before
  // SavePng or ReadPixel looks at them.
  SDL_RenderFlush(renderer_);
}

bool SurfaceTarget::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("screenshot '" + path + "' could not be written: " + IMG_GetError());
    return false;
  }
  return true;
}

bool SurfaceTarget::ReadPixel(int x, int y, uint8_t rgba[4]) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  // Rows are stepped by pitch, in bytes, since SDL may pad them beyond width * 4.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
  Uint32 px = 0;
  std::memcpy(&px, row + x * 4, 4);
  SDL_GetRGBA(px, surface_->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
  return true;
}

}  // namespace engine::sdl
