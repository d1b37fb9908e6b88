#include "framework/utils/KeySetting.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace utils_keys {

std::optional<std::vector<uint8_t>> ReadHexKey(const std::string& settingKey, size_t length) {
  std::string text = engine::Settings::GetString(settingKey);
  auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  bool ok = text.size() == length * 2;
  std::vector<uint8_t> key;
  for (size_t i = 0; ok && i < length; ++i) {
    int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
    ok = hi >= 0 && lo >= 0;
    key.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  if (!ok) {
    engine::Log::Error("setting \"" + settingKey + "\" must hold " + std::to_string(length) + " bytes as " +
                       std::to_string(length * 2) + " hex digits");
    return std::nullopt;
  }
  return key;
}

}  // namespace utils_keys
