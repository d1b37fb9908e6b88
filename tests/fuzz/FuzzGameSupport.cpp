#include "native_sim/NativeSim.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz_support {

void InitGame() {
  Init();
  // Every run: the targets reset the statics after each input, the simulator's with them.
  native_sim::RegisterAll();
}

}  // namespace fuzz_support
