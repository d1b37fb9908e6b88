#pragma once
// Small UTF-8 helpers shared by the utilities and the key-value file store.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utils_text {

// The characters of a UTF-8 text, one view per code point. A byte that does
// not start a well-formed sequence counts as one character of its own.
std::vector<std::string_view> SplitCharacters(std::string_view text);

// Splits at every separator, keeping empty parts ("" gives one empty part).
std::vector<std::string_view> Split(std::string_view text, char separator);

// The length of the text in UTF-16 units (a character beyond U+FFFF counts twice).
size_t Utf16Length(std::string_view text);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace utils_text
