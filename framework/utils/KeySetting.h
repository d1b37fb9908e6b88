#pragma once
// Raw keys kept in the settings as hexadecimal text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace utils_keys {

// The setting read as exactly `length` bytes written in hex digits; nothing
// (with an error line naming the key, never the value) when it is missing or
// malformed.
std::optional<std::vector<uint8_t>> ReadHexKey(const std::string& settingKey, size_t length);

}  // namespace utils_keys
