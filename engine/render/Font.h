#pragma once
// TrueType / OpenType fonts. Glyphs are rasterised on demand into atlas
// textures, one set of pages per pixel size. A font may carry a fallback chain:
// a code point it lacks is drawn by the first font of the chain that has it
// (DejaVu Sans first, Droid Sans Fallback behind it for CJK).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Texture coordinates, 0..1, (u0, v0) the top-left corner.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class Font {
 public:
  static constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDroidFallbackPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

  // nullptr (and a log line) when the data is not a font.
  static std::shared_ptr<Font> LoadFile(const std::string& path, std::string name = "");
  static std::shared_ptr<Font> LoadMemory(std::vector<uint8_t> bytes, std::string name);
  // DejaVu Sans with Droid Sans Fallback behind it, from the system font
  // folders; loaded once. nullptr when DejaVu Sans is missing.
  static std::shared_ptr<Font> Default();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  void SetFallbacks(std::vector<std::shared_ptr<Font>> chain);
  const std::vector<std::shared_ptr<Font>>& fallbacks() const { return fallbacks_; }
  // True when this font itself (not its chain) has the code point.
  bool HasGlyph(uint32_t codepoint) const;
  // True when this font or a font of its chain has it (else it would be
  // drawn as the missing-glyph box).
  bool ChainHasGlyph(uint32_t codepoint) const;
  // The face's style as the font names it ("Regular", "Bold", ...).
  std::string styleName() const;

  // Pixel sizes outside 1..kMaxSize are clamped.
  static constexpr int kMaxSize = 512;
  struct Metrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline (negative)
    float lineHeight = 0;  // baseline to baseline
  };
  Metrics GetMetrics(int size);

  struct Glyph {
    float advance = 0;
    // The bitmap's box relative to the pen on the baseline, y up (x, y = lower-left).
    Rect box;
    std::shared_ptr<Texture> texture;  // null for blanks
    UvRect uv;
    const Font* face = nullptr;  // the font of the chain that drew it
  };
  // The glyph at a pixel size, looked up along the chain (this font first);
  // a code point no font has gets this font's missing-glyph box.
  const Glyph& GetGlyph(uint32_t codepoint, int size);

  // Atlas pages made so far at a size (tests, debugging).
  std::vector<std::shared_ptr<Texture>> AtlasPages(int size) const;

 private:
  struct Face;
  struct Atlas;
  Font(std::shared_ptr<std::vector<uint8_t>> bytes, std::string name);
  Face* FaceAt(int size);
  Glyph Rasterise(uint32_t codepoint, int size);

  std::shared_ptr<std::vector<uint8_t>> bytes_;
  std::string name_;
  void* probe_ = nullptr;  // an open face for HasGlyph
  std::map<int, std::unique_ptr<Face>> faces_;
  std::vector<std::shared_ptr<Font>> fallbacks_;
};

}  // namespace engine
