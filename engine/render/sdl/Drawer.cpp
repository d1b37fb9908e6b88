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

// Copies that have not been drawn for this many frames are let go.
constexpr int64_t kUnusedFrames = 60;
// Turned copies are kept longer: a sway comes back to the same angle every
// few seconds. They share a memory budget.
constexpr int64_t kUnusedTurnedFrames = 600;
constexpr int64_t kTurnedBudgetBytes = int64_t{48} << 20;
constexpr int64_t kTurnedMinPixels = 32 * 32;

// Uploads RGBA bytes into an ARGB8888 texture.
bool Upload(SDL_Texture* tex, const uint8_t* rgba, int w, int h) {
  std::vector<uint8_t> argb(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0)
    return false;
  return SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4) == 0;
}

bool SameColor(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}
}  // namespace

// One quad of a command: its corners as the texture's top-left, top-right,
// bottom-right and bottom-left map onto them, and the source rectangle.
struct Drawer::Quad {
  int tl = -1, tr = -1, br = -1, bl = -1;
  SDL_Rect src{};

  // Finds the corners of triangles tri[0..2] and tri[3..5] when together
  // they are one textured rectangle, unmirrored, with one colour.
  static bool Find(const int* tri, const SDL_Vertex* v, int texW, int texH, Quad& q) {
    int ids[4], n = 0;
    for (int k = 0; k < 6; ++k) {
      bool seen = false;
      for (int j = 0; j < n; ++j) seen = seen || ids[j] == tri[k];
      if (!seen) {
        if (n == 4) return false;
        ids[n++] = tri[k];
      }
    }
    if (n != 4) return false;
    // The two triangles share a diagonal: the corners each has alone are opposite.
    float u0 = v[ids[0]].tex_coord.x, u1 = u0, v0 = v[ids[0]].tex_coord.y, v1 = v0;
    for (int id : ids) {
      if (!SameColor(v[id], v[ids[0]])) return false;
      u0 = std::min(u0, v[id].tex_coord.x), u1 = std::max(u1, v[id].tex_coord.x);
      v0 = std::min(v0, v[id].tex_coord.y), v1 = std::max(v1, v[id].tex_coord.y);
    }
    if (!(u0 >= 0 && u1 <= 1 && v0 >= 0 && v1 <= 1 && u0 < u1 && v0 < v1)) return false;
    for (int id : ids) {
      const SDL_FPoint& t = v[id].tex_coord;
      bool left = t.x == u0, right = t.x == u1, top = t.y == v0, bottom = t.y == v1;
      if (left == right || top == bottom) return false;
      int& slot = top ? (left ? q.tl : q.tr) : (left ? q.bl : q.br);
      if (slot != -1) return false;
      slot = id;
    }
    auto inFirst = [&](int id) { return id == tri[0] || id == tri[1] || id == tri[2]; };
    auto inSecond = [&](int id) { return id == tri[3] || id == tri[4] || id == tri[5]; };
    bool diagonalA = inFirst(q.tl) && inSecond(q.tl) && inFirst(q.br) && inSecond(q.br);
    bool diagonalB = inFirst(q.tr) && inSecond(q.tr) && inFirst(q.bl) && inSecond(q.bl);
    if (!diagonalA && !diagonalB) return false;
    q.src.x = static_cast<int>(u0 * static_cast<float>(texW));
    q.src.y = static_cast<int>(v0 * static_cast<float>(texH));
    q.src.w = static_cast<int>(u1 * static_cast<float>(texW) - static_cast<float>(q.src.x));
    q.src.h = static_cast<int>(v1 * static_cast<float>(texH) - static_cast<float>(q.src.y));
    return q.src.w > 0 && q.src.h > 0;
  }
};

