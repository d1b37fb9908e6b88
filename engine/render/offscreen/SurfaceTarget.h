#pragma once
// A software renderer on an ARGB8888 surface of its own (the format SDL has
// fast blitters for). Internal to engine/render.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

class Drawer;

class SurfaceTarget {
 public:
  SurfaceTarget(int width, int height);
  ~SurfaceTarget();
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;
  bool ok() const { return drawer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Draw(const DrawList& list, std::vector<size_t>& drawn);
  bool SavePng(const std::string& path) const;
  // RGBA bytes of one pixel; false outside the surface.
  bool ReadPixel(int x, int y, uint8_t rgba[4]) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Drawer> drawer_;
};

}  // namespace engine::sdl
