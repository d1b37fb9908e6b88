// Linked into every test program that links the game: each test world
// registers the desktop simulator, so the game reaches a native side as it
// does in the application.
#include "native_sim/NativeSim.h"
#include "tests/support/World.h"

namespace {
[[maybe_unused]] const bool kRegistered =
    (testing_world::World::AddStartHook([] { native_sim::RegisterAll(); }), true);
}  // namespace
