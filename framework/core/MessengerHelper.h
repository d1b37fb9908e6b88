#pragma once
// A component that keeps its object across scene loads.
#include "engine/core/Object.h"

namespace ZQGameFramework::Core {

class MessengerHelper : public engine::Behaviour {
 protected:
  void Awake() override { object()->DontDestroyOnLoad(); }
};

}  // namespace ZQGameFramework::Core
