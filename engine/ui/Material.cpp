/*
 * Creates the grey material on first use; every caller shares that instance, including its float
 * properties.
 */
#include "engine/ui/Material.h"

namespace engine {

std::shared_ptr<Material> Material::GreyMaterial() {
  static const auto grey = std::make_shared<Material>("Grey", Kind::Grey);
  return grey;
}

}  // namespace engine
