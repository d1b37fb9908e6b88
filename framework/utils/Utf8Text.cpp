/*
 * Both the character split and the UTF-16 count advance by SequenceLength, which returns at least
 * 1, so their loops end on malformed input too.
 */
#include "framework/utils/Utf8Text.h"

#include "engine/core/Utf8.h"

namespace utils_text {

namespace {
// Length of the well-formed sequence starting at text[i], or 1 for a stray byte.
size_t SequenceLength(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // The lead byte's top bits give the length: 0xE2 >> 4 is 0xE, so 3; a continuation byte such as
  // 0x82 matches no case and gives 0.
  size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (len <= 1) return 1;
  // Must come before the loop, which would otherwise read past the end of a cut-off sequence.
  if (i + len > text.size()) return 1;
  for (size_t k = 1; k < len; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 1;
  return len;
}
}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view text) {
  std::vector<std::string_view> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t len = SequenceLength(text, i);
    // The views point into the caller's buffer, which must outlive them.
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t i = 0; i < text.size();) {
    size_t len = SequenceLength(text, i);
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // With ',' as separator, "a,b," reaches this with start at the text's end and adds an empty
      // last part.
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

void AppendUtf8(std::string& out, char32_t cp) { engine::Utf8::Append(out, static_cast<uint32_t>(cp)); }

}  // namespace utils_text
