/*
 * Turns encoded images into tightly packed RGBA and back through SDL, and arranges images on a
 * sheet. Both decoders hand their surface to FromSurface, while EncodePng lets SDL_image write
 * through a small custom stream into a byte vector. LayoutSheet only computes positions; Blit
 * copies pixels to a given position. Nothing is kept between calls.
 */
#include "tools/abpack/Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace abpack {

namespace {

// Takes over s and frees it once converted, so callers must not touch it afterwards. A null s
// means that decoding failed.
bool FromSurface(SDL_Surface* s, Pixels& out, std::string& error) {
  if (!s) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  // Goes row by row because a surface's pitch may exceed width * 4, while Pixels has no gap
  // between rows.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(out.width) * 4);
  SDL_FreeSurface(rgba);
  return true;
}

Sint64 VecSize(SDL_RWops*) { return -1; }
Sint64 VecSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t VecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Returns the count of items, not bytes, as SDL expects; fewer than num would count as a failed
// write.
size_t VecWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
  auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
  const auto* p = static_cast<const uint8_t*>(ptr);
  v->insert(v->end(), p, p + size * num);
  return num;
}
int VecClose(SDL_RWops* ctx) {
  SDL_FreeRW(ctx);
  return 0;
}

}  // namespace

bool RasteriseSvg(const std::string& svg, int width, int height, Pixels& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return FromSurface(s, out, error);
}

bool ReadPng(const std::vector<uint8_t>& png, Pixels& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* s = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  return FromSurface(s, out, error);
}

bool EncodePng(const Pixels& px, std::vector<uint8_t>& out, std::string& error) {
  // The surface borrows px's memory, so px must hold width * height * 4 bytes and SDL_FreeSurface
  // leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.rgba.data()), px.width, px.height, 32,
                                                      px.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  SDL_RWops* rw = SDL_AllocRW();
  rw->size = VecSize;
  rw->seek = VecSeek;
  rw->read = VecRead;
  rw->write = VecWrite;
  rw->close = VecClose;
  rw->hidden.unknown.data1 = &out;
  out.clear();
  // The final 1 makes SDL_image close the stream, which runs VecClose, so rw must not be freed
  // here.
  int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0) error = IMG_GetError();
  return rc == 0;
}

// Overwrites all four channels without blending. Whatever falls outside dst is dropped: at x = -2
// the first two columns are skipped.
void Blit(const Pixels& src, Pixels& dst, int x, int y) {
  for (int row = 0; row < src.height; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= dst.height) continue;
    for (int col = 0; col < src.width; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= dst.width) continue;
      std::memcpy(&dst.rgba[(static_cast<size_t>(ty) * dst.width + tx) * 4],
                  &src.rgba[(static_cast<size_t>(row) * src.width + col) * 4], 4);
    }
  }
}

bool LayoutSheet(const std::vector<Pixels>& images, int padding, int& width, int& height,
                 std::vector<Placement>& placements) {
  // Tallest first; ties keep the given order.
  std::vector<size_t> order(images.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return images[a].height > images[b].height; });
  for (int w = 128; w <= 4096; w *= 2) {
    placements.assign(images.size(), {});
    int x = padding, y = padding, shelf = 0;
    bool fits = true;
    for (size_t i : order) {
      const auto& im = images[i];
      if (im.width + 2 * padding > w) {
        fits = false;
        break;
      }
      // With padding 2 and width 128, images of 60 x 40 land at x = 2 and 64. A third would need
      // 126 + 60 + 2 = 188, so it opens a new shelf at y = 2 + 40 + 2 = 44.
      if (x + im.width + padding > w) {
        x = padding;
        y += shelf + padding;
        shelf = 0;
      }
      // Stored under the input index, so placements line up with images despite the sorting.
      placements[i] = {x, y};
      x += im.width + padding;
      shelf = std::max(shelf, im.height);
    }
    int h = y + shelf + padding;
    // At 4096, the last width, a layout taller than wide also gets here; the return then refuses
    // it, with width and height already set.
    if (fits && (h <= w || w == 4096)) {
      width = w;
      height = h;
      return h <= 4096;
    }
  }
  return false;
}

}  // namespace abpack
