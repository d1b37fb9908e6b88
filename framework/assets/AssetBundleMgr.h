#pragma once
// The bundle layer's entry point: groups of bundles by group folder, the load
// routines, resource access across groups, and disposal. Its start reads the
// dependency manifest.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/Manifest.h"
#include "engine/core/Routine.h"
#include "framework/assets/MultiABMgr.h"
#include "framework/core/MonoSingleton.h"

namespace ZQGameFramework::AssetHelper {

class AssetBundleMgr : public Core::MonoSingleton<AssetBundleMgr> {
 public:
  // abCellName is the bundle file name with ".ab". Group-callback request.
  engine::Routine LoadAssetBundlePack(std::string fileName, std::string abCellName,
                                      DelegateLoadComplete loadAllCompleteHandle);
  // Per-bundle request.
  engine::Routine LoadAssetBundlePackEx(std::string fileName, std::string abCellName,
                                        DelegateLoadComplete loadAllCompleteHandle);

  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& fileName, const std::string& abCellName,
                                  const std::string& assetName, bool isCache) {
    return LoadResource(fileName, abCellName, assetName, typeid(T), isCache).template As<T>();
  }
  engine::AssetHandle LoadResource(const std::string& fileName, const std::string& abCellName,
                                   const std::string& assetName, std::type_index type, bool isCache);
  void DisposeAllAssets(const std::string& fileName, bool unloadAllLoadedObjects);
  // The loader of fileName/abCellName in any group; nullptr (logged) when none.
  std::shared_ptr<SingleABLoader> GetSingleABLoader(const std::string& fileName, const std::string& abCellName);

  std::shared_ptr<MultiABMgr> group(const std::string& fileName) const;

 protected:
  void Init() override;

 private:
  static engine::Routine LoadPack(engine::Ref<AssetBundleMgr> self, std::string fileName, std::string abCellName,
                                  DelegateLoadComplete handle, bool perBundle);

  std::map<std::string, std::shared_ptr<MultiABMgr>> _Groups;
  std::shared_ptr<engine::bundle::Manifest> _ManifestObj;
};

}  // namespace ZQGameFramework::AssetHelper
