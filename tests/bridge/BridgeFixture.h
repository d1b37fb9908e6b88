#pragma once
// A world with the desktop simulator registered; tests read the native calls
// through journal::native.
#include <functional>
#include <string>
#include <vector>

#include "native_sim/NativeSim.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace bridge_fixture {

// Changes some answers of the simulator's script.
inline void EditScript(const std::function<void(native_sim::Script&)>& edit) {
  auto script = native_sim::CurrentScript();
  edit(script);
  native_sim::SetScript(std::move(script));
}

class BridgeTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    native_sim::RegisterAll();
  }
};

}  // namespace bridge_fixture
