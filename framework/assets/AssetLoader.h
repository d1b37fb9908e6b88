#pragma once
// One loaded bundle with its asset cache (one table for every asset type).
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/AssetBundle.h"

namespace ZQGameFramework::AssetHelper {

class AssetLoader {
 public:
  explicit AssetLoader(std::shared_ptr<engine::AssetBundle> abObj);

  // The asset of exact type T; a name cached with another type gives nothing.
  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& assetName, bool isCache) {
    return LoadResource(assetName, typeid(T), isCache).template As<T>();
  }
  engine::AssetHandle LoadResource(const std::string& assetName, std::type_index type, bool isCache);
  // The first sub-asset of assetName named objectName and of exact type T.
  template <class T>
  std::shared_ptr<T> LoadResourceFromSubAsset(const std::string& assetName, const std::string& objectName,
                                              bool isCache) {
    return LoadResourceFromSubAsset(assetName, objectName, typeid(T), isCache).template As<T>();
  }
  engine::AssetHandle LoadResourceFromSubAsset(const std::string& assetName, const std::string& objectName,
                                               std::type_index type, bool isCache);

  // Clear the cache and unload the bundle; objects already handed out stay usable.
  void Dispose();
  void DisposeALL();

  const std::shared_ptr<engine::AssetBundle>& bundle() const { return _CurrentAssetBundle; }

 private:
  std::shared_ptr<engine::AssetBundle> _CurrentAssetBundle;
  std::unordered_map<std::string, engine::AssetHandle> _Cache;
};

}  // namespace ZQGameFramework::AssetHelper
