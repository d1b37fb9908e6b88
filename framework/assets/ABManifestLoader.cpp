#include "framework/assets/ABManifestLoader.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/ReadWholeFile.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Folders.h"
#include "framework/assets/PathTools.h"

namespace ZQGameFramework::AssetHelper {

namespace {
const std::string kType = "ZQGameFramework.AssetHelper.ABManifestLoader";
}

std::shared_ptr<ABManifestLoader> ABManifestLoader::_Instance;

ABManifestLoader::ABManifestLoader()
    : _StrManifestPath(engine::Folders::DataPath() + "/" + PathTools::GetBuildABName() + "/" +
                       PathTools::GetBuildABName()) {}

ABManifestLoader* ABManifestLoader::GetInstance() {
  if (!_Instance) {
    _Instance.reset(new ABManifestLoader());
    static const bool reset = [] {
      engine::StaticResets::Register("ABManifestLoader", [] { _Instance.reset(); });
      return true;
    }();
    (void)reset;
  }
  return _Instance.get();
}

engine::Routine ABManifestLoader::LoadMainifestFileLocal() {
  GetInstance();
  return LoadRoutine(_Instance);
}

engine::Routine ABManifestLoader::LoadRoutine(std::shared_ptr<ABManifestLoader> self) {
  // The manifest file is not masked.
  engine::FileRead read = engine::ReadWholeFile(self->_StrManifestPath, engine::FileLimits::kManifest);
  if (read.ok()) {
    self->_ABReadManifest = engine::AssetBundle::LoadFromMemory(
        std::vector<uint8_t>(read.bytes.begin(), read.bytes.end()), PathTools::GetBuildABName());
  } else if (read.status == engine::FileRead::Status::TooLarge) {
    engine::Log::Error(kType + "/LoadMainifestFileLocal()/" + read.error);
  }
  co_yield engine::NextFrame{};
  if (self->_ABReadManifest)
    self->_ManifestObj = self->_ABReadManifest->Load<engine::bundle::Manifest>("AssetBundleManifest");
  if (!self->_ManifestObj)
    engine::Log::Info(kType + "/LoadMainifestFileLocal()/下载出错，请检查！ _StrManifestPath=" + self->_StrManifestPath);
  self->_IsLoadFinish = true;
}

std::shared_ptr<engine::bundle::Manifest> ABManifestLoader::GetABManifest() {
  if (!_IsLoadFinish) {
    engine::Log::Info(kType + "/GetABManifest()/_IsLoadFinish==false , Manifest没有加载完毕，请检查！");
    return nullptr;
  }
  if (!_ManifestObj) {
    engine::Log::Info(kType + "/GetABManifest()/_ManifestObj==null ! 请检查");
    return nullptr;
  }
  return _ManifestObj;
}

std::optional<std::vector<std::string>> ABManifestLoader::RetrivalDependce(const std::string& abName) {
  if (!_ManifestObj || abName.empty()) return std::nullopt;
  auto deps = _ManifestObj->AllDependencies(abName);
  return deps ? *deps : std::vector<std::string>{};
}

void ABManifestLoader::Dispose() {
  if (_ABReadManifest) _ABReadManifest->Unload(true);
  _ABReadManifest.reset();
  _ManifestObj.reset();
}

}  // namespace ZQGameFramework::AssetHelper
