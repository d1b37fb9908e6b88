#include "framework/assets/PathTools.h"

#include <optional>

#include "engine/assets/BundleFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"

namespace ZQGameFramework::AssetHelper {

namespace {

// The key comes from the packed default settings only (an overlay cannot
// change it). Without a usable key nothing is unmasked, so no bundle loads.
std::optional<engine::bundle::MaskKey> MaskKey() {
  auto key = engine::bundle::ParseMaskKey(engine::Settings::GetString("bundleMaskKey"));
  if (!key) engine::Log::Error("PathTools: the setting bundleMaskKey is missing or not 54 hexadecimal digits");
  return key;
}

}  // namespace

std::string PathTools::GetBuildABName() { return "ab_local"; }

std::string PathTools::GetBundleRootPath() { return engine::Folders::DataPath() + "/" + GetBuildABName(); }

std::string PathTools::GetURLPrefix() { return "file://"; }

std::vector<uint8_t>& PathTools::DecryptAB(std::vector<uint8_t>& data) {
  if (auto key = MaskKey()) engine::bundle::ApplyHeadMask(data, *key);
  return data;
}

std::vector<uint8_t>& PathTools::DecryptFull(std::vector<uint8_t>& data) {
  if (auto key = MaskKey()) engine::bundle::ApplyFullMask(data, *key);
  return data;
}

}  // namespace ZQGameFramework::AssetHelper
