// Saves taken from a real board: the blocks and links of ItemController's list
// reach the file as the restore reads them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Folders.h"
#include "game/ItemModel.h"
#include "tests/game/BoardFixture.h"
#include "tests/support/PackedData.h"

namespace board_test {
namespace {

std::string ReadSave() {
  return testing_world::ReadText(engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName);
}

class ItemModelBoard : public BoardTest {
 protected:
  std::string SaveNow() {
    ItemModel& model = ItemModel::GetInstance();
    model.SaveItemData();
    model.WaitForWritePass();
    return ReadSave();
  }
};

TEST_F(ItemModelBoard, GoldenLineFromTheBoard) {
  Place({{0, 5}, {1, 6}, {6, 7}}, 10);
  ASSERT_TRUE(board().ConnectItem(0, 1));
  board().RefreshAllNeighbors();
  RuntimeParam::GetInstance().NowScore = 12;
  EXPECT_EQ(SaveNow(), "0_5|1_6|6_7,0_1,12,0,0,0,0,0,2024,5,17");
}

TEST_F(ItemModelBoard, RoundTripWithAGroupAndADoubledCell) {
  // A group of three (0-1 across, 1-7 up), a single in cell 20, and a second
  // block on cell 0 that came in behind the first.
  Place({{0, 3}, {1, 9}, {7, 4}, {20, 15}}, 15);
  ASSERT_TRUE(board().ConnectItem(0, 1));
  ASSERT_TRUE(board().ConnectItem(1, 7));
  board().RefreshAllNeighbors();
  board().CreateItem(0, 12);
  RuntimeParam::GetInstance().NowScore = 345;
  EXPECT_EQ(SaveNow(), "0_3|1_9|7_4|20_15|0_12,0_1|1_7,345,0,0,0,0,0,2024,5,17");

  ItemModel::Shutdown();
  ItemModel::ForgetInstance();
  ItemModel& model = ItemModel::GetInstance();
  EXPECT_TRUE(model.CheckHaveLastBoard());
  EXPECT_EQ(model.LastBlocks(), (std::vector<RestoredBlock>{{0, 3}, {1, 9}, {7, 4}, {20, 15}}));
  EXPECT_EQ(model.LastLinks(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 7}}));
  EXPECT_EQ(model.LastScore(), 345);
  EXPECT_EQ(model.LastHighestNumber(), 15);
}

TEST_F(ItemModelBoard, AGoneBoardSavesNoBlocks) {
  Place({{0, 5}});
  ItemModel& model = ItemModel::GetInstance();
  {
    ItemController other;  // hands itself over, then is gone
  }
  RuntimeParam::GetInstance().NowScore = 3;
  model.SaveItemData();
  model.WaitForWritePass();
  EXPECT_EQ(ReadSave(), ",,3,0,0,0,0,0,2024,5,17");
}

}  // namespace
}  // namespace board_test
