#pragma once
// One group of bundles (one group folder): its loaders, their dependency
// bookkeeping and the callbacks of its requests. A group created by a
// group-callback request reports every bundle it loads, dependencies
// included, to the creating request's callback; a per-bundle group reports
// only the bundles requested by name, each to its first callback.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Routine.h"
#include "framework/assets/ABRelation.h"
#include "framework/assets/SingleABLoader.h"

namespace ZQGameFramework::AssetHelper {

class MultiABMgr : public std::enable_shared_from_this<MultiABMgr> {
 public:
  // Group-callback kind.
  MultiABMgr(std::string fileName, std::string abName, DelegateLoadComplete loadAllABPackCompleteHandle);
  // Per-bundle kind.
  MultiABMgr(std::string fileName, std::string abName);

  // Loads abName after its dependencies (first the dependencies' own, recursively).
  engine::Routine LoadAssetBundle(std::string abName);
  // The same, registering the callback for abName first (the first one stays).
  engine::Routine LoadAssetBundle(std::string abName, DelegateLoadComplete loadAllABPackCompleteHandle);

  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& abName, const std::string& assetName, bool isCache) {
    return LoadResource(abName, assetName, typeid(T), isCache).template As<T>();
  }
  engine::AssetHandle LoadResource(const std::string& abName, const std::string& assetName, std::type_index type,
                                   bool isCache);
  void DisposeAllAsset(bool unloadAllLoadedObjects);
  std::shared_ptr<SingleABLoader> GetSingleABLoaderFromMultiABMgr(const std::string& abName) const;

  bool useGroupCallback() const { return _UseGroupCallback; }
  const std::string& groupName() const { return _GroupName; }
  const std::string& firstABName() const { return _FirstABName; }
  const std::map<std::string, std::shared_ptr<ABRelation>>& relations() const { return _Relations; }

 private:
  static engine::Routine Load(std::shared_ptr<MultiABMgr> self, std::string abName, bool perBundle,
                              DelegateLoadComplete callback);
  static engine::Routine LoadReference(std::shared_ptr<MultiABMgr> self, std::string abName, std::string parent);
  void CompleteLoadAB(const std::string& abName);
  DelegateLoadComplete Notifier();

  std::shared_ptr<SingleABLoader> _CurrentLoader;
  std::map<std::string, std::shared_ptr<SingleABLoader>> _Loaders;
  std::string _GroupName;
  std::string _FirstABName;
  std::map<std::string, std::shared_ptr<ABRelation>> _Relations;
  DelegateLoadComplete _GroupCallback;
  bool _UseGroupCallback;
  std::map<std::string, DelegateLoadComplete> _BundleCallbacks;
};

}  // namespace ZQGameFramework::AssetHelper
