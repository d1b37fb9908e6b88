/*
 * Strips blanks, then packs each four characters into 24 bits and writes them out as three bytes.
 * A padded last group yields one or two bytes, and empty text decodes to an empty string rather
 * than a failure.
 */
#include "engine/core/Base64.h"

#include <cstdint>

namespace engine {

namespace {
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string chars;
  chars.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') chars += c;
  if (chars.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < 2 && padding < chars.size() && chars[chars.size() - 1 - padding] == '=') ++padding;
  std::string out;
  out.reserve(chars.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < chars.size() - padding; ++i) {
    const int v = SextetOf(chars[i]);
    if (v < 0) return std::nullopt;  // also a "=" before the end
    // "TWFu" gives 19, 22, 5 and 46, together 0x4D616E, the bytes of "Man".
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      out += static_cast<char>((bits >> 16) & 0xff);
      out += static_cast<char>((bits >> 8) & 0xff);
      out += static_cast<char>(bits & 0xff);
      bits = 0;
      count = 0;
    }
  }
  if (count == 3) {  // one "="
    out += static_cast<char>((bits >> 10) & 0xff);
    out += static_cast<char>((bits >> 2) & 0xff);
  } else if (count == 2) {  // two "="
    // Two characters carry 12 bits, of which the top 8 are the byte: "TQ==" gives 1232, and 1232
    // >> 4 is 77, "M".
    out += static_cast<char>((bits >> 4) & 0xff);
  }
  return out;
}

}  // namespace engine