size_t Drawer::CopyKeyHash::operator()(const CopyKey& k) const {
  size_t h = std::hash<const void*>()(k.texture) ^ (std::hash<uint64_t>()(k.version) << 1);
  for (int f : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, static_cast<int>(k.turned)}) h = h * 1000003u ^ std::hash<int>()(f);
  for (int f : k.corners) h = h * 1000003u ^ std::hash<int>()(f);
  for (float f : k.uv) h = h * 1000003u ^ std::hash<float>()(f);
  return h;
}

Drawer::Drawer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  targets_ = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
}

Drawer::~Drawer() {
  for (auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
  // Handles left in textures must not touch the renderer after this.
  alive_.reset();
}

Drawer::ScaledCopy* Drawer::FindCopy(const CopyKey& key, const std::shared_ptr<Texture>& t) {
  auto it = copies_.find(key);
  if (it == copies_.end()) return nullptr;
  if (it->second.source.lock() == t) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // A texture freed and another made at its address.
  if (key.turned) turnedBytes_ -= int64_t{it->second.width} * it->second.height * 4;
  SDL_DestroyTexture(it->second.texture);
  copies_.erase(it);
  return nullptr;
}

SDL_Texture* Drawer::ScaledCopyOf(const std::shared_ptr<Texture>& t, int sx, int sy, int sw, int sh, int w, int h) {
  CopyKey key{t.get(), t->version(), sx, sy, sw, sh, w, h, false, {}, {}};
  if (ScaledCopy* found = FindCopy(key, t)) return found->texture;
  auto* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t->rgba().data()), t->width(), t->height(), 32,
                                                  t->width() * 4, SDL_PIXELFORMAT_RGBA32);
  auto* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* tex = nullptr;
  SDL_Rect src{sx, sy, sw, sh};
  if (view && scaled && SDL_SoftStretchLinear(view, &src, scaled, nullptr) == 0) {
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex && !Upload(tex, static_cast<const uint8_t*>(scaled->pixels), w, h)) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
  }
  if (!tex) Log::Error("scaled copy of '" + t->name() + "' could not be made: " + SDL_GetError());
  if (tex) {
    bool opaque = true;
    const auto* px = static_cast<const uint8_t*>(scaled->pixels);
    for (size_t i = 3; opaque && i < static_cast<size_t>(w) * static_cast<size_t>(h) * 4; i += 4) opaque = px[i] == 255;
    // Opaque copies carry no blending; their alpha modulation, when there is
    // one, turns it back on (see DrawQuadFast).
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    copies_[key] = {tex, t, frame_, w, h, 0, 0};
  }
  if (scaled) SDL_FreeSurface(scaled);
  if (view) SDL_FreeSurface(view);
  return tex;
}

