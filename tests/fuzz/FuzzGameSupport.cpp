#include "native_sim/NativeSim.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fuzz_support {

void InitGame() {
  static const bool done = [] {
    Init();
    native_sim::RegisterAll();
    // The record of native calls is only read by tests; a short one keeps long runs lean.
    native_sim::SetRecordLimit(64);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz_support
