// The block state machine, merges, scores and milestones on a live board.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Runtime.h"
#include "game/ItemModel.h"
#include "tests/game/BoardFixture.h"

namespace board_test {
namespace {

class States : public BoardTest {};

TEST_F(States, LandingMergeOneMemberOnEqualOneOnTheFloor) {
  // An L: 1 (a 6 on the floor), 7 above it, 6 left of 7 and above an equal 4
  // in cell 0. Only cell 6 rests on a foreign block, so it slides down and merges.
  // The two 9s in cells 3 and 5 keep a row from rising.
  Place({{0, 4}, {1, 6}, {7, 2}, {6, 4}, {3, 9}, {5, 9}}, 15);
  ASSERT_TRUE(board().ConnectItem(1, 7));
  ASSERT_TRUE(board().ConnectItem(7, 6));
  board().RefreshAllNeighbors();
  At(6)->FallDown();
  Settle();
  EXPECT_EQ(RowsRisen(), 0);
  ASSERT_EQ(board().items().size(), 5u);
  EXPECT_EQ(NumberAt(0), 5);
  EXPECT_EQ(NumberAt(1), 6);
  EXPECT_EQ(NumberAt(7), 2);
  ASSERT_NE(At(7), nullptr);
  EXPECT_TRUE(At(7)->InGroup(At(1)));
  ASSERT_NE(At(0), nullptr);
  EXPECT_FALSE(At(0)->HasLink());
}

TEST_F(States, LandingOnADifferentNumberRefusesTheMerge) {
  Place({{6, 4}, {7, 2}, {12, 4}, {13, 6}}, 10);
  ASSERT_TRUE(board().ConnectItem(12, 13));
  board().RefreshAllNeighbors();
  At(12)->FallDown();
  Settle();
  EXPECT_EQ(board().items().size(), 4u);
  EXPECT_EQ(At(12)->Number(), 4);
  EXPECT_TRUE(At(12)->InGroup(At(13)));
}

TEST_F(States, RigidLGroupFallsOnlyAsFarAsEveryMemberFits) {
  // The L: 30 (col 0, row 5), 31 (col 1, row 5), 37 (col 1, row 6). A block in
  // cell 13 (col 1, row 2) stops column 1 at row 3, so the group rests with 31 in 19.
  // The 9 in cell 5 pairs with the one in 13, so no row rises after the landing.
  Place({{13, 9}, {30, 1}, {31, 2}, {37, 3}, {5, 9}}, 20);
  ASSERT_TRUE(board().ConnectItem(30, 31));
  ASSERT_TRUE(board().ConnectItem(31, 37));
  board().RefreshAllNeighbors();
  ASSERT_NE(At(30), nullptr);
  EXPECT_TRUE(At(30)->FallDown());
  Settle();
  EXPECT_EQ(RowsRisen(), 0);
  EXPECT_EQ(board().items().size(), 5u);
  EXPECT_EQ(NumberAt(18), 1);
  EXPECT_EQ(NumberAt(19), 2);
  EXPECT_EQ(NumberAt(25), 3);
  EXPECT_EQ(NumberAt(13), 9);
  for (int cell : {30, 31, 37}) EXPECT_EQ(NumberAt(cell), 0) << cell;
}

TEST_F(States, DropDistancesFrameByFrameAndExactSnap) {
  Place({{42, 3}, {3, 1}, {5, 1}});  // the two 1s keep a row from rising
  Item* block = At(42);
  block->FallDown();
  const float start = block->DisplayPosition().y;
  const float end = RuntimeParam::GetItemPos(0).y;
  std::vector<float> fallen;
  float last = start;
  for (int f = 0; f < 40 && block->NowState() == ItemStateType::Falldown; ++f) {
    Step();
    fallen.push_back(last - block->DisplayPosition().y);
    last = block->DisplayPosition().y;
  }
  // 30, 31, 32 ... px per frame, the last frame exactly onto the cell, then
  // one frame standing still before it rests.
  ASSERT_GE(fallen.size(), 3u);
  for (size_t i = 0; i + 2 < fallen.size(); ++i) EXPECT_FLOAT_EQ(fallen[i], 30.0f + i) << i;
  EXPECT_LE(fallen[fallen.size() - 2], 30.0f + (fallen.size() - 2));
  EXPECT_EQ(fallen.back(), 0.0f);
  EXPECT_EQ(block->DisplayPosition().y, end);
  EXPECT_EQ(block->NowState(), ItemStateType::Idle);
  EXPECT_EQ(block->PosIndex(), 0);
  EXPECT_EQ(RowsRisen(), 0);
}

TEST_F(States, ChainThreeOnThreeOnFourEndsAsFive) {
  Place({{0, 4}, {6, 3}, {12, 3}, {3, 1}, {5, 1}});  // the two 1s keep a row from rising
  At(12)->FallDown();  // nothing to fall: lands on the 3 at once
  Settle();
  EXPECT_EQ(RowsRisen(), 0);
  ASSERT_EQ(board().items().size(), 3u);
  EXPECT_EQ(NumberAt(0), 5);
  EXPECT_EQ(NumberAt(6), 0);
  EXPECT_EQ(NumberAt(12), 0);
  EXPECT_EQ(NumberAt(3), 1);
  EXPECT_EQ(NumberAt(5), 1);
}

TEST_F(States, AllNumbersDistinctRaisesARow) {
  // The 3 lands on the 1 and no two blocks share a number: every block rises
  // one row and six new blocks (1..3 at the number 5, none equal to the block
  // above it) fill row 0.
  Place({{0, 1}, {1, 2}, {6, 3}});
  Item* one = At(0);
  Item* two = At(1);
  Item* three = At(6);
  three->SetItemState(ItemStateType::Falldown);
  Settle();
  EXPECT_EQ(RowsRisen(), 1);
  ASSERT_EQ(board().items().size(), 9u);
  EXPECT_EQ(At(6), one);
  EXPECT_EQ(At(7), two);
  EXPECT_EQ(At(12), three);
  for (int cell = 0; cell < 6; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    Item* fresh = At(cell);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh != one && fresh != two && fresh != three);
    EXPECT_GE(fresh->Number(), 1);
    EXPECT_LE(fresh->Number(), 3);
    EXPECT_NE(fresh->Number(), NumberAt(cell + 6));
    EXPECT_EQ(fresh->NowState(), ItemStateType::Idle);
    EXPECT_EQ(fresh->DisplayPosition(), RuntimeParam::GetItemPos(cell));
  }
  for (Item* moved : {one, two, three}) {
    EXPECT_EQ(moved->NowState(), ItemStateType::Idle);
    EXPECT_EQ(moved->DisplayPosition(), RuntimeParam::GetItemPos(moved->PosIndex()));
  }
}

TEST_F(States, MergingTimesOutAfterThreeSeconds) {
  Place({{6, 3}, {3, 1}, {5, 1}});  // the two 1s keep a row from rising
  Item* block = At(6);
  block->SetItemState(ItemStateType::Merging);
  block->SetIsShow(false);
  world().StepSeconds(2.9);
  EXPECT_EQ(block->NowState(), ItemStateType::Merging);
  world().StepSeconds(0.2);
  EXPECT_NE(block->NowState(), ItemStateType::Merging);
  EXPECT_TRUE(block->transform()->activeSelf());
  Settle();
  EXPECT_EQ(block->PosIndex(), 0);
  EXPECT_EQ(RowsRisen(), 0);
}

TEST_F(States, SettingTheSameStateRunsNoEntry) {
  Place({{12, 3}});
  Item* block = At(12);
  block->SetItemState(ItemStateType::Merging);
  Step(30);
  block->SetItemState(ItemStateType::Merging);  // the timer keeps running
  world().StepSeconds(2.6);
  EXPECT_NE(block->NowState(), ItemStateType::Merging);
}

TEST_F(States, AMergeDuringTheWalkSkipsTheRemovedBlock) {
  // Two pairs land in the same frame: the upper blocks are stepped after the
  // lower ones are merged away (under the sanitizers nothing dangles).
  // The two 4s in cells 3 and 5 keep a row from rising.
  Place({{0, 2}, {6, 2}, {1, 5}, {7, 5}, {2, 1}, {3, 4}, {5, 4}});
  At(6)->SetItemState(ItemStateType::Falldown);
  At(7)->SetItemState(ItemStateType::Falldown);
  Settle();
  EXPECT_EQ(RowsRisen(), 0);
  EXPECT_EQ(board().items().size(), 5u);
  EXPECT_EQ(NumberAt(0), 3);
  EXPECT_EQ(NumberAt(1), 6);
  EXPECT_EQ(NumberAt(2), 1);
}

TEST_F(States, ResetBoardIgnoresAPopThatEndsLater) {
  Place({{0, 2}, {6, 2}});
  At(6)->SetItemState(ItemStateType::Falldown);
  for (int f = 0; f < 20 && board().items().size() == 2; ++f) Step();
  ASSERT_EQ(board().items().size(), 1u);  // merged, the pop is running
  board().DeleteAllItems();
  Place({{3, 7}});
  Step(20);
  EXPECT_FALSE(board().HasFallRequest());
  EXPECT_FALSE(board().HasCheckRequest());
  EXPECT_EQ(At(3)->NowState(), ItemStateType::Idle);
}

// --------------------------------------------------------------- scoring

class Scoring : public BoardTest {};

TEST_F(Scoring, ScoreTableWithCombosAndChains) {
  struct Case {
    const char* name;
    GameType type;
    std::vector<int> merges;  // numbers merged in one move
    int score;
    int before = 0;
  };
  constexpr int kTop = std::numeric_limits<int>::max();
  const std::vector<Case> cases = {
      {"one merge of two 5s", GameType::Normal, {5}, 5},
      {"three merges in a move", GameType::Normal, {5, 6, 7}, 5 + 6 + 14},
      {"daily games keep no score", GameType::DailyChallenge, {5, 6}, 0},
      {"the score stops at the largest int", GameType::Normal, {5, 6}, kTop, kTop - 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board().DeleteAllItems();
    RuntimeParam::NowGameType = c.type;
    RuntimeParam::GetInstance().NowScore = c.before;
    // A grab resets the combo.
    board().CreateItem(47, 1);
    const engine::Vec3 top = RuntimeParam::GetItemPos(47) * (1 / RuntimeParam::NormalizePX);
    ASSERT_NE(board().SelectItem(top.xy()), nullptr);
    EXPECT_EQ(board().comboCount(), 0);
    board().MoveEnd();
    for (int n : c.merges) {
      Item* mover = board().CreateItem(40, n);
      Item* rest = board().CreateItem(41, n);
      ASSERT_TRUE(board().MergeItem(mover, rest));
    }
    EXPECT_EQ(RuntimeParam::GetInstance().NowScore, c.score);
    EXPECT_EQ(board().comboCount(), static_cast<int>(c.merges.size()));
  }
}

TEST_F(Scoring, FifteenAndTwentyTogetherOpenOnlyTheFifteen) {
  Place({{0, 15}, {1, 20}}, 20);
  board().CheckMergeTo20();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], (std::vector<std::string>{"Show20UI", "15", "true"}));
  EXPECT_EQ(board().items().size(), 2u);
  board().CheckMergeTo20();  // the 20 goes now, the screen after its flight
  EXPECT_EQ(board().items().size(), 1u);
  world().StepSeconds(0.6);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1], (std::vector<std::string>{"Show20UI", "20", "true"}));
  EXPECT_EQ(RuntimeParam::GetInstance().Now20Count(), 1);
  EXPECT_TRUE(RuntimeParam::GetInstance().DailyIsUnLock());
}

