// The saved running game on disk: the read at start, save and clear requests,
// the writer's passes, failures and a kill in the middle of a write.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Folders.h"
#include "game/ItemModel.h"
#include "game/RuntimeParam.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

// ---- the write seam -----------------------------------------------------------
// Every durable write ends with a rename of the finished temporary file over
// the save: counting those renames counts the writes.
namespace {
std::atomic<int> gSaveRenames{0};

bool IsSaveFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return name == ItemModel::kFileName || name == std::string(ItemModel::kFileName) + ".tmp";
}

using engine::DurableFile::Fault;
using WriteStep = engine::DurableFile::Step;

// Counts the renames of the save; fault (when set) hits the step of the save's write.
void WatchSaveWrites(WriteStep faultStep = WriteStep::Write, std::atomic<Fault>* fault = nullptr) {
  engine::DurableFile::SetFaultSeam([faultStep, fault](WriteStep step, const std::string& path) {
    if (!IsSaveFile(path)) return Fault::None;
    if (step == WriteStep::Rename) ++gSaveRenames;
    return fault && step == faultStep ? fault->load() : Fault::None;
  });
}
}  // namespace

namespace {

namespace fs = std::filesystem;
using testing_world::WorldTest;

std::string SavePath() { return engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName; }

void WriteSave(const std::string& text) {
  fs::create_directories(engine::Folders::PersistentDataPath());
  std::ofstream(SavePath(), std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) { return testing_world::ReadText(path); }

std::string ReadSave() { return ReadFile(SavePath()); }

void SetDaily(GameType type, const SavedDaily& d) {
  RuntimeParam::NowGameType = type;
  RuntimeParam::dailyTargetNumber = d.targetNumber;
  RuntimeParam::dailyTargetCount = d.targetCount;
  RuntimeParam::dailyTargetIndex = d.targetIndex;
  RuntimeParam::dailyNowCount = d.nowCount;
  RuntimeParam::selectYear = d.year;
  RuntimeParam::selectMonth = d.month;
  RuntimeParam::selectDay = d.day;
}

SavedDaily CurrentDaily() {
  return {RuntimeParam::dailyTargetNumber, RuntimeParam::dailyTargetCount, RuntimeParam::dailyTargetIndex,
          RuntimeParam::dailyNowCount,     RuntimeParam::selectYear,       RuntimeParam::selectMonth,
          RuntimeParam::selectDay};
}

// The line a save of an empty board writes now (no board is handed over in these tests).
std::string EmptyBoardLine(int score) {
  return ItemModel::SaveLine({}, score, RuntimeParam::NowGameType, CurrentDaily());
}

class ItemModelTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RuntimeParam::GetInstance().SetTutorialOff(true);
    // Passes run only when a test asks for one, so that requests made together
    // meet in one pass.
    ItemModel::SetWriteInterval(std::chrono::hours(1));
    gSaveRenames = 0;
    WatchSaveWrites();
  }
  // The model after its first pass (which runs as the writer starts).
  static ItemModel& Model() {
    ItemModel& model = ItemModel::GetInstance();
    model.WaitForWritePass();
    return model;
  }
  static ItemModel& Restart() {
    ItemModel::Shutdown();
    ItemModel::ForgetInstance();
    return Model();
  }
  static void Score(int score) { RuntimeParam::GetInstance().NowScore = score; }
  // Saves with the score, lets the writer run and returns the file.
  static std::string SaveAndWrite(ItemModel& model, int score) {
    Score(score);
    model.SaveItemData();
    model.WaitForWritePass();
    return ReadSave();
  }
};

// ---- reading ----------------------------------------------------------------

TEST_F(ItemModelTest, FirstRunCreatesAnEmptyFileAndKeepsTheDailyValues) {
  SavedDaily daily{8, 2, 4, 1, 2023, 7, 9};
  SetDaily(GameType::DailyChallenge, daily);
  ItemModel& model = Model();
  ASSERT_TRUE(fs::exists(SavePath()));
  EXPECT_EQ(fs::file_size(SavePath()), 0u);
  EXPECT_FALSE(model.CheckHaveLastBoard());
  EXPECT_EQ(model.LastScore(), 0);
  EXPECT_EQ(RuntimeParam::NowGameType, GameType::DailyChallenge);
  EXPECT_EQ(CurrentDaily(), daily);
}

