// The saved-game writer running beside the main thread's requests.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/Folders.h"
#include "game/ItemModel.h"
#include "game/RuntimeParam.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace {

using testing_world::WorldTest;

std::string ReadSave() {
  return testing_world::ReadText(engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName);
}

class ItemModelThreadsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RuntimeParam::GetInstance().SetTutorialOff(true);
    ItemModel::SetWriteInterval(std::chrono::milliseconds(1));
  }
};

// Saves and clears with changing values while the writer takes and writes them;
// the main thread also reads what it saved. At exit the newest request is on disk.
TEST_F(ItemModelThreadsTest, RequestsWhileTheWriterRuns) {
  ItemModel& model = ItemModel::GetInstance();
  RuntimeParam& param = RuntimeParam::GetInstance();
  for (int i = 0; i < 400; ++i) {
    param.NowScore = i;
    RuntimeParam::NowGameType = i % 3 == 0 ? GameType::DailyChallenge : GameType::Normal;
    RuntimeParam::dailyNowCount = i % 7;
    if (i % 5 == 4) {
      model.ClearItemData();
      EXPECT_EQ(model.LastScore(), 0);
    } else {
      model.SaveItemData();
      EXPECT_EQ(model.LastScore(), i);
    }
    if (i % 50 == 0) model.WaitForWritePass();
  }
  param.NowScore = 1234;
  model.SaveItemData();
  const std::string last = ItemModel::SaveLine(
      {}, 1234, RuntimeParam::NowGameType,
      {RuntimeParam::dailyTargetNumber, RuntimeParam::dailyTargetCount, RuntimeParam::dailyTargetIndex,
       RuntimeParam::dailyNowCount, RuntimeParam::selectYear, RuntimeParam::selectMonth, RuntimeParam::selectDay});
  ItemModel::Shutdown();
  EXPECT_EQ(ReadSave(), last);
}

// Dropping the model while the writer sleeps or writes joins it cleanly.
TEST_F(ItemModelThreadsTest, ForgetWhileWriting) {
  for (int round = 0; round < 20; ++round) {
    ItemModel& model = ItemModel::GetInstance();
    RuntimeParam::GetInstance().NowScore = round;
    model.SaveItemData();
    if (round % 2) model.WaitForWritePass();
    ItemModel::ForgetInstance();
  }
  SUCCEED();
}

}  // namespace
