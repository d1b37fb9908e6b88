#include "framework/assets/AssetLoader.h"

#include "engine/core/Log.h"

namespace ZQGameFramework::AssetHelper {

namespace {
const std::string kType = "ZQGameFramework.AssetHelper.AssetLoader";
}

AssetLoader::AssetLoader(std::shared_ptr<engine::AssetBundle> abObj) : _CurrentAssetBundle(std::move(abObj)) {}

engine::AssetHandle AssetLoader::LoadResource(const std::string& assetName, std::type_index type, bool isCache) {
  if (auto it = _Cache.find(assetName); it != _Cache.end())
    return it->second.type == type ? it->second : engine::AssetHandle{};
  engine::AssetHandle h = _CurrentAssetBundle ? _CurrentAssetBundle->LoadAsset(assetName, type) : engine::AssetHandle{};
  if (!h) {
    engine::Log::Error(kType + "/LoadResource<T>()/参数 tmpTResources==null, 请检查！" + assetName);
    return h;
  }
  if (isCache) _Cache[assetName] = h;
  return h;
}

engine::AssetHandle AssetLoader::LoadResourceFromSubAsset(const std::string& assetName, const std::string& objectName,
                                                          std::type_index type, bool isCache) {
  if (auto it = _Cache.find(objectName); it != _Cache.end())
    return it->second.type == type ? it->second : engine::AssetHandle{};
  auto all = _CurrentAssetBundle ? _CurrentAssetBundle->LoadAssetWithSubAssets(assetName)
                                 : std::vector<engine::AssetHandle>{};
  if (all.empty()) {
    engine::Log::Error(kType + "/LoadResourceFromSubAsset null 1, 请检查: " + assetName);
    engine::Log::Error(kType + "/LoadResourceFromSubAsset null 2, 请检查: " + objectName);
    return {};
  }
  for (auto& h : all) {
    if (h.name != objectName || h.type != type) continue;
    if (isCache) _Cache[h.name] = h;
    return h;
  }
  engine::Log::Error(kType + "/LoadResourceFromSubAsset null 2, 请检查: " + objectName);
  return {};
}

void AssetLoader::Dispose() {
  _Cache.clear();
  if (_CurrentAssetBundle) _CurrentAssetBundle->Unload(false);
}

void AssetLoader::DisposeALL() {
  _Cache.clear();
  if (_CurrentAssetBundle) _CurrentAssetBundle->Unload(true);
}

}  // namespace ZQGameFramework::AssetHelper