TEST_F(ItemModelTest, RoundTripWithLinksAndADoubledCell) {
  // A daily game: 3 in cell 0 linked right to 9 in cell 1, which is linked up to
  // 4 in cell 7; a second block in cell 0 (it must not come back); 15 in cell 20.
  std::vector<SavedBlock> board(5);
  board[0] = {0, 3, {}};
  board[0].links[3] = 1;
  board[1] = {1, 9, {}};
  board[1].links[0] = 7;
  board[1].links[2] = 0;
  board[2] = {7, 4, {}};
  board[2].links[1] = 1;
  board[3] = {0, 12, {}};
  board[3].links[0] = 6;
  board[4] = {20, 15, {}};
  SavedDaily daily{9, 3, 2, 1, 2024, 2, 29};
  const std::string line = ItemModel::SaveLine(board, 345, GameType::DailyChallenge, daily);
  ASSERT_EQ(line, "0_3|1_9|7_4|0_12|20_15,0_1|1_7,345,1,9,3,2,1,2024,2,29");
  WriteSave(line);

  ItemModel& model = Model();
  EXPECT_TRUE(model.CheckHaveLastBoard());
  EXPECT_EQ(model.LastItemData(), "0_3|1_9|7_4|0_12|20_15");
  EXPECT_EQ(model.LastItemConnect(), "0_1|1_7");
  EXPECT_EQ(model.LastBlocks(), (std::vector<RestoredBlock>{{0, 3}, {1, 9}, {7, 4}, {20, 15}}));
  EXPECT_EQ(model.LastLinks(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 7}}));
  EXPECT_EQ(model.LastHighestNumber(), 15);
  EXPECT_EQ(model.LastScore(), 345);
  EXPECT_EQ(model.GameMode(), 1);
  EXPECT_EQ(RuntimeParam::NowGameType, GameType::DailyChallenge);
  EXPECT_EQ(CurrentDaily(), daily);

  // A clear keeps the game type and the daily values, and so does the read of it.
  model.ClearItemData();
  model.WaitForWritePass();
  EXPECT_EQ(ReadSave(), ",,0,1,9,3,2,1,2024,2,29");
  SetDaily(GameType::Normal, {});
  ItemModel& again = Restart();
  EXPECT_FALSE(again.CheckHaveLastBoard());
  EXPECT_EQ(again.LastHighestNumber(), 0);
  EXPECT_EQ(RuntimeParam::NowGameType, GameType::DailyChallenge);
  EXPECT_EQ(CurrentDaily(), daily);
}

TEST_F(ItemModelTest, BoardTest) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"0_5,,0", true}, {"0_5|1_6,,0", true}, {",,0", false}, {"0_5|,,0", false}, {"0_5|x,,0", false},
      {"_,,0", true},  // a "_" is all it asks for; the restore then finds no block
  };
  for (const auto& [text, board] : cases) {
    WriteSave(text);
    EXPECT_EQ(Restart().CheckHaveLastBoard(), board) << text;
  }
}

// Files cut short fill only the fields they hold.
struct ShortCase {
  const char* name;
  const char* text;
  const char* items;
  int score;
  GameType type;
  SavedDaily daily;
  bool keptAside;
};

constexpr SavedDaily kBefore{7, 2, 3, 1, 2023, 1, 2};  // the values before the read

