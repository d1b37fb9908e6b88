#pragma once
// Standard Base64 ("A-Z a-z 0-9 + /", "=" padding) decoding. Blanks, tabs and
// line breaks between the characters are skipped; anything else that is not
// a whole padded text fails.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The decoded bytes, or nothing when the text is not valid Base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace engine