TEST_F(Scoring, TwoTwentiesCountTwiceAndOpenTheScreenOnce) {
  Place({{0, 20}, {1, 20}, {2, 3}}, 20);
  board().CheckMergeTo20();
  world().StepSeconds(0.6);
  EXPECT_EQ(RuntimeParam::GetInstance().Now20Count(), 2);
  EXPECT_EQ(Shown().size(), 1u);
  RuntimeParam::GetInstance().SetDailyStartTutorial(false);
  Place({{3, 20}}, 20);
  board().CheckMergeTo20();  // not the first 20 ever: the unlock stays done
  world().StepSeconds(0.6);
  EXPECT_FALSE(RuntimeParam::GetInstance().DailyStartTutorial());
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(Scoring, AFlightAfterTheBoardResetOnlyCounts) {
  Place({{0, 20}}, 20);
  board().CheckMergeTo20();
  board().DeleteAllItems();
  world().StepSeconds(0.6);
  EXPECT_EQ(RuntimeParam::GetInstance().Now20Count(), 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(board().HasFallRequest());
}

TEST_F(Scoring, DailyTargetsSucceedAtTheLastCopy) {
  RuntimeParam::NowGameType = GameType::DailyChallenge;
  RuntimeParam::dailyTargetNumber = 8;
  RuntimeParam::dailyTargetCount = 3;
  RuntimeParam::dailyNowCount = 0;
  Place({{0, 8}, {1, 8}, {2, 4}}, 10);
  board().CheckMergeTo20();
  world().StepSeconds(0.6);
  EXPECT_EQ(RuntimeParam::dailyNowCount, 2);
  EXPECT_TRUE(Shown().empty());  // 2 of 3: the saved game stays
  Place({{3, 8}}, 10);
  board().CheckMergeTo20();
  world().StepSeconds(0.6);
  EXPECT_EQ(RuntimeParam::dailyNowCount, 3);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], (std::vector<std::string>{"Show20UI", "8", "false"}));
  EXPECT_TRUE(ItemModel::GetInstance().DailyFinished());
}

}  // namespace
}  // namespace board_test