class ItemModelShortFile : public ItemModelTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ItemModelShortFile, FillsTheFieldsPresent) {
  const ShortCase& c = GetParam();
  SetDaily(GameType::Normal, kBefore);
  WriteSave(c.text);
  engine::LogCapture log;
  ItemModel& model = Model();
  EXPECT_EQ(model.LastItemData(), c.items);
  EXPECT_EQ(model.LastScore(), c.score);
  EXPECT_EQ(RuntimeParam::NowGameType, c.type);
  EXPECT_EQ(CurrentDaily(), c.daily);
  const std::string aside = SavePath() + ".bad";
  EXPECT_EQ(fs::exists(aside), c.keptAside);
  if (c.keptAside) {
    EXPECT_EQ(ReadFile(aside), c.text);
    EXPECT_TRUE(log.Contains("instead of 11"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ItemModelShortFile,
    ::testing::Values(
        ShortCase{"Empty", "", "", 0, GameType::Normal, kBefore, false},
        ShortCase{"OneField", "0_5", "", 0, GameType::Normal, kBefore, true},
        ShortCase{"TwoFields", "0_5,0_1", "", 0, GameType::Normal, kBefore, true},
        ShortCase{"ThreeFields", "0_5|1_6,0_1,30", "0_5|1_6", 30, GameType::Normal, kBefore, false},
        ShortCase{"FourFields", "0_5,,30,1", "0_5", 30, GameType::DailyChallenge, kBefore, false},
        ShortCase{"EightFields", "0_5,,30,1,9,4,5,2", "0_5", 30, GameType::DailyChallenge, {9, 4, 5, 2, 2023, 1, 2},
                  false},
        ShortCase{"TenFields", "0_5,,30,1,9,4,5,2,2022,3", "0_5", 30, GameType::DailyChallenge,
                  {9, 4, 5, 2, 2023, 1, 2}, false},
        ShortCase{"ElevenFields", "0_5,,30,1,9,4,5,2,2022,3,4", "0_5", 30, GameType::DailyChallenge,
                  {9, 4, 5, 2, 2022, 3, 4}, false},
        ShortCase{"GameTypeNotANumber", "0_5,,30,x,9,4,5,2,2022,3,4", "0_5", 30, GameType::Normal,
                  {9, 4, 5, 2, 2022, 3, 4}, false},
        ShortCase{"DailyNumbersNotNumbers", "0_5,,30,0,a,b,c,d", "0_5", 30, GameType::Normal, {0, 0, 0, 0, 2023, 1, 2},
                  false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ItemModelTest, AFileThatIsNoTextIsSetAsideBeforeAnythingOverwritesIt) {
  std::string junk;
  for (int i = 0; i < 300; ++i) junk += static_cast<char>((i * 73 + 11) % 256);  // bytes of every kind, commas too
  junk += ",,";
  WriteSave(junk);
  engine::LogCapture log;
  ItemModel& model = Model();
  EXPECT_FALSE(model.CheckHaveLastBoard());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "is not a line of text"), 1);
  EXPECT_EQ(ReadFile(SavePath() + ".bad"), junk);
  EXPECT_EQ(SaveAndWrite(model, 3), EmptyBoardLine(3));  // the next save goes to a fresh file
  EXPECT_EQ(ReadFile(SavePath() + ".bad"), junk);
}

// The file is outside input: whatever it holds, the restore gets a sound game.
struct RestoreCase {
  const char* name;
  const char* text;
  std::vector<RestoredBlock> blocks;
  std::vector<std::pair<int, int>> links;
  int score;
  GameType type;
  SavedDaily daily;
};

class ItemModelRestore : public ItemModelTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(ItemModelRestore, RefusesWhatCannotBeAGame) {
  const RestoreCase& c = GetParam();
  WriteSave(c.text);
  ItemModel& model = Model();
  EXPECT_EQ(model.LastBlocks(), c.blocks);
  EXPECT_EQ(model.LastLinks(), c.links);
  EXPECT_EQ(model.LastScore(), c.score);
  EXPECT_EQ(RuntimeParam::NowGameType, c.type);
  EXPECT_EQ(model.GameMode(), static_cast<int>(c.type));
  EXPECT_EQ(CurrentDaily(), c.daily);
}

const std::vector<RestoredBlock> kBlock{{0, 5}};
const std::vector<std::pair<int, int>> kNoLinks{};
constexpr SavedDaily kNoTaskToday{0, 0, 0, 0, 2024, 5, 17};  // the world's clock is on 17 May 2024

INSTANTIATE_TEST_SUITE_P(
    Files, ItemModelRestore,
    ::testing::Values(
        RestoreCase{"BadEntriesSkipped",
                    "0_5|48_6|-1_7|2_0|3_99999999999|4_x|0_9,0_1|1_1|0_48|0_1_2|-1_0,12,0,0,0,0,0,2024,5,17",
                    kBlock, {{0, 1}}, 12, GameType::Normal, kNoTaskToday},
        RestoreCase{"ScoreTooLarge", "0_5,,99999999999,0,0,0,0,0,2024,5,17", kBlock, kNoLinks, 0, GameType::Normal,
                    kNoTaskToday},
        RestoreCase{"GameTypeTwo", "0_5,,1,2,0,0,0,0,2024,5,17", kBlock, kNoLinks, 1, GameType::Normal, kNoTaskToday},
        RestoreCase{"GameTypeNegative", "0_5,,1,-1,0,0,0,0,2024,5,17", kBlock, kNoLinks, 1, GameType::Normal,
                    kNoTaskToday},
        RestoreCase{"GameTypeTooLarge", "0_5,,1,4294967297,0,0,0,0,2024,5,17", kBlock, kNoLinks, 1, GameType::Normal,
                    kNoTaskToday},
        RestoreCase{"DailyTask", "0_5,,1,1,9,3,6,2,2024,5,17", kBlock, kNoLinks, 1, GameType::DailyChallenge,
                    {9, 3, 6, 2, 2024, 5, 17}},
        RestoreCase{"DailyIndexSeven", "0_5,,1,1,9,3,7,2,2024,5,17", kBlock, kNoLinks, 1, GameType::Normal,
                    kNoTaskToday},
        RestoreCase{"DailyIndexZero", "0_5,,1,1,9,3,0,2,2024,5,17", kBlock, kNoLinks, 1, GameType::Normal,
                    kNoTaskToday},
        RestoreCase{"DailyTargetZero", "0_5,,1,1,0,3,1,2,2024,5,17", kBlock, kNoLinks, 1, GameType::Normal,
                    kNoTaskToday},
        RestoreCase{"DailyCountNegative", "0_5,,1,1,9,-3,1,2,2024,5,17", kBlock, kNoLinks, 1, GameType::Normal,
                    kNoTaskToday},
        RestoreCase{"DailyFieldsMissing", "0_5,,1,1", kBlock, kNoLinks, 1, GameType::Normal, kNoTaskToday},
        RestoreCase{"LeapDayKept", "0_5,,1,0,0,0,0,0,2024,2,29", kBlock, kNoLinks, 1, GameType::Normal,
                    {0, 0, 0, 0, 2024, 2, 29}},
        RestoreCase{"DayNotInMonth", "0_5,,1,0,0,0,0,0,2023,2,29", kBlock, kNoLinks, 1, GameType::Normal, kNoTaskToday},
        RestoreCase{"MonthThirteen", "0_5,,1,0,0,0,0,0,2023,13,1", kBlock, kNoLinks, 1, GameType::Normal, kNoTaskToday},
        RestoreCase{"YearZero", "0_5,,1,0,0,0,0,0,0,1,1", kBlock, kNoLinks, 1, GameType::Normal, kNoTaskToday},
        RestoreCase{"DayNotANumber", "0_5,,1,0,0,0,0,0,2023,1,x", kBlock, kNoLinks, 1, GameType::Normal,
                    kNoTaskToday}),
    [](const auto& info) { return info.param.name; });

TEST_F(ItemModelTest, AnUnreadableFileIsLoggedAndGivesNoBoard) {
  fs::create_directories(SavePath());  // a folder where the file should be
  engine::LogCapture log;
  ItemModel& model = Model();
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "ItemModel ReadFileData faild:"), 1);
  EXPECT_FALSE(model.CheckHaveLastBoard());
  EXPECT_EQ(model.LastScore(), 0);
}

// ---- requests and the writer ------------------------------------------------

// Requests made before one pass: only the newest is written, in one write.
struct PassCase {
  const char* name;
  std::vector<int> requests;  // a score to save, or -1 for a clear
  int writtenScore;           // -1: the cleared line
};

class ItemModelPass : public ItemModelTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ItemModelPass, TheNewestRequestWins) {
  ItemModel& model = Model();
  for (int request : GetParam().requests) {
    if (request < 0) {
      model.ClearItemData();
    } else {
      Score(request);
      model.SaveItemData();
    }
  }
  Score(999);  // values changed after a request do not reach it
  gSaveRenames = 0;
  model.WaitForWritePass();
  EXPECT_EQ(gSaveRenames, 1);
  const int score = GetParam().writtenScore;
  EXPECT_EQ(ReadSave(), EmptyBoardLine(score < 0 ? 0 : score));
}

