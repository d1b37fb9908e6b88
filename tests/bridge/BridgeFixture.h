#pragma once
// A world with the desktop simulator registered, and the simulator's record
// of native calls as text.
#include <functional>
#include <string>
#include <vector>

#include "native_sim/NativeSim.h"
#include "tests/support/World.h"

namespace bridge_fixture {

// "ZQSDK.method(descriptor) args..." of every recorded call, in order.
inline std::vector<std::string> CallTexts() {
  std::vector<std::string> out;
  for (const auto& c : native_sim::Calls()) out.push_back(c.Text());
  return out;
}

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
