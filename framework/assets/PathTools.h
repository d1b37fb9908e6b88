#pragma once
// Where bundles live and the head mask they carry.
#include <cstdint>
#include <string>
#include <vector>

namespace ZQGameFramework::AssetHelper {

class PathTools {
 public:
  // "ab_local"
  static std::string GetBuildABName();
  // <read-only data folder>/ab_local
  static std::string GetBundleRootPath();
  // The scheme in front of a bundle's location on this platform.
  static std::string GetURLPrefix();
  // Unmasks (or masks) the first min(length, 50) bytes in place.
  static std::vector<uint8_t>& DecryptAB(std::vector<uint8_t>& data);
  // Unmasks (or masks) every byte in place.
  static std::vector<uint8_t>& DecryptFull(std::vector<uint8_t>& data);
};

}  // namespace ZQGameFramework::AssetHelper
