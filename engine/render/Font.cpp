/*
 * Turns code points into glyph bitmaps packed in atlas textures, per font and pixel size. GetGlyph
 * picks the font of the chain that has the code point and calls that font's Rasterise, which draws
 * with SDL_ttf, crops the result and stores it through Atlas::Insert. Each Face has two caches:
 * own for what this font drew, resolved for answers along the chain. Nothing here locks, so
 * threads must not use fonts of one chain at the same time.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/ReadWholeFile.h"

namespace engine {
namespace {
constexpr int kFirstPageSize = 256;
constexpr int kMaxPageSize = 1024;
constexpr int kPad = 1;  // transparent pixels around each glyph

// The result is kept for the whole run, so a failed start is logged once and not tried again.
bool TtfReady() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("font engine failed to start: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

// SDL_RWFromConstMem does not copy, so the bytes must outlive the returned face; Font keeps them
// in bytes_ for that. The 1 hands the stream to SDL_ttf, which closes it with the face.
TTF_Font* Open(const std::vector<uint8_t>& bytes, int size) {
  if (!TtfReady() || bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  return TTF_OpenFontRW(rw, 1, size);
}
}  // namespace

// Glyph pages of one size: shelves filled left to right, top to bottom. The
// first page is small; later ones grow, so a size with few glyphs stays cheap.
struct Font::Atlas {
  std::vector<std::shared_ptr<Texture>> pages;
  // The open shelf of the last page. Space left on earlier pages is not used again.
  int x = 0, y = 0, rowHeight = 0;
  std::string name;

  // Copies a w x h alpha bitmap into a page; returns the page and the
  // bitmap's top-left in it.
  std::shared_ptr<Texture> Insert(const std::vector<uint8_t>& alpha, int w, int h, int& px, int& py) {
    // A 10 x 12 bitmap takes a 12 x 14 cell, so neighbours are two clear pixels apart and
    // filtering does not mix them.
    int needW = w + 2 * kPad, needH = h + 2 * kPad;
    int dim = pages.empty() ? 0 : pages.back()->width();
    if (!pages.empty() && x + needW > dim) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    if (pages.empty() || x + needW > dim || y + needH > dim) {
      // Pages are 256, 512, then 1024 pixels square. A glyph that needs 1100 doubles its page to
      // 2048.
      dim = std::min(kFirstPageSize << std::min<size_t>(pages.size(), 2), kMaxPageSize);
      while (dim < std::max(needW, needH)) dim *= 2;
      std::vector<uint8_t> blank(static_cast<size_t>(dim) * dim * 4, 0);
      // White with zero alpha: only alpha is written later, so blended edges pick up no dark
      // fringe.
      for (size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
      pages.push_back(
          std::make_shared<Texture>(dim, dim, std::move(blank), name + " glyphs " + std::to_string(pages.size())));
      x = y = rowHeight = 0;
    }
    auto& page = pages.back();
    px = x + kPad;
    py = y + kPad;
    auto& pixels = page->MutablePixels();
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        pixels[(static_cast<size_t>(py + row) * dim + static_cast<size_t>(px + col)) * 4 + 3] =
            alpha[static_cast<size_t>(row) * w + col];
    x += needW;
    rowHeight = std::max(rowHeight, needH);
    return page;
  }
};

struct Font::Face {
  TTF_Font* ttf = nullptr;
  Metrics metrics;
  Atlas atlas;
  std::unordered_map<uint32_t, Glyph> own;       // drawn by this font
  std::unordered_map<uint32_t, Glyph> resolved;  // along the chain
  ~Face() {
    if (ttf) TTF_CloseFont(ttf);
  }
};

Font::Font(std::shared_ptr<std::vector<uint8_t>> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {}

// Open faces read from bytes_, so they are closed here, before the members go. probe_ is a plain
// void pointer that needs closing by hand.
Font::~Font() {
  faces_.clear();
  if (probe_) TTF_CloseFont(static_cast<TTF_Font*>(probe_));
}

std::shared_ptr<Font> Font::LoadMemory(std::vector<uint8_t> bytes, std::string name) {
  auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  TTF_Font* probe = Open(*data, 16);
  if (!probe) {
    Log::Error("font '" + name + "' could not be read: " + (TtfReady() ? TTF_GetError() : "no font engine"));
    return nullptr;
  }
  auto font = std::shared_ptr<Font>(new Font(std::move(data), std::move(name)));
  font->probe_ = probe;
  return font;
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string name) {
  FileRead read = ReadWholeFile(path, FileLimits::kFont);
  if (!read.ok()) {
    Log::Error("font file '" + path + "' could not be read (" + read.error + ")");
    return nullptr;
  }
  return LoadMemory(std::vector<uint8_t>(read.bytes.begin(), read.bytes.end()), name.empty() ? path : std::move(name));
}

std::shared_ptr<Font> Font::Default() {
  static const std::shared_ptr<Font> font = [] {
    auto main = LoadFile(kDejaVuSansPath, "DejaVu Sans");
    if (main) {
      if (auto cjk = LoadFile(kDroidFallbackPath, "Droid Sans Fallback")) main->SetFallbacks({cjk});
    }
    return main;
  }();
  return font;
}

void Font::SetFallbacks(std::vector<std::shared_ptr<Font>> chain) {
  chain.erase(std::remove_if(chain.begin(), chain.end(), [this](const auto& f) { return !f || f.get() == this; }),
              chain.end());
  fallbacks_ = std::move(chain);
  // Resolved glyphs depend on the chain; those in own do not and stay. References returned earlier
  // by this font's GetGlyph are invalid from here on.
  for (auto& [size, face] : faces_) face->resolved.clear();
}

bool Font::HasGlyph(uint32_t codepoint) const {
  return probe_ && TTF_GlyphIsProvided32(static_cast<TTF_Font*>(probe_), codepoint) != 0;
}

bool Font::ChainHasGlyph(uint32_t codepoint) const {
  if (HasGlyph(codepoint)) return true;
  return std::any_of(fallbacks_.begin(), fallbacks_.end(), [codepoint](const auto& f) { return f->HasGlyph(codepoint); });
}

std::string Font::styleName() const {
  const char* style = probe_ ? TTF_FontFaceStyleName(static_cast<TTF_Font*>(probe_)) : nullptr;
  return style ? style : "";
}

Font::Face* Font::FaceAt(int size) {
  size = std::clamp(size, 1, kMaxSize);
  auto it = faces_.find(size);
  if (it != faces_.end()) return it->second.get();
  auto face = std::make_unique<Face>();
  face->ttf = Open(*bytes_, size);
  face->atlas.name = name_ + " " + std::to_string(size);
  if (face->ttf) {
    face->metrics.ascent = static_cast<float>(TTF_FontAscent(face->ttf));
    face->metrics.descent = static_cast<float>(TTF_FontDescent(face->ttf));
    face->metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(face->ttf));
  } else {
    Log::Error("font '" + name_ + "' could not be opened at size " + std::to_string(size));
  }
  Face* raw = face.get();
  // A face that failed to open is stored too, so that size gives zero metrics and is logged once.
  faces_.emplace(size, std::move(face));
  return raw;
}

Font::Metrics Font::GetMetrics(int size) { return FaceAt(size)->metrics; }

std::vector<std::shared_ptr<Texture>> Font::AtlasPages(int size) const {
  auto it = faces_.find(std::clamp(size, 1, kMaxSize));
  return it == faces_.end() ? std::vector<std::shared_ptr<Texture>>{} : it->second->atlas.pages;
}

// Draws with this font alone, whatever its fallbacks. The own cache lets several fonts share this
// one as a fallback without drawing a glyph twice. Blanks and failures are cached as well.
Font::Glyph Font::Rasterise(uint32_t codepoint, int size) {
  Face* face = FaceAt(size);
  auto it = face->own.find(codepoint);
  if (it != face->own.end()) return it->second;
  Glyph g;
  g.face = this;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (face->ttf && TTF_GlyphMetrics32(face->ttf, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
    g.advance = static_cast<float>(advance);
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face->ttf, codepoint, SDL_Color{255, 255, 255, 255});
    // RGBA32 fixes the byte order, so alpha is byte 3 of each pixel on any platform. Rows are
    // pitch bytes apart, which can be more than 4 * w.
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (rgba) {
      // Crop to the covered pixels and place the crop on the box the metrics give.
      int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
      SDL_LockSurface(rgba);
      auto* px = static_cast<const uint8_t*>(rgba->pixels);
      for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
          if (px[y * rgba->pitch + x * 4 + 3] != 0) {
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
          }
      // False for a glyph with no covered pixels, such as a space: it keeps its advance and a null
      // texture.
      if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = px[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
        int ax = 0, ay = 0;
        g.texture = face->atlas.Insert(alpha, w, h, ax, ay);
        auto dim = static_cast<float>(g.texture->width());
        g.uv = {static_cast<float>(ax) / dim, static_cast<float>(ay) / dim, static_cast<float>(ax + w) / dim,
                static_cast<float>(ay + h) / dim};
        // Centres the crop on the metrics box. With minx 1, maxx 9 and w 10, left is 1 + (8 - 10)
        // / 2 = 0; with miny 0, maxy 12 and h 14, top is 13 and the box starts at y -1.
        float left = static_cast<float>(minx) + static_cast<float>((maxx - minx) - w) * 0.5f;
        float top = static_cast<float>(maxy) - static_cast<float>((maxy - miny) - h) * 0.5f;
        g.box = {left, top - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h)};
      }
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
    }
  }
  face->own.emplace(codepoint, g);
  return g;
}

// Only fonts listed directly are tried, not their own fallbacks, so chains that point at each
// other cannot loop. The reference leads into resolved, where later inserts do not move it.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int size) {
  Face* face = FaceAt(size);
  auto it = face->resolved.find(codepoint);
  if (it != face->resolved.end()) return it->second;
  Font* by = this;
  if (!HasGlyph(codepoint))
    for (auto& f : fallbacks_)
      if (f->HasGlyph(codepoint)) {
        by = f.get();
        break;
      }
  Glyph g = by->Rasterise(codepoint, size);
  return face->resolved.emplace(codepoint, std::move(g)).first->second;
}

}  // namespace engine
