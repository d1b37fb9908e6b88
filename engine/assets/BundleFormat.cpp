/*
 * Reads and writes the bundle container in memory. Parse checks the fixed header, then the CRC of
 * all that follows it, then the JSON index, and hands back a Contents that owns the bytes and the
 * entry list. Find and Payload then serve lookups from it without copying. Write lays out the same
 * format in the other direction, sharing the offset formula and CRC with Parse so that both agree.
 * Masking is a separate step: Parse expects unmasked bytes and Write produces them.
 */
#include "engine/assets/BundleFormat.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <set>

namespace engine::bundle {

namespace {

constexpr uint8_t kMagic[4] = {'Z', 'Q', 'A', 'B'};

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Built byte by byte, so neither host byte order nor alignment matters. The casts come before the
// shifts because a byte promotes to signed int, where a top byte of 0x80 or more would reach the
// sign bit.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t ReadU64(const uint8_t* p) { return ReadU32(p) | (static_cast<uint64_t>(ReadU32(p + 4)) << 32); }
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Rounds up to a multiple of 16: an index of 10 bytes gives (64 + 10 + 15) / 16 * 16 = 80, and one
// of 16 bytes also gives 80, with no padding.
uint64_t DataOffsetFor(uint64_t indexLength) { return (kHeaderSize + indexLength + 15) / 16 * 16; }

// Returns false in every case so that callers can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// A missing or non-numeric element reads as 0 rather than failing the sprite.
float Num(const nlohmann::json& a, size_t i) {
  return a.is_array() && i < a.size() && a[i].is_number() ? a[i].get<float>() : 0.0f;
}

// An absent key keeps the SpriteInfo default, but a present, short array fills up with zeros: a
// pivot of [0.25] becomes (0.25, 0), not (0.25, 0.5). The rect is not compared with the texture's
// size here.
bool ReadSprite(const nlohmann::json& j, SpriteInfo& s) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return false;
  s.name = j["name"].get<std::string>();
  if (j.contains("rect")) {
    const auto& r = j["rect"];
    s.rect = {Num(r, 0), Num(r, 1), Num(r, 2), Num(r, 3)};
  }
  if (j.contains("pivot")) s.pivot = {Num(j["pivot"], 0), Num(j["pivot"], 1)};
  if (j.contains("border"))
    for (size_t i = 0; i < 4; ++i) s.border[i] = Num(j["border"], i);
  return !s.name.empty() && s.rect.width >= 0 && s.rect.height >= 0;
}

bool ReadIndex(std::string_view text, uint64_t payloadSize, std::vector<Entry>& out, std::string* error) {
  // With exceptions switched off, broken JSON comes back as a discarded value, which the next test
  // catches.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("entries") || !j["entries"].is_array())
    return Fail(error, "the index is not valid JSON with an entry list");
  // One set holds entry and sprite names alike, across the whole bundle.
  std::set<std::string, std::less<>> names;
  for (const auto& e : j["entries"]) {
    // The unsigned test also refuses negative and fractional offsets and lengths, so the
    // conversions to uint64_t below keep their value.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("type") ||
        !e["type"].is_string() || !e.contains("offset") || !e["offset"].is_number_unsigned() ||
        !e.contains("length") || !e["length"].is_number_unsigned())
      return Fail(error, "an index entry lacks its name, type, offset or length");
    Entry entry;
    entry.name = e["name"].get<std::string>();
    entry.type = e["type"].get<std::string>();
    entry.offset = e["offset"].get<uint64_t>();
    entry.length = e["length"].get<uint64_t>();
    if (entry.name.empty()) return Fail(error, "an index entry has an empty name");
    // Subtracting instead of adding avoids wraparound in offset + length, and the first test keeps
    // the subtraction from going below zero. With 100 payload bytes, offset 90 and length 20 fail
    // because 20 > 10. Payload relies on this check.
    if (entry.offset > payloadSize || entry.length > payloadSize - entry.offset)
      return Fail(error, "entry '" + entry.name + "' lies outside the file");
    if (!names.insert(entry.name).second) return Fail(error, "the name '" + entry.name + "' appears twice");
    if (e.contains("sprites")) {
      if (!e["sprites"].is_array()) return Fail(error, "entry '" + entry.name + "' has a broken sprite list");
      for (const auto& sj : e["sprites"]) {
        SpriteInfo s;
        if (!ReadSprite(sj, s)) return Fail(error, "entry '" + entry.name + "' has a broken sprite");
        // A lone sprite carries the name of its texture; sheet sprites have their own.
        if (s.name != entry.name && !names.insert(s.name).second)
          return Fail(error, "the name '" + s.name + "' appears twice");
        entry.sprites.push_back(std::move(s));
      }
    }
    out.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

// The key wraps once: byte 27 uses key[0] again and byte 49, the last one masked, uses key[22].
// All of these bytes lie inside the 64-byte header, so the range covered by the CRC is untouched.
void ApplyHeadMask(std::span<uint8_t> data, const MaskKey& key) {
  size_t n = std::min(data.size(), kMaskLength);
  for (size_t i = 0; i < n; ++i) data[i] ^= key[i % kKeyLength];
}

void ApplyFullMask(std::span<uint8_t> data, const MaskKey& key) {
  for (size_t i = 0; i < data.size(); ++i) data[i] ^= key[i % kKeyLength];
}

std::optional<MaskKey> ParseMaskKey(std::string_view hex) {
  if (hex.size() != kKeyLength * 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  MaskKey key{};
  for (size_t i = 0; i < kKeyLength; ++i) {
    int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The first digit of a pair is the high half: "1f" gives 1 * 16 + 15 = 31.
    key[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return key;
}

uint32_t Crc32(std::span<const uint8_t> data) {
  // The table is built on the first call and kept; each slot is the CRC step for one byte value,
  // worked out bit by bit, lowest bit first.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// A linear search over entries only; sprite names are not found here. The pointer refers into
// entries_, so it must not outlive them.
const Entry* Contents::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

// A view into bytes_, valid only while they live. There is no bounds check, so e must be an entry
// of this same Contents, whose range was checked while parsing.
std::span<const uint8_t> Contents::Payload(const Entry& e) const {
  return std::span<const uint8_t>(bytes_).subspan(dataOffset_ + e.offset, e.length);
}

std::optional<Contents> Parse(std::vector<uint8_t> bytes, std::string* error) {
  auto refuse = [error](const char* why) {
    Fail(error, why);
    return std::optional<Contents>{};
  };
  // Has to come first, since the reads below use fixed header positions.
  if (bytes.size() < kHeaderSize) return refuse("shorter than the header");
  const uint8_t* h = bytes.data();
  if (std::memcmp(h, kMagic, 4) != 0) return refuse("wrong magic");
  if (ReadU16(h + 4) != kVersion) return refuse("unknown version");
  if (ReadU16(h + 6) != 0) return refuse("unknown flags");
  for (size_t i = 24; i < kHeaderSize; ++i)
    if (h[i] != 0) return refuse("reserved header bytes are not zero");
  uint64_t indexLength = ReadU32(h + 8);
  uint64_t dataOffset = ReadU64(h + 16);
  // The offset must equal the computed one exactly. Together with the size test this proves that
  // the index and its padding lie within the file, which the loops and views below depend on.
  if (dataOffset != DataOffsetFor(indexLength) || dataOffset > bytes.size())
    return refuse("index length and data offset do not fit the file");
  if (Crc32(std::span<const uint8_t>(bytes).subspan(kHeaderSize)) != ReadU32(h + 12))
    return refuse("CRC mismatch");
  for (uint64_t i = kHeaderSize + indexLength; i < dataOffset; ++i)
    if (bytes[i] != 0) return refuse("index padding is not zero");

  Contents c;
  // This view points into bytes, and the payload size is taken from bytes too, so the buffer is
  // moved into the result only after the index has been read.
  std::string_view index(reinterpret_cast<const char*>(bytes.data() + kHeaderSize), indexLength);
  if (!ReadIndex(index, bytes.size() - dataOffset, c.entries_, error)) return std::nullopt;
  c.dataOffset_ = dataOffset;
  c.bytes_ = std::move(bytes);
  return c;
}

std::vector<uint8_t> Write(const std::vector<PayloadEntry>& entries) {
  nlohmann::json list = nlohmann::json::array();
  // Payloads are packed without gaps: sizes 10 and 5 get offsets 0 and 10. Any offset or length
  // already in the caller's entry is ignored.
  uint64_t offset = 0;
  for (const auto& pe : entries) {
    const Entry& e = pe.entry;
    nlohmann::json j = {{"name", e.name}, {"type", e.type}, {"offset", offset}, {"length", pe.data.size()}};
    if (!e.sprites.empty()) {
      nlohmann::json sprites = nlohmann::json::array();
      for (const auto& s : e.sprites)
        sprites.push_back({{"name", s.name},
                           {"rect", {s.rect.x, s.rect.y, s.rect.width, s.rect.height}},
                           {"pivot", {s.pivot.x, s.pivot.y}},
                           {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}});
      j["sprites"] = std::move(sprites);
    }
    list.push_back(std::move(j));
    offset += pe.data.size();
  }
  // JSON objects keep their keys sorted by default, which makes the text, and so the file,
  // repeatable. dump throws if a string is not valid UTF-8.
  std::string index = nlohmann::json{{"entries", std::move(list)}}.dump();
  uint64_t dataOffset = DataOffsetFor(index.size());
  // Zero-filling up front supplies the reserved header bytes and the index padding that Parse
  // insists on.
  std::vector<uint8_t> out(dataOffset, 0);
  std::memcpy(out.data() + kHeaderSize, index.data(), index.size());
  for (const auto& pe : entries) out.insert(out.end(), pe.data.begin(), pe.data.end());
  std::memcpy(out.data(), kMagic, 4);
  PutU16(out.data() + 4, kVersion);
  PutU16(out.data() + 6, 0);
  PutU32(out.data() + 8, static_cast<uint32_t>(index.size()));
  PutU64(out.data() + 16, dataOffset);
  // Needs the index, padding and payloads in place, as it covers everything from byte 64 on; the
  // header itself is not included.
  PutU32(out.data() + 12, Crc32(std::span<const uint8_t>(out).subspan(kHeaderSize)));
  return out;
}

}  // namespace engine::bundle
