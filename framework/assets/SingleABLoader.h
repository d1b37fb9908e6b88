#pragma once
// One bundle file: reads it (the read completes in the next frame), removes
// the head mask, loads the bundle and reports its name to the completion
// callback. Held by shared pointer: its routines keep it alive.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Routine.h"
#include "framework/assets/AssetLoader.h"

namespace ZQGameFramework::AssetHelper {

// Called with the abName of a bundle that has finished loading.
using DelegateLoadComplete = std::function<void(const std::string& abName)>;

class SingleABLoader : public std::enable_shared_from_this<SingleABLoader> {
 public:
  SingleABLoader(std::string abName, DelegateLoadComplete loadComplete);

  engine::Routine LoadAssetBundleLocalAsync();
  void LoadAssetBundleLocalSync();

  template <class T>
  std::shared_ptr<T> LoadResource(const std::string& assetName, bool isCache) {
    return LoadResource(assetName, typeid(T), isCache).template As<T>();
  }
  engine::AssetHandle LoadResource(const std::string& assetName, std::type_index type, bool isCache);
  template <class T>
  std::shared_ptr<T> LoadResourceFromAssetBundleSubAsset(const std::string& assetName, const std::string& objectName,
                                                         bool isCache) {
    return LoadResourceFromAssetBundleSubAsset(assetName, objectName, typeid(T), isCache).template As<T>();
  }
  engine::AssetHandle LoadResourceFromAssetBundleSubAsset(const std::string& assetName,
                                                          const std::string& objectName, std::type_index type,
                                                          bool isCache);

  void Dispose();
  void DisposeALL();

  const std::string& abName() const { return _ABName; }
  const std::string& downloadPath() const { return _ABDownLoadPath; }
  bool IsLoaded() const { return _AssetLoader != nullptr; }

 private:
  static engine::Routine LoadAsync(std::shared_ptr<SingleABLoader> self);
  // Reads the file behind the location; false with the reason when it cannot.
  bool ReadFile(std::vector<uint8_t>& bytes, std::string& error) const;
  // Unmasks and loads; true when a bundle came out (then the callback has run).
  bool Finish(std::vector<uint8_t> bytes);
  // The bundle ships with the game: a read or check that fails is a broken install.
  void ReportInstallFault() const;
  void DisposeWith(bool unloadAll);

  std::unique_ptr<AssetLoader> _AssetLoader;
  DelegateLoadComplete _LoadCompleteHandle;
  std::string _ABName;
  std::string _ABDownLoadPath;
};

}  // namespace ZQGameFramework::AssetHelper
