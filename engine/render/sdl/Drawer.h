#pragma once
// Shared drawing code of the SDL backends (window and offscreen). Internal to
// engine/render: SDL types appear only as forward declarations.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// Draws draw lists on an SDL renderer it does not own. Textures are uploaded
// once per texture version and cached in Texture::backendHandle.
class Drawer {
 public:
  explicit Drawer(SDL_Renderer* renderer);
  ~Drawer();
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;
  // Clears to black and draws the list (no present); `drawn` receives the
  // indexes of the commands drawn, in order.
  void Draw(const DrawList& list, std::vector<size_t>& drawn);

 private:
  SDL_Texture* TextureFor(const Texture& t);
  SDL_Renderer* renderer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::sdl
