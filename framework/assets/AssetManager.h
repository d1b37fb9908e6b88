#pragma once
// The game's asset loader: bundles by group folder and bundle name (without
// ".ab"), typed assets and sub-assets by name.
//
//   AssetManager::GetInstance()->LoadAssetBundleEX("preload", "preload", done);
//   auto tpl = AssetManager::GetInstance()->LoadObject<engine::Template>("preload", "preload", "Loading");
//   auto hand = AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(
//       "preload", "preload", "loadingUIWood", "turorialhand1");
//
// Asset types: engine::Template, engine::Sprite, engine::Texture,
// engine::Material, engine::Font, engine::AudioClip, engine::TextAsset.
// Requests and callbacks run on the main thread, in routines of this component.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/render/Texture.h"
#include "framework/assets/AssetBundleMgr.h"
#include "framework/assets/SingleABLoader.h"
#include "framework/core/MonoSingleton.h"

namespace ZQGameFrameworkHelper::AssetHelper {

using ZQGameFramework::AssetHelper::DelegateLoadComplete;

class AssetManager : public ZQGameFramework::Core::MonoSingleton<AssetManager> {
 public:
  enum class PlayMode : uint8_t { UseAssetDatabase = 1, UseExistingBuild = 2 };
  static inline const std::string _AssetDatabaseRootPath = "Assets/GameRes/";
  static PlayMode CurPlayMode();
  static void SetCurPlayMode(PlayMode mode);

  // Group-callback request: the callback hears of every bundle the group loads.
  void LoadAssetBundle(const std::string& fileName, const std::string& bundleName, DelegateLoadComplete callBackFunc);
  // Per-bundle request: the callback hears of this bundle only, after its dependencies.
  void LoadAssetBundleEX(const std::string& fileName, const std::string& bundleName,
                         DelegateLoadComplete callBackFunc);
  void DisposeAssetBundle(const std::string& fileName, bool unloadAllLoadedObjects);

  template <class T>
  std::shared_ptr<T> LoadObject(const std::string& fileName, const std::string& bundleName,
                                const std::string& objectName, bool ifCache = true, const std::string& suffix = "",
                                bool ifUseBundleName = false) {
    return LoadObject(fileName, bundleName, objectName, typeid(T), ifCache, suffix, ifUseBundleName).template As<T>();
  }
  engine::AssetHandle LoadObject(const std::string& fileName, const std::string& bundleName,
                                 const std::string& objectName, std::type_index type, bool ifCache,
                                 const std::string& suffix, bool ifUseBundleName);

  template <class T>
  std::shared_ptr<T> LoadObjectFromAssetBundleSubAssets(const std::string& fileName, const std::string& bundleName,
                                                        const std::string& subAssetsName,
                                                        const std::string& objectName, bool isCache = true,
                                                        const std::string& suffix = "") {
    return LoadObjectFromAssetBundleSubAssets(fileName, bundleName, subAssetsName, objectName, typeid(T), isCache,
                                              suffix)
        .template As<T>();
  }
  engine::AssetHandle LoadObjectFromAssetBundleSubAssets(const std::string& fileName, const std::string& bundleName,
                                                         const std::string& subAssetsName,
                                                         const std::string& objectName, std::type_index type,
                                                         bool isCache, const std::string& suffix);

  // The sprite objectName of the sheet spriteAtlasName.
  std::shared_ptr<engine::Sprite> LoadSpriteFromSpriteAtlas(const std::string& fileName, const std::string& bundleName,
                                                            const std::string& spriteAtlasName,
                                                            const std::string& objectName, bool ifCache = true,
                                                            bool ifUseBundleName = false);
  // The sheet itself.
  std::shared_ptr<engine::Texture> LoadSpriteFromSpriteAtlasByAssetBundleTest(const std::string& fileName,
                                                                              const std::string& bundleName,
                                                                              const std::string& spriteAtlasName,
                                                                              const std::string& objectName,
                                                                              bool ifCache = true);

  // One bundle outside every group and registry (abNameFullPath as "group/bundle.ab").
  std::shared_ptr<ZQGameFramework::AssetHelper::SingleABLoader> LoadSingleABLoader(
      const std::string& abNameFullPath, DelegateLoadComplete loadComplete, bool ifAsync);

  // The editor-mode path the last request formed (editor mode only).
  const std::string& lastEditorPath() const { return lastEditorPath_; }

 protected:
  void Init() override;

 private:
  void Request(const std::string& fileName, const std::string& bundleName, DelegateLoadComplete callBackFunc,
               bool perBundle);
  std::string lastEditorPath_;
};

}  // namespace ZQGameFrameworkHelper::AssetHelper
