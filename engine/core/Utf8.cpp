/*
 * Converts between UTF-8 bytes and code points with bit arithmetic, keeping no state between
 * calls; a caller loops on Next until it returns false.
 */
#include "engine/core/Utf8.h"

namespace engine::Utf8 {

bool Next(std::string_view s, size_t& i, uint32_t& cp) {
  if (i >= s.size()) return false;
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length, 0 meaning it cannot start a sequence. For E2 82 AC,
  // 0xE2 >> 4 is 14, so three bytes; the payloads 2, 2 and 0x2C combine to 0x20AC.
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
  bool ok = len > 0 && i + len <= s.size();
  for (size_t k = 1; ok && k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) ok = false;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  if (!ok) {
    cp = 0xFFFD;
    // Moving a single byte guarantees progress and lets the next call pick up a valid sequence
    // right after the bad byte.
    ++i;
    return true;
  }
  i += len;
  return true;
}

void Append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine::Utf8
