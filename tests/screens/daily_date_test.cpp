// The daily-challenge calendar: reading daily.bytes, drawing tasks, the
// counts the screens read, saving, and a kill in the middle of a save.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Folders.h"
#include "game/RuntimeParam.h"
#include "screens/DailyChallenge/DailyDate.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace {

namespace fs = std::filesystem;
using testing_world::WorldTest;

// Exercises a DailyDate over a daily.bytes text that a test puts on disk or leaves absent, and
// checks both the answers in memory and the text saved back. The text has one line per day: the
// day key, then six fields of task number, count and done flag, a bar before each. Order matters:
// WriteDaily has to come before the store is built, and WaitForSave before the file is read again,
// since saving runs beside the caller. The fixed tasks below belong to key 0 and to the first two
// days of a month.
constexpr const char* kGreenHandTasks = "|15,5,0|16,5,0|17,5,0|17,10,0|18,10,0|19,10,0";

std::string DailyPath() { return engine::Folders::PersistentDataPath() + "/" + DailyDate::kFileName; }

// Binary mode keeps the carriage returns and line feeds of a case exactly as given. The stream is
// a temporary, so it is flushed and closed at the end of the statement and a store built next sees
// the whole text.
void WriteDaily(const std::string& text) {
  fs::create_directories(engine::Folders::PersistentDataPath());
  std::ofstream(DailyPath(), std::ios::binary) << text;
}

std::string ReadDaily() { return testing_world::ReadText(DailyPath()); }

// A line feed at the very end adds no empty line, while a last line without one is kept: "a\nb\n"
// and "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

struct Task {
  int num, count;
};
// Splits the key into the date the store takes: 20240305 gives 20240305 / 10000 = 2024, 202403 %
// 100 = 3 and 20240305 % 100 = 5. The index runs from 1 to 6. Asking for a day that is not stored
// yet draws its tasks and adds it to the table.
Task TaskOf(DailyDate& store, int key, int index) {
  Task t{};
  store.GetDailyNumCount(key / 10000, key / 100 % 100, key % 100, index, t.num, t.count);
  return t;
}

class DailyDateTest : public WorldTest {};

// Nothing is asked or marked between building the store and the wait, so the key 0 line has to
// come without any query.
TEST_F(DailyDateTest, MissingFileCreatesItAndWritesTheKeyZeroDayAtOnce) {
  DailyDate store;
  store.WaitForSave();
  EXPECT_EQ(ReadDaily(), std::string("0") + kGreenHandTasks + "\n");
}

