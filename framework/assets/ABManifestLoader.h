#pragma once
// The dependency manifest, read once per run from <data>/ab_local/ab_local.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Manifest.h"
#include "engine/core/Routine.h"

namespace ZQGameFramework::AssetHelper {

class ABManifestLoader {
 public:
  static ABManifestLoader* GetInstance();

  // Reads the manifest bundle at once, then waits one frame. When it did not
  // load, the loader still counts as finished (without a manifest), so that
  // bundle requests log and go on instead of waiting for ever.
  engine::Routine LoadMainifestFileLocal();
  // The manifest, or nothing (logged) while not finished or when it is missing.
  std::shared_ptr<engine::bundle::Manifest> GetABManifest();
  // Every bundle abName depends on, deepest first; nothing at all without a
  // manifest or a name.
  std::optional<std::vector<std::string>> RetrivalDependce(const std::string& abName);
  bool IsLoadFinish() const { return _IsLoadFinish; }
  void Dispose();

 private:
  ABManifestLoader();
  static engine::Routine LoadRoutine(std::shared_ptr<ABManifestLoader> self);

  static std::shared_ptr<ABManifestLoader> _Instance;
  std::shared_ptr<engine::bundle::Manifest> _ManifestObj;
  std::string _StrManifestPath;
  std::shared_ptr<engine::AssetBundle> _ABReadManifest;
  bool _IsLoadFinish = false;
};

}  // namespace ZQGameFramework::AssetHelper
