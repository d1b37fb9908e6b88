/*
 * Builds and tears down the isolated state a test runs in. Construction resets the process-wide
 * runtime and statics, sends writable files to a new temporary folder, fixes the clock and then
 * runs the start hooks; destruction resets again and deletes the folder. As that engine state is
 * shared, two worlds must not be alive at once.
 */
#include "tests/support/World.h"

#include <atomic>
#include <vector>
#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"

namespace testing_world {

namespace {
// The function-local static is built on first use, so hooks added by static initialisers in other
// source files find a live vector whatever the initialisation order.
std::vector<std::function<void()>>& StartHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

std::filesystem::path MakeTempDir() {
  // The process id keeps test programs running side by side apart; the counter separates worlds
  // within one.
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() /
              ("skorvat-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
}
}  // namespace

World::World() : dir_(MakeTempDir()) {
  engine::Runtime::Get().Reset();
  engine::StaticResets::ResetAll();
  engine::Folders::SetWritableRoot(dir_.string());
  engine::Platform::InstallFrameHooks();
  engine::Runtime::Get().SetFakeRealtime(true);
  SetClockLocal(2024, 5, 17, 12, 0, 0, 0);
  for (const auto& hook : StartHooks()) hook();
}

void World::AddStartHook(std::function<void()> hook) { StartHooks().push_back(std::move(hook)); }

World::~World() {
  engine::Runtime::Get().Reset();
  engine::StaticResets::ResetAll();
  engine::Clock::ClearFake();
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the program.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void World::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine::Runtime::Get().Step(dt);
}

void World::StepSeconds(double seconds, float dt) {
  double start = engine::Runtime::Get().time();
  while (engine::Runtime::Get().time() - start < seconds - 1e-9) engine::Runtime::Get().Step(dt);
}

void World::SetClock(int64_t utcMillis, int offsetSeconds) { engine::Clock::SetFake(utcMillis, offsetSeconds); }

void World::SetClockLocal(int year, int month, int day, int hour, int minute, int second, int offsetSeconds) {
  engine::DateTime t{year, month, day, hour, minute, second, 0};
  // Local time minus the offset is UTC: 12:00 with an offset of 3600 becomes 11:00 UTC.
  engine::Clock::SetFake((t.ToEpochSeconds() - offsetSeconds) * 1000, offsetSeconds);
}

void World::AdvanceClock(int64_t millis) { engine::Clock::AdvanceFake(millis); }

void World::SimulateRestart() {
  engine::Prefs::Save();
  engine::Prefs::ForgetMemory();
}

void World::SimulateCrash() { engine::Prefs::ForgetMemory(); }

void WorldTest::SetUp() { world_ = std::make_unique<World>(); }
void WorldTest::TearDown() { world_.reset(); }

}  // namespace testing_world
