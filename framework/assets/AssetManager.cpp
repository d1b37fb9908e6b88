#include "framework/assets/AssetManager.h"

#include "engine/core/StaticResets.h"
#include "framework/assets/ABInfo.h"

namespace ZQGameFrameworkHelper::AssetHelper {

using ZQGameFramework::AssetHelper::ABInfo;
using ZQGameFramework::AssetHelper::AssetBundleMgr;
using ZQGameFramework::AssetHelper::SingleABLoader;

namespace {
AssetManager::PlayMode& Mode() {
  static AssetManager::PlayMode mode = AssetManager::PlayMode::UseExistingBuild;
  static const bool reset = [] {
    engine::StaticResets::Register("AssetManager.CurPlayMode",
                                   [] { Mode() = AssetManager::PlayMode::UseExistingBuild; });
    return true;
  }();
  (void)reset;
  return mode;
}
}  // namespace

AssetManager::PlayMode AssetManager::CurPlayMode() { return Mode(); }
void AssetManager::SetCurPlayMode(PlayMode mode) { Mode() = mode; }

void AssetManager::Init() { ABInfo::GetInstance(); }

void AssetManager::LoadAssetBundle(const std::string& fileName, const std::string& bundleName,
                                   DelegateLoadComplete callBackFunc) {
  Request(fileName, bundleName, std::move(callBackFunc), false);
}

void AssetManager::LoadAssetBundleEX(const std::string& fileName, const std::string& bundleName,
                                     DelegateLoadComplete callBackFunc) {
  Request(fileName, bundleName, std::move(callBackFunc), true);
}

void AssetManager::Request(const std::string& fileName, const std::string& bundleName,
                           DelegateLoadComplete callBackFunc, bool perBundle) {
  std::string abCellName = bundleName + ".ab";
  if (CurPlayMode() == PlayMode::UseAssetDatabase) {
    if (callBackFunc) callBackFunc(fileName + "/" + abCellName);
    return;
  }
  auto* mgr = AssetBundleMgr::GetInstance();
  StartRoutine(perBundle ? mgr->LoadAssetBundlePackEx(fileName, abCellName, std::move(callBackFunc))
                         : mgr->LoadAssetBundlePack(fileName, abCellName, std::move(callBackFunc)));
}

void AssetManager::DisposeAssetBundle(const std::string& fileName, bool unloadAllLoadedObjects) {
  if (CurPlayMode() == PlayMode::UseAssetDatabase) return;
  AssetBundleMgr::GetInstance()->DisposeAllAssets(fileName, unloadAllLoadedObjects);
}

engine::AssetHandle AssetManager::LoadObject(const std::string& fileName, const std::string& bundleName,
                                             const std::string& objectName, std::type_index type, bool ifCache,
                                             const std::string& suffix, bool ifUseBundleName) {
  if (CurPlayMode() == PlayMode::UseAssetDatabase) {
    // Editor loading is not part of the game: the path is formed and nothing is loaded.
    lastEditorPath_ = _AssetDatabaseRootPath + fileName + "/" + (ifUseBundleName ? bundleName + "/" : "") +
                      objectName + suffix;
    return {};
  }
  return AssetBundleMgr::GetInstance()->LoadResource(fileName, bundleName + ".ab", objectName, type, ifCache);
}

engine::AssetHandle AssetManager::LoadObjectFromAssetBundleSubAssets(const std::string& fileName,
                                                                     const std::string& bundleName,
                                                                     const std::string& subAssetsName,
                                                                     const std::string& objectName,
                                                                     std::type_index type, bool isCache,
                                                                     const std::string& suffix) {
  if (CurPlayMode() == PlayMode::UseAssetDatabase) {
    std::string folder = _AssetDatabaseRootPath + fileName + "/" + (bundleName != fileName ? bundleName + "/" : "");
    lastEditorPath_ = type == typeid(engine::Sprite) ? folder + subAssetsName + ".png"
                                                     : _AssetDatabaseRootPath + fileName + "/" + bundleName + "/" +
                                                           subAssetsName + suffix;
    return {};
  }
  auto loader = AssetBundleMgr::GetInstance()->GetSingleABLoader(fileName, bundleName + ".ab");
  if (!loader) return {};
  return loader->LoadResourceFromAssetBundleSubAsset(subAssetsName, objectName, type, isCache);
}

std::shared_ptr<engine::Sprite> AssetManager::LoadSpriteFromSpriteAtlas(const std::string& fileName,
                                                                        const std::string& bundleName,
                                                                        const std::string& spriteAtlasName,
                                                                        const std::string& objectName, bool ifCache,
                                                                        bool ifUseBundleName) {
  if (CurPlayMode() == PlayMode::UseAssetDatabase) {
    lastEditorPath_ = _AssetDatabaseRootPath + fileName + "/" + (ifUseBundleName ? bundleName + "/" : "") +
                      spriteAtlasName + ".spriteatlas";
    return nullptr;
  }
  if (!LoadObject<engine::Texture>(fileName, bundleName, spriteAtlasName, ifCache)) return nullptr;
  return LoadObjectFromAssetBundleSubAssets<engine::Sprite>(fileName, bundleName, spriteAtlasName, objectName,
                                                            ifCache);
}

std::shared_ptr<engine::Texture> AssetManager::LoadSpriteFromSpriteAtlasByAssetBundleTest(
    const std::string& fileName, const std::string& bundleName, const std::string& spriteAtlasName,
    const std::string& /*objectName*/, bool ifCache) {
  return LoadObject<engine::Texture>(fileName, bundleName, spriteAtlasName, ifCache);
}

std::shared_ptr<SingleABLoader> AssetManager::LoadSingleABLoader(const std::string& abNameFullPath,
                                                                 DelegateLoadComplete loadComplete, bool ifAsync) {
  auto loader = std::make_shared<SingleABLoader>(abNameFullPath, std::move(loadComplete));
  if (ifAsync)
    StartRoutine(loader->LoadAssetBundleLocalAsync());
  else
    loader->LoadAssetBundleLocalSync();
  return loader;
}

}  // namespace ZQGameFrameworkHelper::AssetHelper
