#include "framework/assets/AssetBundleMgr.h"

#include "engine/core/Log.h"
#include "framework/assets/ABManifestLoader.h"

namespace ZQGameFramework::AssetHelper {

namespace {
const std::string kType = "ZQGameFramework.AssetHelper.AssetBundleMgr";
}

void AssetBundleMgr::Init() { StartRoutine(ABManifestLoader::GetInstance()->LoadMainifestFileLocal()); }

engine::Routine AssetBundleMgr::LoadAssetBundlePack(std::string fileName, std::string abCellName,
                                                    DelegateLoadComplete loadAllCompleteHandle) {
  return LoadPack(this, std::move(fileName), std::move(abCellName), std::move(loadAllCompleteHandle), false);
}

engine::Routine AssetBundleMgr::LoadAssetBundlePackEx(std::string fileName, std::string abCellName,
                                                      DelegateLoadComplete loadAllCompleteHandle) {
  return LoadPack(this, std::move(fileName), std::move(abCellName), std::move(loadAllCompleteHandle), true);
}

engine::Routine AssetBundleMgr::LoadPack(engine::Ref<AssetBundleMgr> self, std::string fileName,
                                         std::string abCellName, DelegateLoadComplete handle, bool perBundle) {
  std::string abName = fileName + "/" + abCellName;
  if (fileName.empty() || abCellName.empty()) {
    engine::Log::Error(kType + "/LoadAssetBundlePack()/fileName Or abName is null ,请检查！");
    co_yield engine::NextFrame{};
  }
  while (!ABManifestLoader::GetInstance()->IsLoadFinish()) co_yield engine::NextFrame{};
  self->_ManifestObj = ABManifestLoader::GetInstance()->GetABManifest();
  if (!self->_ManifestObj) {
    engine::Log::Error(kType + "/LoadAssetBundlePack()/_ManifestObj is null ,请先确保加载Manifest清单文件！");
    co_yield engine::NextFrame{};
  }
  auto& group = self->_Groups[fileName];
  if (!group)
    group = perBundle ? std::make_shared<MultiABMgr>(fileName, abName)
                      : std::make_shared<MultiABMgr>(fileName, abName, handle);
  std::shared_ptr<MultiABMgr> g = group;
  if (perBundle)
    co_yield g->LoadAssetBundle(abName, std::move(handle));
  else
    co_yield g->LoadAssetBundle(abName);
}

engine::AssetHandle AssetBundleMgr::LoadResource(const std::string& fileName, const std::string& abCellName,
                                                 const std::string& assetName, std::type_index type, bool isCache) {
  std::string abName = fileName + "/" + abCellName;
  if (auto it = _Groups.find(fileName); it != _Groups.end())
    return it->second->LoadResource(abName, assetName, type, isCache);
  if (auto loader = GetSingleABLoader(fileName, abCellName)) return loader->LoadResource(assetName, type, isCache);
  engine::Log::Error(kType + "/LoadResource，无法加载（AB包中）资源,请检查！fileName=" + fileName);
  return {};
}

std::shared_ptr<SingleABLoader> AssetBundleMgr::GetSingleABLoader(const std::string& fileName,
                                                                  const std::string& abCellName) {
  std::string abName = fileName + "/" + abCellName;
  for (auto& [name, group] : _Groups)
    if (auto loader = group->GetSingleABLoaderFromMultiABMgr(abName)) return loader;
  engine::Log::Error(kType + "GetSingleABLoader == null, 请检查！" + abName);
  return nullptr;
}

void AssetBundleMgr::DisposeAllAssets(const std::string& fileName, bool unloadAllLoadedObjects) {
  auto it = _Groups.find(fileName);
  if (it == _Groups.end()) {
    engine::Log::Error(kType + "/DisposeAllAssets()/找不到场景名称，无法释放资源，请检查！fileName=" + fileName);
    return;
  }
  try {
    it->second->DisposeAllAsset(unloadAllLoadedObjects);
    _Groups.erase(it);
  } catch (...) {
    // A failure ends the disposal without a word.
  }
}

std::shared_ptr<MultiABMgr> AssetBundleMgr::group(const std::string& fileName) const {
  auto it = _Groups.find(fileName);
  return it == _Groups.end() ? nullptr : it->second;
}

}  // namespace ZQGameFramework::AssetHelper
