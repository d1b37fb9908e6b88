/*
 * Brings one bundle from disk to an AssetLoader and passes resource requests on to it. The
 * next-frame routine and the synchronous load share the same two steps, ReadFile and then Finish.
 * A failure in either step logs an error, reports an install fault and leaves the completion
 * callback uncalled. Resource lookups and both dispose calls depend on _AssetLoader, which Finish
 * sets and DisposeWith clears.
 */
#include "framework/assets/SingleABLoader.h"

#include <fstream>
#include <iterator>

#include "engine/assets/Manifest.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ReadWholeFile.h"
#include "engine/core/Runtime.h"
#include "framework/assets/ABInfo.h"
#include "framework/assets/PathTools.h"

namespace ZQGameFramework::AssetHelper {

namespace {
const std::string kType = "ZQGameFramework.AssetHelper.SingleABLoader";
}

// The path is built from the _ABName member, because the parameter has been moved from by then.
// This relies on the header declaring _ABName before _ABDownLoadPath.
SingleABLoader::SingleABLoader(std::string abName, DelegateLoadComplete loadComplete)
    : _LoadCompleteHandle(std::move(loadComplete)),
      _ABName(std::move(abName)),
      _ABDownLoadPath(PathTools::GetURLPrefix() + PathTools::GetBundleRootPath() + "/" + _ABName) {}

bool SingleABLoader::ReadFile(std::vector<uint8_t>& bytes, std::string& error) const {
  // Bundle names come from code and from the manifest: they stay inside the bundle folder.
  if (!engine::bundle::IsSafeName(_ABName)) {
    // The caller appends the location to this text, hence the trailing colon and space.
    error = "Refused bundle name outside the bundle folder: ";
    return false;
  }
  std::string path = _ABDownLoadPath;
  const std::string prefix = PathTools::GetURLPrefix();
  if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
  engine::FileRead read = engine::ReadWholeFile(path, engine::FileLimits::kBundle);
  switch (read.status) {
    case engine::FileRead::Status::Ok:
      bytes.assign(read.bytes.begin(), read.bytes.end());
      return true;
    case engine::FileRead::Status::Missing: error = "Cannot read file: "; break;
    case engine::FileRead::Status::TooLarge: error = "File too large: "; break;
    case engine::FileRead::Status::Failed: error = "Error while reading file: "; break;
  }
  return false;
}

void SingleABLoader::ReportInstallFault() const {
  std::string path = _ABDownLoadPath;
  const std::string prefix = PathTools::GetURLPrefix();
  if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
  engine::Application::ReportInstallFault(path);
}

// Takes the bytes by value because the mask is removed in place, which has to happen before the
// bundle is parsed.
bool SingleABLoader::Finish(std::vector<uint8_t> bytes) {
  PathTools::DecryptAB(bytes);
  std::string why;
  auto bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes), _ABName, &why);
  if (!bundle) return false;
  // Set before the callback runs, so the callback can already load resources from this bundle.
  _AssetLoader = std::make_unique<AssetLoader>(std::move(bundle));
  if (_LoadCompleteHandle) engine::CallGuarded("bundle load callback", [&] { _LoadCompleteHandle(_ABName); });
  return true;
}

// shared_from_this needs an owning shared pointer, so a loader built on the stack cannot use this
// call.
engine::Routine SingleABLoader::LoadAssetBundleLocalAsync() { return LoadAsync(shared_from_this()); }

engine::Routine SingleABLoader::LoadAsync(std::shared_ptr<SingleABLoader> self) {
  // The read stands in for a web request: it completes in the next frame.
  co_yield engine::NextFrame{};
  std::vector<uint8_t> bytes;
  std::string error;
  if (!self->ReadFile(bytes, error)) {
    engine::Log::Error(error + self->_ABDownLoadPath);
    self->ReportInstallFault();
    co_return;
  }
  if (!self->Finish(std::move(bytes))) {
    engine::Log::Error(kType + "/LoadAssetBundleLocal() 下载出错，请检查！ AssetBundle URL: " + self->_ABDownLoadPath);
    self->ReportInstallFault();
  }
}

// Runs the callback before returning. The short-circuit keeps Finish from seeing the bytes of a
// failed read.
void SingleABLoader::LoadAssetBundleLocalSync() {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFile(bytes, error) || !Finish(std::move(bytes))) {
    engine::Log::Error(kType + "/LoadAssetBundleLocalSyncByInternal() 下载出错，请检查！ AssetBundle URL: " +
                       _ABDownLoadPath);
    ReportInstallFault();
  }
}

// Gives an empty handle before a successful load and after a dispose.
engine::AssetHandle SingleABLoader::LoadResource(const std::string& assetName, std::type_index type, bool isCache) {
  if (!_AssetLoader) {
    engine::Log::Error(kType + "/LoadResource()/ 参数_AssetLoader==null  ,请检查！" + assetName);
    return {};
  }
  return _AssetLoader->LoadResource(assetName, type, isCache);
}

engine::AssetHandle SingleABLoader::LoadResourceFromAssetBundleSubAsset(const std::string& assetName,
                                                                        const std::string& objectName,
                                                                        std::type_index type, bool isCache) {
  if (!_AssetLoader) {
    engine::Log::Error(kType + "/LoadResource()/ 参数_AssetLoader==null  ,请检查！" + assetName);
    return {};
  }
  return _AssetLoader->LoadResourceFromSubAsset(assetName, objectName, type, isCache);
}

// Does nothing but log when no bundle is loaded, so a second dispose leaves AllLoadBundle alone.
// The flag is handed down as the choice between the AssetLoader's own DisposeALL and Dispose.
void SingleABLoader::DisposeWith(bool unloadAll) {
  if (!_AssetLoader) {
    engine::Log::Error(kType + (unloadAll ? "/DisposeALL()" : "/Dispose()") + "/参数 _AssetLoader==Null , 请检查！");
    return;
  }
  ABInfo::GetInstance()->AllLoadBundle.erase(_ABName);
  if (unloadAll)
    _AssetLoader->DisposeALL();
  else
    _AssetLoader->Dispose();
  _AssetLoader.reset();
}

void SingleABLoader::Dispose() { DisposeWith(false); }
void SingleABLoader::DisposeALL() { DisposeWith(true); }

}  // namespace ZQGameFramework::AssetHelper
