// The calendar's writer running beside the main thread's changes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/platform/Folders.h"
#include "screens/DailyChallenge/DailyDate.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace {

using testing_world::WorldTest;

class DailyDateThreadsTest : public WorldTest {};

// Days are added and marked while the writer keeps taking snapshots; whatever
// changed during a write is in a later save, so the last file holds every day.
TEST_F(DailyDateThreadsTest, ChangesDuringWritesReachTheFile) {
  DailyDate store;
  std::atomic<bool> done{false};
  std::thread saver([&] {
    while (!done) store.WaitForSave();
  });
  for (int day = 1; day <= 28; ++day) {
    store.SetDayDate(2025, 2, day, 1 + day % 6);
    store.GetMonthCompleteCount(2025, 2);
  }
  done = true;
  saver.join();
  store.WaitForSave();
  const std::string file =
      testing_world::ReadText(engine::Folders::PersistentDataPath() + "/" + DailyDate::kFileName);
  EXPECT_EQ(file, store.FileText());
  for (int day = 1; day <= 28; ++day)
    EXPECT_NE(file.find(std::to_string(DailyDate::DayKey(2025, 2, day)) + "|"), std::string::npos) << day;
}

}  // namespace
