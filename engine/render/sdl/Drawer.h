#pragma once
// Shared drawing code of the SDL backends (window and offscreen). Internal to
// engine/render: SDL types appear only as forward declarations.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::sdl {

// Draws draw lists on an SDL renderer it does not own. Textures are uploaded
// once per texture version (as ARGB8888, which SDL blits fastest) and cached
// in Texture::backendHandle.
//
// On a software renderer the frame's cost is in SDL's software paths, so the
// drawer takes the cheap ones where the picture stays the same: an upright
// single-colour textured quad is copied from a copy of its source rectangle
// scaled once to its size on the screen (kept while it is used), opaque
// copies without blending.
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
  struct Quad;
  struct CopyKey {
    const Texture* texture;
    uint64_t version;
    int sx, sy, sw, sh, w, h;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyKeyHash {
    size_t operator()(const CopyKey& k) const;
  };
  struct ScaledCopy {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<Texture> source;
    int64_t lastUsed = 0;
  };

  SDL_Texture* TextureFor(const Texture& t);
  // Draws a quad the cheap way; false when those paths would not draw it as
  // the triangles do.
  bool DrawQuadFast(const DrawCommand& cmd, SDL_Texture* tex, const Quad& q, const SDL_Vertex* verts);
  SDL_Texture* ScaledCopyOf(const std::shared_ptr<Texture>& t, int sx, int sy, int sw, int sh, int w, int h);
  void EvictUnusedCopies();

  SDL_Renderer* renderer_;
  bool software_ = false;
  int64_t frame_ = 0;
  std::unordered_map<CopyKey, ScaledCopy, CopyKeyHash> copies_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::sdl