// What each stored line reads as: the tasks that come back and whether the
// table had to be completed (and so saved again).
TEST_F(DailyDateTest, ReaderTable) {
  struct Case {
    const char* name;
    std::string file;
    int key;
    std::vector<int> nums, counts;  // expected task numbers / counts; -1 = drawn
    std::vector<int> done;
    bool rewritten;
  };
  const std::string full = "20240305|20,4,1|22,3,0|25,2,0|27,2,0|30,2,0|33,1,0";
  // Key 0 is stored in the cases because a table without it would get it added and saved, which
  // would hide whether the asked day caused a rewrite. A malformed field still takes its place as
  // 0,0,0, so nothing is drawn for it; only missing fields are drawn. A seventh field is ignored
  // when reading and is no reason to save.
  const std::vector<Case> cases = {
      {"a complete line, file ending in a line feed, key 0 stored", "0" + std::string(kGreenHandTasks) + "\n" + full + "\n",
       20240305, {20, 22, 25, 27, 30, 33}, {4, 3, 2, 2, 2, 1}, {1, 0, 0, 0, 0, 0}, false},
      {"one task given, five drawn", "0" + std::string(kGreenHandTasks) + "\n20240305|25,2,1\n", 20240305,
       {25, -1, -1, -1, -1, -1}, {2, -1, -1, -1, -1, -1}, {1, 0, 0, 0, 0, 0}, true},
      {"seven fields with a malformed second task", "20240305|20,4,1|x|25,2,0|27,2,0|30,2,0|33,1,0|9,9,9\n0" +
       std::string(kGreenHandTasks) + "\n", 20240305, {20, 0, 25, 27, 30, 33}, {4, 0, 2, 2, 2, 1}, {1, 0, 0, 0, 0, 0},
       false},
      {"the first of two lines with one key wins", full + "\n20240305|21,5,1|22,3,1|25,2,1|27,2,1|30,2,1|33,1,1\n0" +
       std::string(kGreenHandTasks) + "\n", 20240305, {20, 22, 25, 27, 30, 33}, {4, 3, 2, 2, 2, 1},
       {1, 0, 0, 0, 0, 0}, false},
      {"carriage returns, blanks and signs", "\r 20240305|+20, 4 ,1|22,3,-0|25,2,0|27,2,0|30,2,0|33,1,0 \r\n0" +
       std::string(kGreenHandTasks) + "\r\n", 20240305, {20, 22, 25, 27, 30, 33}, {4, 3, 2, 2, 2, 1},
       {1, 0, 0, 0, 0, 0}, false},
      {"fields with two or four parts and words read as 0", "20240305|20,4|22,3,0,1|a,b,c|27,2,0|30,2,0|33,1,0\n0" +
       std::string(kGreenHandTasks) + "\n", 20240305, {0, 0, 0, 27, 30, 33}, {0, 0, 0, 2, 2, 1}, {0, 0, 0, 0, 0, 0},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDaily(c.file);
    {
      // The store lives in this inner block so that it is gone before the next case replaces the
      // file.
      DailyDate store;
      const std::string before = ReadDaily();
      for (int i = 0; i < 6; ++i) {
        Task t = TaskOf(store, c.key, i + 1);
        // A drawn task is random, so -1 skips the comparison; its bounds are checked in
        // DrawnTasksStayInBoundsAndGreenHandDaysAreFixed.
        if (c.nums[i] >= 0) {
          EXPECT_EQ(t.num, c.nums[i]) << "task " << i + 1;
        }
        if (c.counts[i] >= 0) {
          EXPECT_EQ(t.count, c.counts[i]) << "task " << i + 1;
        }
        EXPECT_EQ(store.IsDailyCompleteIndex(c.key / 10000, c.key / 100 % 100, c.key % 100, i + 1), c.done[i] == 1);
      }
      store.WaitForSave();
      // The comparison is byte for byte: in a case not rewritten, the seventh field, the blanks
      // and the carriage returns must still be on disk.
      EXPECT_EQ(ReadDaily() != c.file, c.rewritten) << ReadDaily();
      (void)before;
    }
  }
}

TEST_F(DailyDateTest, OverflowingKeyReadsAsZeroAndStoredTwoCountsOnlyInTheSum) {
  // The first key has eleven digits, more than a 32-bit int can hold (at most 2147483647). The
  // second line mixes the flags 2, 1 and 0 to tell the sum of flags apart from the tests for
  // exactly 1.
  WriteDaily("99999999999|15,5,1|16,5,1|17,5,1|17,10,0|18,10,0|19,10,0\n"
             "20240305|20,4,2|22,3,2|25,2,1|27,2,1|30,2,0|33,1,0\n");
  DailyDate store;
  // The overflowing key became day 0, with its stored tasks.
  EXPECT_EQ(store.FileText().substr(0, 2), "0|");
  EXPECT_EQ(store.GetDailyCompleteCount(2024, 3, 5), 6);      // 2 + 2 + 1 + 1
  EXPECT_FALSE(store.IsDailyCompleteIndex(2024, 3, 5, 1));    // 2 is not done
  EXPECT_TRUE(store.IsDailyCompleteIndex(2024, 3, 5, 3));
  EXPECT_EQ(store.GetAllCompleteCount(), 5);                  // only the 1s: 3 on day 0, 2 on the 5th
  EXPECT_EQ(store.GetMonthCompleteCount(2024, 3), 0);         // two 1s are not a complete day
}

TEST_F(DailyDateTest, DrawnTasksStayInBoundsAndGreenHandDaysAreFixed) {
  DailyDate store;
  for (int seed = 1; seed <= 300; ++seed) {
    // Seeding before the draw makes a failing seed repeatable.
    engine::Random::InitState(static_cast<uint32_t>(seed));
    // The seeds give 300 different days, so each pass draws afresh: month and day repeat together
    // after 156 seeds, and by then the year has moved on. The day is between 3 and 28, which
    // exists in every month and keeps clear of the fixed days 1 and 2. Seed 300 gives 2040, month
    // 1, day 3 + 14 = 17.
    const int key = DailyDate::DayKey(2030 + seed / 28, 1 + seed % 12, 3 + seed % 26);
    // Both bounds are inclusive and belong to the task's place in the day: the first is number 20
    // with a count of 4 or 5, the sixth a number from 31 to 35 with a count of 1.
    const Task expectMin[6] = {{20, 4}, {21, 1}, {24, 2}, {27, 2}, {29, 2}, {31, 1}};
    const Task expectMax[6] = {{20, 5}, {23, 3}, {26, 2}, {28, 2}, {30, 2}, {35, 1}};
    for (int i = 0; i < 6; ++i) {
      Task t = TaskOf(store, key, i + 1);
      EXPECT_GE(t.num, expectMin[i].num);
      EXPECT_LE(t.num, expectMax[i].num);
      EXPECT_GE(t.count, expectMin[i].count);
      EXPECT_LE(t.count, expectMax[i].count);
    }
  }
  for (int day : {1, 2}) {
    const Task fixed[6] = {{15, 5}, {16, 5}, {17, 5}, {17, 10}, {18, 10}, {19, 10}};
    for (int i = 0; i < 6; ++i) {
      Task t = TaskOf(store, DailyDate::DayKey(2024, 7, day), i + 1);
      EXPECT_EQ(t.num, fixed[i].num);
      EXPECT_EQ(t.count, fixed[i].count);
    }
  }
  // A day keeps its tasks once drawn.
  const Task first = TaskOf(store, 20240703, 6);
  // A different seed, so that a second draw would not simply repeat the first; task 6 is used
  // because its number has the widest range.
  engine::Random::InitState(999);
  const Task again = TaskOf(store, 20240703, 6);
  EXPECT_EQ(first.num, again.num);
}

TEST_F(DailyDateTest, SetDayDateMarksOnceAndCountsEveryCall) {
  DailyDate store;
  RuntimeParam& param = RuntimeParam::GetInstance();
  // The counter lives in a singleton and may not start at 0, so the test measures the difference.
  const int before = param.DailyCompleteCount();
  store.SetDayDate(2024, 3, 5, 2);
  store.SetDayDate(2024, 3, 5, 2);
  EXPECT_EQ(param.DailyCompleteCount(), before + 2);
  // The sum adds up the flags, so 1 shows that the second call left the flag at 1 instead of
  // raising it to 2.
  EXPECT_EQ(store.GetDailyCompleteCount(2024, 3, 5), 1);
  EXPECT_TRUE(store.IsDailyCompleteIndex(2024, 3, 5, 2));
}

TEST_F(DailyDateTest, IndexesOutsideOneToSixAreIgnoredWithALine) {
  DailyDate store;
  engine::LogCapture log;
  const int before = RuntimeParam::GetInstance().DailyCompleteCount();
  for (int index : {0, 7, -1}) {
    store.SetDayDate(2024, 3, 5, index);
    EXPECT_FALSE(store.IsDailyCompleteIndex(2024, 3, 5, index));
    // Starting from -1 proves that the zeros are written by the call even when the index is
    // refused.
    int num = -1, count = -1;
    store.GetDailyNumCount(2024, 3, 5, index, num, count);
    EXPECT_EQ(num, 0);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(RuntimeParam::GetInstance().DailyCompleteCount(), before);
  // Three indexes times three calls, with one warning from each call.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "outside 1..6"), 9);
}

// Days complete with three tasks done; a month with one missing day is not
// complete; February follows the calendar; a first day of 0 counts from 2020.
TEST_F(DailyDateTest, MonthsAndTrophies) {
  std::string file;
  // Appends one stored line whose first done tasks carry the flag 1. For 1 June 2021 with 2 done
  // it starts "20210601|20,1,1|20,1,1|20,1,0".
  auto day = [&](int key, int done) {
    file += std::to_string(key);
    for (int i = 0; i < 6; ++i) file += "|20,1," + std::to_string(i < done ? 1 : 0);
    file += "\n";
  };
  for (int d = 1; d <= 29; ++d) day(DailyDate::DayKey(2024, 2, d), 3);   // leap February, complete
  for (int d = 1; d <= 28; ++d) day(DailyDate::DayKey(2023, 2, d), 3);   // complete
  for (int d = 1; d <= 31; ++d) if (d != 17) day(DailyDate::DayKey(2021, 5, d), 6);  // one day missing
  // Two done tasks are one short of a complete day, so June counts 0.
  day(DailyDate::DayKey(2021, 6, 1), 2);
  WriteDaily(file);
  world().SetClockLocal(2024, 12, 30);
  DailyDate store;
  EXPECT_TRUE(store.IsMonthComplete(2024, 2));
  EXPECT_TRUE(store.IsMonthComplete(2023, 2));
  EXPECT_FALSE(store.IsMonthComplete(2021, 5));
  EXPECT_EQ(store.GetMonthCompleteCount(2021, 5), 30);
  EXPECT_EQ(store.GetMonthCompleteCount(2021, 6), 0);
  // Queries of months create nothing.
  const std::string text = store.FileText();
  // January 2030 has no stored day. Unlike the queries for a single day, month queries must not
  // add the days they look at, or browsing would fill the file.
  store.GetMonthCompleteCount(2030, 1);
  store.IsMonthComplete(2030, 1);
  EXPECT_EQ(store.FileText(), text);

  // Counting from 2020 takes in both complete Februaries, 2023 and 2024.
  RuntimeParam::GetInstance().FirstDay = 0;
  EXPECT_EQ(store.GetTrophyCount(), 2);
  // February 2023 now lies before the first day and drops out, which leaves one.
  RuntimeParam::GetInstance().FirstDay = 20240101;
  EXPECT_EQ(store.GetTrophyCount(), 1);
}

TEST_F(DailyDateTest, RoundTripIsExact) {
  // The 5th is stored before the 1st on purpose: the table keeps the order of the file and does
  // not sort by key.
  const std::string file = "0" + std::string(kGreenHandTasks) + "\n20240305|20,4,1|22,3,0|25,2,0|27,2,1|30,2,0|33,1,1\n" +
                           "20240301|15,5,1|16,5,1|17,5,1|17,10,0|18,10,0|19,10,0\n";
  WriteDaily(file);
  DailyDate store;
  EXPECT_EQ(store.FileText(), file);
  // Reading a complete table asks for no save, so one is requested by hand.
  store.Save();
  store.WaitForSave();
  EXPECT_EQ(ReadDaily(), file);
  // A new day goes to the end.
  store.GetDailyCompleteCount(2024, 3, 6);
  store.WaitForSave();
  const auto lines = Lines(ReadDaily());
  // Stops the test here if the count is wrong, because the next line indexes the fourth entry.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(0, 9), "20240306|");
}

TEST_F(DailyDateTest, FailedSaveIsTriedAgainOnTheNextPass) {
  DailyDate store;
  // Lets the save of the new key 0 day finish before the fault is installed, so the single failure
  // hits the save that carries the 5th.
  store.WaitForSave();
  int failures = 0;
  engine::DurableFile::SetFaultSeam([&](engine::DurableFile::Step step, const std::string& path) {
    // Matches the file name anywhere in the path and fails one write; later writes go through.
    if (step == engine::DurableFile::Step::Write && path.find(DailyDate::kFileName) != std::string::npos &&
        failures < 1) {
      ++failures;
      return engine::DurableFile::Fault::Fail;
    }
    return engine::DurableFile::Fault::None;
  });
  engine::LogCapture log;
  store.SetDayDate(2024, 3, 5, 1);
  store.WaitForSave();  // fails
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SaveDataToFile faild:"), 1);
  store.WaitForSave();  // tried again without a new change
  // The seam holds a reference to the local failures, so it has to be removed before the test
  // returns.
  engine::DurableFile::SetFaultSeam(nullptr);
  EXPECT_NE(ReadDaily().find("20240305|"), std::string::npos);
}

TEST_F(DailyDateTest, UnreadableFileIsSetAsideBeforeTheFirstSave) {
  // A file beyond the size limit cannot be read; it must not be overwritten.
  WriteDaily(std::string(DailyDate::kMaxFileBytes + 1, '7'));
  engine::LogCapture log;
  {
    DailyDate store;
    store.WaitForSave();
  }
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "DailyDate ReadFileData faild:"), 1);
  // The full size shows that the file was set aside whole, not cut at the limit.
  EXPECT_EQ(fs::file_size(DailyPath() + ".bad"), DailyDate::kMaxFileBytes + 1);
  EXPECT_EQ(ReadDaily(), std::string("0") + kGreenHandTasks + "\n");
}

