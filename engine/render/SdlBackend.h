#pragma once
// Shared drawing code of the SDL backends (window and offscreen). Internal to
// engine/render: SDL types appear only as forward declarations.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

// Draws draw lists on an SDL renderer it does not own. Textures are uploaded
// once per texture version and cached in Texture::backendHandle.
class Drawer {
 public:
  explicit Drawer(SDL_Renderer* renderer);
  ~Drawer();
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;
  // Clears to black and draws the list (no present).
  void Draw(const DrawList& list);

 private:
  SDL_Texture* TextureFor(const Texture& t);
  SDL_Renderer* renderer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A software renderer on an RGBA surface of its own.
class SurfaceTarget {
 public:
  SurfaceTarget(int width, int height);
  ~SurfaceTarget();
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;
  bool ok() const { return drawer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Draw(const DrawList& list);
  bool SavePng(const std::string& path) const;
  // RGBA bytes of one pixel; false outside the surface.
  bool ReadPixel(int x, int y, uint8_t rgba[4]) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Drawer> drawer_;
};

// Draws a list into a new surface of its screen size and writes it as a PNG.
bool SaveDrawListPng(const DrawList& list, const std::string& path);

}  // namespace engine::sdl
