/*
 * Maps component type names to factories in one function-local map, built on first use so that
 * registrations made during static initialisation find it ready.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

namespace engine::TypeRegistry {
namespace {
std::map<std::string, ComponentFactory>& Factories() {
  static std::map<std::string, ComponentFactory> factories;
  return factories;
}
}  // namespace

void Register(const std::string& typeName, ComponentFactory factory) { Factories()[typeName] = std::move(factory); }
void Unregister(const std::string& typeName) { Factories().erase(typeName); }
bool Has(const std::string& typeName) { return Factories().count(typeName) != 0; }

const ComponentFactory* Find(const std::string& typeName) {
  auto it = Factories().find(typeName);
  // Points into the map itself: Unregister of this name leaves the pointer dangling, so look the
  // factory up again instead of keeping it.
  return it == Factories().end() ? nullptr : &it->second;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  names.reserve(Factories().size());
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

}  // namespace engine::TypeRegistry
