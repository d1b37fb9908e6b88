#pragma once
// The asset-bundle container, shared by the loader and the packer.
//
// Little-endian. A 64-byte header:
//   0  magic "ZQAB"
//   4  u16 version (1)
//   6  u16 flags (0; no flag is defined, any other value is refused)
//   8  u32 index length N
//  12  u32 CRC-32 (IEEE, as zlib) of bytes 64..end
//  16  u64 data offset = 64 + N rounded up to a multiple of 16
//  24  40 reserved bytes, all zero
// then N bytes of UTF-8 JSON index, zero padding up to the data offset, then
// the payloads. Every header field is checked, so a single changed byte
// anywhere in the file is caught: in the header by the field checks, after it
// by the CRC.
//
// The index: {"entries": [{"name", "type", "offset", "length", "sprites"?}]}.
// Offsets are relative to the data offset; entries follow each other in
// payload order. Types and their payloads:
//   "texture"   PNG; "sprites" lists the sprites cut from it: name, rect
//               [x, y, w, h] (pixels from the top-left), pivot [x, y] (0..1
//               from the bottom-left), border [left, bottom, right, top]. A
//               lone sprite is a texture with one sprite of its own name.
//   "template"  JSON object tree (see Template.h)
//   "material"  JSON {"kind": "Default" | "Grey" | "HollowOut", "floats": {}}
//   "font"      TTF/OTF
//   "audio"     WAV
//   "text"      UTF-8 text
//   "json"      other JSON descriptions (skeletons, animators, particles)
//   "manifest"  JSON {"bundles": {abName: [dependency, ...]}}, every
//               dependency of a bundle, direct or not, deepest first
// Every name inside a bundle is unique, sprite names included.
//
// On disk the first min(length, 50) bytes of a bundle are masked with a
// repeating 27-byte key (exclusive-or, so masking and unmasking are the same
// operation). The manifest file is not masked.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::bundle {

inline constexpr uint16_t kVersion = 1;
inline constexpr size_t kHeaderSize = 64;
inline constexpr size_t kMaskLength = 50;
inline constexpr size_t kKeyLength = 27;
using MaskKey = std::array<uint8_t, kKeyLength>;

// Masks (or unmasks) the first min(size, 50) bytes in place; the key index
// starts at 0.
void ApplyHeadMask(std::span<uint8_t> data, const MaskKey& key);
// Masks every byte in place (same key cycle).
void ApplyFullMask(std::span<uint8_t> data, const MaskKey& key);
// 54 hexadecimal digits; nothing for anything else.
std::optional<MaskKey> ParseMaskKey(std::string_view hex);

uint32_t Crc32(std::span<const uint8_t> data);

struct SpriteInfo {
  std::string name;
  Rect rect;  // pixels, x/y from the top-left of the texture
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

struct Entry {
  std::string name;
  std::string type;
  uint64_t offset = 0;  // from the data offset
  uint64_t length = 0;
  std::vector<SpriteInfo> sprites;
};

// A verified, unmasked bundle file.
class Contents {
 public:
  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* Find(std::string_view name) const;
  std::span<const uint8_t> Payload(const Entry& e) const;

 private:
  friend std::optional<Contents> Parse(std::vector<uint8_t> bytes, std::string* error);
  std::vector<Entry> entries_;
  std::vector<uint8_t> bytes_;
  uint64_t dataOffset_ = 0;
};

// Verifies magic, version, flags, reserved bytes, CRC, index and bounds of an
// unmasked file. Nothing (and the reason in *error) when any check fails.
std::optional<Contents> Parse(std::vector<uint8_t> bytes, std::string* error = nullptr);

struct PayloadEntry {
  Entry entry;  // offset and length are filled in by Write
  std::vector<uint8_t> data;
};

// Builds an unmasked file from entries in the given order (byte for byte the
// same for the same input).
std::vector<uint8_t> Write(const std::vector<PayloadEntry>& entries);

}  // namespace engine::bundle