// The process dies at each step of a save: the file holds the old table or
// the new one, never a part of either.
TEST_F(DailyDateTest, KillDuringASaveLeavesTheOldOrTheNewFile) {
  // The two texts differ in one flag, the first task of the 5th, which is what SetDayDate changes
  // below.
  const std::string oldFile = "0" + std::string(kGreenHandTasks) + "\n20240305|20,4,0|22,3,0|25,2,0|27,2,0|30,2,0|33,1,0\n";
  const std::string newFile = "0" + std::string(kGreenHandTasks) + "\n20240305|20,4,1|22,3,0|25,2,0|27,2,0|30,2,0|33,1,0\n";
  using engine::DurableFile::Step;
  for (Step step : {Step::Write, Step::Flush, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    WriteDaily(oldFile);
    // The block runs in a child process, so the kill and the fault seam stay there and this
    // process can read what was left on disk. Reaching std::exit(0) means that the fault did not
    // strike, and the expected signal is then missing.
    EXPECT_EXIT(
        {
          DailyDate store;
          engine::DurableFile::SetFaultSeam([step](Step s, const std::string& path) {
            return s == step && path.find(DailyDate::kFileName) != std::string::npos ? engine::DurableFile::Fault::Stop
                                                                                    : engine::DurableFile::Fault::None;
          });
          store.SetDayDate(2024, 3, 5, 1);
          store.WaitForSave();
          std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const std::string after = ReadDaily();
    EXPECT_TRUE(after == oldFile || after == newFile) << after;
    // A stop at Write comes before the new text is in place, and a stop at Rename after it. For
    // Flush either text is accepted, so the check above is enough.
    if (step == Step::Rename) {
      EXPECT_EQ(after, newFile);
    } else if (step == Step::Write) {
      EXPECT_EQ(after, oldFile);
    }
  }
}

}  // namespace
