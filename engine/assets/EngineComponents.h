#pragma once
// The factories of the engine's own components, by template name.
#include <map>
#include <string>

#include "engine/assets/Template.h"

namespace engine {
void AddEngineComponents(std::map<std::string, ComponentFactory>& registry);
}  // namespace engine
