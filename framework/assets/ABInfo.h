#pragma once
// The registry of every bundle loaded or being loaded, in any group.
#include <map>
#include <memory>
#include <string>

#include "framework/core/MonoSingleton.h"

namespace ZQGameFramework::AssetHelper {

class SingleABLoader;

class ABInfo : public Core::MonoSingleton<ABInfo> {
 public:
  std::map<std::string, std::shared_ptr<SingleABLoader>> AllLoadBundle;
};

}  // namespace ZQGameFramework::AssetHelper
