#pragma once
// The engine's own components, registered by their template names.
#include "engine/assets/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
// Registers them once; later calls do nothing.
void RegisterEngineTypes();
}  // namespace engine
