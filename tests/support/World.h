#pragma once
// The test world: a clean runtime per test, fixed-step frames, a fake clock
// and a temporary folder that holds the writable folders (persistent data and
// internal files), with fresh preferences and settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace testing_world {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Fixed-step frames (1/60 s unless told otherwise).
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Steps until at least the given seconds of frame time have passed.
  void StepSeconds(double seconds, float dt = 1.0f / 60.0f);
  // A fresh temporary folder, removed with the world.
  const std::filesystem::path& dir() const { return dir_; }
  // Sets the fake local clock: utc milliseconds and the local time-zone offset.
  void SetClock(int64_t utcMillis, int offsetSeconds = 0);
  void SetClockLocal(int year, int month, int day, int hour = 12, int minute = 0, int second = 0, int offsetSeconds = 0);
  void AdvanceClock(int64_t millis);
  // An orderly restart of the preference store: pending changes are written,
  // memory is dropped and the next read loads the file.
  void SimulateRestart();
  // A crash: preference memory is dropped without writing.
  void SimulateCrash();
  // Run by every world after its resets (for instance: register the native
  // simulator in programs that reach it). Before the first world.
  static void AddStartHook(std::function<void()> hook);

 private:
  std::filesystem::path dir_;
};

// Fixture base for suites that want a world.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  World& world() { return *world_; }
  void Step(int frames = 1, float dt = 1.0f / 60.0f) { world_->Step(frames, dt); }

 private:
  std::unique_ptr<World> world_;
};

}  // namespace testing_world
