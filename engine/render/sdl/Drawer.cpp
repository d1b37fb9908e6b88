#include "engine/render/sdl/Drawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
// The cached texture and the drawer that made it (a texture is reused only by
// the live drawer that uploaded it).
struct Handle {
  SDL_Texture* texture = nullptr;
  std::weak_ptr<int> owner;
  int width = 0, height = 0;
  ~Handle() {
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Drawer::Drawer(SDL_Renderer* renderer) : renderer_(renderer) {}

Drawer::~Drawer() {
  // Handles left in textures must not touch the renderer after this.
  alive_.reset();
}

SDL_Texture* Drawer::TextureFor(const Texture& t) {
  if (t.width() <= 0 || t.height() <= 0) return nullptr;
  auto* h = static_cast<Handle*>(t.backendHandle.get());
  bool ours = h && h->owner.lock() == alive_;
  if (ours && t.backendVersion == t.version() && h->texture) return h->texture;
  if (!ours || h->width != t.width() || h->height != t.height()) {
    auto fresh = std::make_shared<Handle>();
    fresh->owner = alive_;
    fresh->width = t.width();
    fresh->height = t.height();
    fresh->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    if (!fresh->texture) {
      Log::Error("texture '" + t.name() + "' could not be made: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeLinear);
    h = fresh.get();
    t.backendHandle = std::move(fresh);
    t.backendOwner = this;
  }
  if (SDL_UpdateTexture(h->texture, nullptr, t.rgba().data(), t.width() * 4) != 0)
    Log::Error("texture '" + t.name() + "' could not be uploaded: " + SDL_GetError());
  t.backendVersion = t.version();
  return h->texture;
}

void Drawer::Draw(const DrawList& list, std::vector<size_t>& drawn) {
  drawn.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Clips and positions are relative to the viewport, which also keeps the
  // letterbox bars clear.
  const SDL_Rect viewport{list.viewport.x, list.viewport.y, list.viewport.width, list.viewport.height};
  if (viewport.w > 0 && viewport.h > 0) SDL_RenderSetViewport(renderer_, &viewport);
  std::vector<SDL_Vertex> verts;
  bool clipping = false;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& cmd = list.commands[i];
    if (!Drawable(cmd)) continue;
    SDL_Texture* tex = nullptr;
    if (cmd.texture) {
      tex = TextureFor(*cmd.texture);
      if (!tex) continue;
    }
    if (cmd.clipped) {
      SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height};
      SDL_RenderSetClipRect(renderer_, &r);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipping = false;
    }
    verts.clear();
    verts.reserve(cmd.vertices.size());
    // Positions snap to whole pixels: quads that share an edge (the pieces
    // of a sliced image) then meet exactly, with no seam between them.
    for (const ScreenVertex& v : cmd.vertices)
      verts.push_back({{std::round(v.position.x), std::round(v.position.y)},
                       {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                       {v.uv.x, v.uv.y}});
    if (SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), cmd.indices.data(),
                           static_cast<int>(cmd.indices.size())) != 0)
      Log::Error(std::string("draw failed: ") + SDL_GetError());
    else
      drawn.push_back(i);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
}

}  // namespace engine::sdl
