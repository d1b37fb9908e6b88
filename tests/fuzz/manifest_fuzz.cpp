// The bundle manifest: parse, then walk every bundle's dependencies.
#include <cstddef>
#include <cstdint>

#include "engine/assets/Manifest.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto manifest = engine::bundle::Manifest::Parse(fuzz_support::AsText(data, size));
  if (!manifest) return 0;
  for (const auto& name : manifest->AllBundles()) (void)manifest->AllDependencies(name);
  (void)manifest->ToJson();
  return 0;
}