INSTANTIATE_TEST_SUITE_P(Requests, ItemModelPass,
                         ::testing::Values(PassCase{"SaveThenClear", {50, -1}, -1},
                                           PassCase{"ClearThenSave", {-1, 50}, 50},
                                           PassCase{"BurstOfSaves", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ItemModelTest, NoRequestNoWrite) {
  ItemModel& model = Model();
  gSaveRenames = 0;
  model.WaitForWritePass();
  model.WaitForWritePass();
  EXPECT_EQ(gSaveRenames, 0);
}

TEST_F(ItemModelTest, AClearKeepsTheGameTypeOfTheLastSave) {
  ItemModel& model = Model();
  SetDaily(GameType::DailyChallenge, {9, 3, 2, 1, 2024, 5, 17});
  Score(40);
  model.SaveItemData();
  SetDaily(GameType::Normal, {4, 4, 4, 0, 2024, 5, 18});
  model.ClearItemData();
  model.WaitForWritePass();
  EXPECT_EQ(ReadSave(), ",,0,1,4,4,4,0,2024,5,18");
  EXPECT_EQ(model.GameMode(), 1);
}

TEST_F(ItemModelTest, NoSavesWhileTheTutorialRunsButClearsAreWritten) {
  ItemModel& model = Model();
  gSaveRenames = 0;
  RuntimeParam::GetInstance().SetTutorialOff(false);  // the help replay: memory only
  Score(70);
  model.SaveItemData();
  model.WaitForWritePass();
  EXPECT_EQ(gSaveRenames, 0);
  EXPECT_EQ(model.LastScore(), 0);
  model.ClearItemData();
  model.WaitForWritePass();
  EXPECT_EQ(gSaveRenames, 1);
  EXPECT_EQ(ReadSave(), EmptyBoardLine(0));
}

TEST_F(ItemModelTest, AFinishedDailyGameIsNotSavedAgain) {
  ItemModel& model = Model();
  SetDaily(GameType::DailyChallenge, {9, 3, 2, 3, 2024, 5, 17});
  Score(10);
  model.SaveItemData();
  // The target is reached: the result opens and the save is cleared; the fall
  // that follows the removal of the last targets asks for a save.
  model.SetDailyFinished();
  model.ClearItemData();
  Score(20);
  model.SaveItemData();
  model.WaitForWritePass();
  EXPECT_EQ(ReadSave(), ",,0,1,9,3,2,3,2024,5,17");
  EXPECT_FALSE(model.CheckHaveLastBoard());
  // The next board saves again.
  model.ClearDailyFinished();
  EXPECT_EQ(SaveAndWrite(model, 20), EmptyBoardLine(20));
}

TEST_F(ItemModelTest, ShutdownWritesThePendingRequestAndJoins) {
  ItemModel& model = Model();
  Score(61);
  model.SaveItemData();
  ItemModel::Shutdown();
  EXPECT_EQ(ReadSave(), EmptyBoardLine(61));
  // The writer has ended: a later request is not written, and waiting does not hang.
  Score(62);
  model.SaveItemData();
  model.WaitForWritePass();
  EXPECT_EQ(ReadSave(), EmptyBoardLine(61));
}

TEST_F(ItemModelTest, ACrashLosesOnlyThePendingRequest) {
  ItemModel& model = Model();
  ASSERT_EQ(SaveAndWrite(model, 5), EmptyBoardLine(5));
  Score(6);
  model.SaveItemData();
  ItemModel::ForgetInstance();
  EXPECT_EQ(ReadSave(), EmptyBoardLine(5));
  EXPECT_EQ(Model().LastScore(), 5);
}

TEST_F(ItemModelTest, AFailedWriteIsLoggedAndTheNextOneSucceeds) {
  ItemModel& model = Model();
  fs::remove(SavePath());
  fs::create_directories(SavePath() + "/in-the-way");  // the rename over it fails
  engine::LogCapture log;
  Score(8);
  model.SaveItemData();
  model.WaitForWritePass();
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SaveDataToFile faild:"), 1);
  fs::remove_all(SavePath());
  EXPECT_EQ(SaveAndWrite(model, 9), EmptyBoardLine(9));
  EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
}

// ---- a kill or a failure at each step of a write -----------------------------

const WriteStep kWriteSteps[] = {WriteStep::Write, WriteStep::Flush, WriteStep::Rename};

const char* StepName(WriteStep step) {
  switch (step) {
    case WriteStep::Write: return "write";
    case WriteStep::Flush: return "flush";
    case WriteStep::Copy: return "copy";
    case WriteStep::Rename: return "rename";
  }
  return "?";
}

TEST_F(ItemModelTest, AKillAfterEachStepOfAWriteLeavesTheOldOrTheNewSaveWhole) {
  const std::string oldLine = "0_5|1_6|6_7,0_1,12,0,0,0,0,0,2024,5,17";
  Score(4321);
  const std::string newLine = EmptyBoardLine(4321);
  for (WriteStep step : kWriteSteps) {
    SCOPED_TRACE(StepName(step));
    WriteSave(oldLine);
    fs::remove(SavePath() + ".tmp");
    // The child starts the model, asks for a save and quits; the process dies
    // right after the step.
    EXPECT_EXIT(
        {
          static std::atomic<Fault> stop{Fault::Stop};
          WatchSaveWrites(step, &stop);
          ItemModel::GetInstance().SaveItemData();
          ItemModel::Shutdown();
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const bool renamed = step == WriteStep::Rename;
    EXPECT_EQ(ReadSave(), renamed ? newLine : oldLine);

    ItemModel& model = Model();
    EXPECT_EQ(model.LastScore(), renamed ? 4321 : 12);
    if (!renamed) {
      EXPECT_EQ(model.LastBlocks(), (std::vector<RestoredBlock>{{0, 5}, {1, 6}, {6, 7}}));
    }
    // A leftover temporary file does not stand in the way of the next save.
    EXPECT_EQ(SaveAndWrite(model, 4321), newLine);
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
    ItemModel::ForgetInstance();
  }
}

TEST_F(ItemModelTest, AWriteThatFailsAtAnyStepIsTriedAgainOnTheNextPass) {
  ItemModel& model = Model();
  static std::atomic<Fault> fault{Fault::None};  // outlives the writer
  for (WriteStep step : kWriteSteps) {
    SCOPED_TRACE(StepName(step));
    WatchSaveWrites(step, &fault);
    fault = Fault::None;
    ASSERT_EQ(SaveAndWrite(model, 5), EmptyBoardLine(5));
    engine::LogCapture log;
    fault = Fault::Fail;
    Score(6);
    model.SaveItemData();
    model.WaitForWritePass();
    model.WaitForWritePass();  // the same failure again is not logged again
    EXPECT_EQ(ReadSave(), EmptyBoardLine(5));
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SaveDataToFile faild:"), 1);
    // The disk works again: the next pass writes the request without a new one.
    fault = Fault::None;
    model.WaitForWritePass();
    EXPECT_EQ(ReadSave(), EmptyBoardLine(6));
  }
  WatchSaveWrites();
}

}  // namespace
