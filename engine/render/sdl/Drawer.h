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
// copies without blending; a turned one (the swaying canopies, falling
// leaves) from a copy drawn once at its angle, rounded to steps fine enough
// that no corner moves by more than a quarter of a pixel, and its centre
// to a quarter pixel, (kept while its
// angle comes round again, within a memory budget).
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
    int sx, sy, sw, sh;
    int w, h;        // upright: the size on the screen; turned: w is the diagonal the triangles share
    bool turned;
    int corners[6];  // turned: the top-right, bottom-right and bottom-left corners from the top-left one
    float uv[4];     // turned: the texture coordinates' rectangle (u0, v0, u1, v1)
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyKeyHash {
    size_t operator()(const CopyKey& k) const;
  };
  struct ScaledCopy {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<Texture> source;
    int64_t lastUsed = 0;
    int width = 0, height = 0;  // of the copy
    int dx = 0, dy = 0;         // turned: the copy's top-left pixel from the quad's top-left corner
  };

  SDL_Texture* TextureFor(const Texture& t);
  // Draws a quad the cheap way; false when those paths would not draw it as
  // the triangles do.
  bool DrawQuadFast(const DrawCommand& cmd, SDL_Texture* tex, const int* tri, const Quad& q, const SDL_Vertex* verts);
  SDL_Texture* ScaledCopyOf(const std::shared_ptr<Texture>& t, int sx, int sy, int sw, int sh, int w, int h);
  // A turned quad (triangles tri[0..5] of `verts`) drawn from its copy; false
  // when it cannot be.
  bool DrawTurned(const DrawCommand& cmd, SDL_Texture* tex, const int* tri, const SDL_Vertex* verts, const Quad& q);
  const ScaledCopy* TurnedCopyOf(const DrawCommand& cmd, SDL_Texture* tex, const int* tri, const SDL_Vertex* verts,
                                 const Quad& q);
  // Looks a copy up (marking it used); nullptr when there is none for this texture.
  ScaledCopy* FindCopy(const CopyKey& key, const std::shared_ptr<Texture>& t);
  void EvictUnusedCopies();
  // Lets go of the turned copies used longest ago until `bytes` more fit the budget.
  void MakeRoomForTurned(int64_t bytes);

  SDL_Renderer* renderer_;
  bool software_ = false;
  int64_t frame_ = 0;
  bool targets_ = false;  // the renderer draws into textures
  std::unordered_map<CopyKey, ScaledCopy, CopyKeyHash> copies_;
  int64_t turnedBytes_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::sdl