void Drawer::EvictUnusedCopies() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    const bool turned = it->first.turned;
    if (frame_ - it->second.lastUsed > (turned ? kUnusedTurnedFrames : kUnusedFrames) || it->second.source.expired()) {
      if (turned) turnedBytes_ -= int64_t{it->second.width} * it->second.height * 4;
      SDL_DestroyTexture(it->second.texture);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

void Drawer::MakeRoomForTurned(int64_t bytes) {
  while (turnedBytes_ > 0 && turnedBytes_ + bytes > kTurnedBudgetBytes) {
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
      if (it->first.turned && (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == copies_.end()) break;
    turnedBytes_ -= int64_t{oldest->second.width} * oldest->second.height * 4;
    SDL_DestroyTexture(oldest->second.texture);
    copies_.erase(oldest);
  }
}

const Drawer::ScaledCopy* Drawer::TurnedCopyOf(const DrawCommand& cmd, SDL_Texture* tex, const int* tri,
                                               const SDL_Vertex* verts, const Quad& q) {
  const std::shared_ptr<Texture>& t = cmd.texture;
  // The corners in whole pixels from the top-left one (the screen's corners
  // are rounded to whole pixels, see Draw): they decide every pixel.
  const SDL_FPoint o = verts[q.tl].position;
  auto offset = [&](int id, int axis) {
    return static_cast<int>(axis == 0 ? verts[id].position.x - o.x : verts[id].position.y - o.y);
  };
  CopyKey key{t.get(), t->version(), q.src.x, q.src.y, q.src.w, q.src.h, 0, 0, true, {}, {}};
  key.uv[0] = verts[q.tl].tex_coord.x, key.uv[1] = verts[q.tl].tex_coord.y;
  key.uv[2] = verts[q.br].tex_coord.x, key.uv[3] = verts[q.br].tex_coord.y;
  const int ids[3] = {q.tr, q.br, q.bl};
  for (int k = 0; k < 3; ++k) key.corners[2 * k] = offset(ids[k], 0), key.corners[2 * k + 1] = offset(ids[k], 1);
  // Which diagonal the two triangles share.
  key.w = (tri[0] == q.tl || tri[1] == q.tl || tri[2] == q.tl) && (tri[3] == q.tl || tri[4] == q.tl || tri[5] == q.tl);
  if (ScaledCopy* found = FindCopy(key, t)) return found;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int k = 0; k < 3; ++k) {
    x0 = std::min(x0, key.corners[2 * k]), x1 = std::max(x1, key.corners[2 * k]);
    y0 = std::min(y0, key.corners[2 * k + 1]), y1 = std::max(y1, key.corners[2 * k + 1]);
  }
  // A pixel of margin on each side.
  const int bw = x1 - x0 + 3, bh = y1 - y0 + 3;
  const int64_t bytes = int64_t{bw} * bh * 4;
  // Small ones (a falling leaf turns every frame) cost less as triangles.
  if (int64_t{bw} * bh < kTurnedMinPixels || bytes > kTurnedBudgetBytes) return nullptr;
  MakeRoomForTurned(bytes);
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
  if (!copy) {
    Log::Error("turned copy of '" + t->name() + "' could not be made: " + SDL_GetError());
    return nullptr;
  }
  // The two triangles drawn once into it, moved by whole pixels, so that
  // they cover the pixels and pick the texels they do on the screen; the
  // texels go in as they are (no blending, no tint) and the rest stays
  // clear. The tint and the blending come when the copy is drawn.
  SDL_Vertex local[4];
  const int order[4] = {q.tl, q.tr, q.br, q.bl};
  auto slot = [&](int id) {
    for (int k = 0; k < 4; ++k)
      if (order[k] == id) return k;
    return 0;
  };
  for (int k = 0; k < 4; ++k) {
    const SDL_Vertex& v = verts[order[k]];
    local[k] = {{v.position.x - o.x - static_cast<float>(x0 - 1), v.position.y - o.y - static_cast<float>(y0 - 1)},
                {255, 255, 255, 255},
                v.tex_coord};
  }
  int indices[6];
  for (int k = 0; k < 6; ++k) indices[k] = slot(tri[k]);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect viewport{}, clip{};
  SDL_RenderGetViewport(renderer_, &viewport);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_RenderGetClipRect(renderer_, &clip);
  bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (ok) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &own);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    ok = SDL_RenderGeometry(renderer_, tex, local, 4, indices, 6) == 0;
    SDL_SetTextureBlendMode(tex, own);
    ok = SDL_SetRenderTarget(renderer_, target) == 0 && ok;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  }
  if (!ok) {
    Log::Error("turned copy of '" + t->name() + "' could not be drawn: " + SDL_GetError());
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  turnedBytes_ += bytes;
  // Where the copy's top-left pixel goes, from the top-left corner.
  return &(copies_[key] = {copy, t, frame_, bw, bh, x0 - 1, y0 - 1});
}

