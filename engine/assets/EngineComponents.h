#pragma once
// The engine's own components, registered by their template names.
#include "engine/assets/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Text;
// Reads a Text's template keys (listed in EngineComponents.cpp) into label;
// labels of the game's own Text types read their keys through it.
void ReadTextKeys(Text& label, const ComponentProps& props);
// Registers them once; later calls do nothing.
void RegisterEngineTypes();
}  // namespace engine
