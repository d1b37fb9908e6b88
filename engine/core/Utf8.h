#pragma once
// UTF-8 code points: reading one at a time and writing them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Utf8 {
// The code point starting at s[i]; i moves past it. A malformed or cut-off
// sequence reads as U+FFFD and i moves one byte. False at the end.
bool Next(std::string_view s, size_t& i, uint32_t& cp);
void Append(std::string& out, uint32_t cp);
}  // namespace engine::Utf8