bool Drawer::DrawTurned(const DrawCommand& cmd, SDL_Texture* tex, const int* tri, const SDL_Vertex* verts,
                        const Quad& q) {
  if (!targets_) return false;
  const ScaledCopy* copy = TurnedCopyOf(cmd, tex, tri, verts, q);
  if (!copy) return false;
  const SDL_FPoint o = verts[q.tl].position;
  const SDL_Rect dst{static_cast<int>(o.x) + copy->dx, static_cast<int>(o.y) + copy->dy, copy->width, copy->height};
  const SDL_Color c = verts[q.tl].color;
  SDL_SetTextureColorMod(copy->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(copy->texture, c.a);
  const bool ok = SDL_RenderCopy(renderer_, copy->texture, nullptr, &dst) == 0;
  SDL_SetTextureColorMod(copy->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(copy->texture, 255);
  return ok;
}

bool Drawer::DrawQuadFast(const DrawCommand& cmd, SDL_Texture* tex, const int* tri, const Quad& q,
                          const SDL_Vertex* verts) {
  const SDL_Color c = verts[q.tl].color;
  const SDL_FPoint &tl = verts[q.tl].position, &br = verts[q.br].position;
  const SDL_FPoint &tr = verts[q.tr].position, &bl = verts[q.bl].position;
  SDL_Texture* from = nullptr;
  bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x;
  if (upright) {
    if (!(tl.x < br.x && tl.y < br.y)) return false;
    SDL_Rect dst{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                 static_cast<int>(br.y - tl.y)};
    SDL_Rect src = q.src;
    if (dst.w == src.w && dst.h == src.h) {
      from = tex;
    } else {
      from = ScaledCopyOf(cmd.texture, src.x, src.y, src.w, src.h, dst.w, dst.h);
      src = {0, 0, dst.w, dst.h};
    }
    if (!from) return false;
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &own);
    SDL_SetTextureColorMod(from, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(from, c.a);
    if (c.a != 255) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    bool ok = SDL_RenderCopy(renderer_, from, &src, &dst) == 0;
    SDL_SetTextureBlendMode(from, own);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    return ok;
  }
  // Turned quads: not SDL's rotated copy, whose software form draws a small
  // turn in visible steps, but a copy of their own triangles.
  return DrawTurned(cmd, tex, tri, verts, q);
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
    fresh->texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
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
  if (!Upload(h->texture, t.rgba().data(), t.width(), t.height()))
    Log::Error("texture '" + t.name() + "' could not be uploaded: " + SDL_GetError());
  t.backendVersion = t.version();
  return h->texture;
}

void Drawer::Draw(const DrawList& list, std::vector<size_t>& drawn) {
  drawn.clear();
  if (++frame_ % kUnusedFrames == 0) EvictUnusedCopies();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Clips and positions are relative to the viewport, which also keeps the
  // letterbox bars clear.
  const SDL_Rect viewport{list.viewport.x, list.viewport.y, list.viewport.width, list.viewport.height};
  if (viewport.w > 0 && viewport.h > 0) SDL_RenderSetViewport(renderer_, &viewport);
  std::vector<SDL_Vertex> verts;
  std::vector<int> pending;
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
    bool ok = true;
    if (software_ && tex && cmd.indices.size() % 6 == 0) {
      // Quad by quad: the cheap paths where they draw the same, triangles in
      // between, in the list's order.
      pending.clear();
      auto flush = [&] {
        if (pending.empty()) return;
        ok = SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), pending.data(),
                                static_cast<int>(pending.size())) == 0 && ok;
        pending.clear();
      };
      for (size_t k = 0; k < cmd.indices.size(); k += 6) {
        const int* tri = &cmd.indices[k];
        Quad q;
        if (Quad::Find(tri, verts.data(), cmd.texture->width(), cmd.texture->height(), q)) {
          flush();
          if (DrawQuadFast(cmd, tex, tri, q, verts.data())) continue;
        }
        pending.insert(pending.end(), tri, tri + 6);
      }
      flush();
    } else {
      ok = SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), cmd.indices.data(),
                              static_cast<int>(cmd.indices.size())) == 0;
    }
    if (!ok)
      Log::Error(std::string("draw failed: ") + SDL_GetError());
    else
      drawn.push_back(i);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
}

}  // namespace engine::sdl
