#include "framework/assets/MultiABMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/assets/ABInfo.h"
#include "framework/assets/ABManifestLoader.h"

namespace ZQGameFramework::AssetHelper {

namespace {
const std::string kType = "ZQGameFramework.AssetHelper.MultiABMgr";
}

MultiABMgr::MultiABMgr(std::string fileName, std::string abName, DelegateLoadComplete loadAllABPackCompleteHandle)
    : _GroupName(std::move(fileName)),
      _FirstABName(std::move(abName)),
      _GroupCallback(std::move(loadAllABPackCompleteHandle)),
      _UseGroupCallback(true) {}

MultiABMgr::MultiABMgr(std::string fileName, std::string abName)
    : _GroupName(std::move(fileName)), _FirstABName(std::move(abName)), _UseGroupCallback(false) {}

engine::Routine MultiABMgr::LoadAssetBundle(std::string abName) {
  return Load(shared_from_this(), std::move(abName), false, nullptr);
}

engine::Routine MultiABMgr::LoadAssetBundle(std::string abName, DelegateLoadComplete loadAllABPackCompleteHandle) {
  return Load(shared_from_this(), std::move(abName), true, std::move(loadAllABPackCompleteHandle));
}

DelegateLoadComplete MultiABMgr::Notifier() {
  std::weak_ptr<MultiABMgr> weak = shared_from_this();
  return [weak](const std::string& abName) {
    if (auto self = weak.lock()) self->CompleteLoadAB(abName);
  };
}

void MultiABMgr::CompleteLoadAB(const std::string& abName) {
  if (_UseGroupCallback) {
    if (_GroupCallback) _GroupCallback(abName);
    return;
  }
  if (auto it = _BundleCallbacks.find(abName); it != _BundleCallbacks.end() && it->second) it->second(abName);
}

engine::Routine MultiABMgr::Load(std::shared_ptr<MultiABMgr> self, std::string abName, bool perBundle,
                                 DelegateLoadComplete callback) {
  auto& slot = self->_Relations[abName];
  if (!slot) slot = std::make_shared<ABRelation>(abName);
  std::shared_ptr<ABRelation> relation = slot;
  if (perBundle) self->_BundleCallbacks.try_emplace(abName, std::move(callback));

  if (auto deps = ABManifestLoader::GetInstance()->RetrivalDependce(abName)) {
    for (const auto& d : *deps) {
      relation->AddDependence(d);
      co_yield LoadReference(self, d, abName);
    }
  }

  if (auto it = self->_Loaders.find(abName); it != self->_Loaders.end()) {
    // Loaded (or tried) before in this group: read and load it anew.
    co_yield it->second->LoadAssetBundleLocalAsync();
    co_return;
  }
  if (ABInfo::GetInstance()->AllLoadBundle.count(abName)) {
    // Another group holds it (typically as a dependency): no callback for this request.
    co_yield engine::NextFrame{};
    co_return;
  }
  auto loader = std::make_shared<SingleABLoader>(abName, self->Notifier());
  self->_CurrentLoader = loader;
  self->_Loaders[abName] = loader;
  ABInfo::GetInstance()->AllLoadBundle[abName] = loader;
  co_yield loader->LoadAssetBundleLocalAsync();
}

engine::Routine MultiABMgr::LoadReference(std::shared_ptr<MultiABMgr> self, std::string abName, std::string parent) {
  if (auto it = self->_Relations.find(abName); it != self->_Relations.end()) {
    // Loaded or on its way; not waited for.
    it->second->AddReference(parent);
    co_return;
  }
  auto relation = std::make_shared<ABRelation>(abName);
  relation->AddReference(parent);
  self->_Relations[abName] = relation;
  co_yield self->LoadAssetBundle(abName);
}

engine::AssetHandle MultiABMgr::LoadResource(const std::string& abName, const std::string& assetName,
                                             std::type_index type, bool isCache) {
  auto it = _Loaders.find(abName);
  if (it == _Loaders.end()) {
    engine::Log::Error(kType + "/LoadAsset()/找不到AsetBunder包，无法加载资源，请检查！ abName=" + abName +
                       " assetName=" + assetName);
    return {};
  }
  return it->second->LoadResource(assetName, type, isCache);
}

void MultiABMgr::DisposeAllAsset(bool unloadAllLoadedObjects) {
  auto loaders = _Loaders;
  for (auto& [name, loader] : loaders) {
    if (unloadAllLoadedObjects)
      loader->DisposeALL();
    else
      loader->Dispose();
  }
}

std::shared_ptr<SingleABLoader> MultiABMgr::GetSingleABLoaderFromMultiABMgr(const std::string& abName) const {
  auto it = _Loaders.find(abName);
  return it == _Loaders.end() ? nullptr : it->second;
}

}  // namespace ZQGameFramework::AssetHelper
