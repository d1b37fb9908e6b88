// New rows: the row step and the game over it may end in, the six numbers, the
// links of the new row and the extra difficulty from a score of 2000.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/GameTutorial.h"
#include "game/ItemControllerRows.h"
#include "game/UserData.h"
#include "tests/game/BoardFixture.h"

namespace board_test {
namespace {

class Rows : public BoardTest {
 protected:
  void TearDown() override {
    RuntimeParam::NowGameType = GameType::Normal;
    BoardTest::TearDown();
  }
  // A fresh board of these blocks at the highest number, in this order.
  void Reset(const ItemController::CellNumbers& cells, int nowNumber) {
    board().DeleteAllItems();
    Place(cells, nowNumber);
  }
  // The six new blocks below the board, as the row step makes them.
  void AddNewRow(const board::RowNumbers& numbers) {
    for (int col = 0; col < 6; ++col) board().CreateItem(col - 6, numbers[static_cast<size_t>(col)]);
  }
  // The numbers of a row of cells from `first` on; 0 for an empty cell.
  std::vector<int> RowNumbers(int first = -6) {
    std::vector<int> out;
    for (int cell = first; cell < first + 6; ++cell) out.push_back(At(cell) ? At(cell)->Number() : 0);
    return out;
  }
  // Links on the board, each once, as (lower cell, higher cell).
  std::set<std::pair<int, int>> Links() {
    std::set<std::pair<int, int>> out;
    for (Item* item : board().items())
      for (Item* other : {item->ItemUp, item->ItemDown, item->ItemLeft, item->ItemRight})
        if (other) out.emplace(std::min(item->mPosIndex, other->mPosIndex), std::max(item->mPosIndex, other->mPosIndex));
    return out;
  }
};

// ---------------------------------------------------------------- row step

TEST_F(Rows, ARowRisesUnderTheBoardAndEveryBlockMovesUpOneRow) {
  Place({{0, 4}, {1, 5}, {6, 4}}, 5);
  Item* oldBottom = At(0);
  board().CreateRowItems();
  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(Journal("UiManager::ResetProgress"), 1);
  ASSERT_EQ(board().items().size(), 9u);
  EXPECT_EQ(oldBottom->mPosIndex, 6);
  EXPECT_EQ(At(12)->Number(), 4);
  for (int col = 0; col < 6; ++col) {
    Item* fresh = At(col);
    ASSERT_NE(fresh, nullptr) << col;
    EXPECT_EQ(fresh->NowState(), ItemStateType::Idle);
    EXPECT_EQ(fresh->DisplayPosition().y, RuntimeParam::GetItemPos(col).y);
    EXPECT_GE(fresh->Number(), 1);
    EXPECT_LE(fresh->Number(), 3);
  }
}

TEST_F(Rows, ARowDueWithTheTopRowOccupiedEndsTheGameInstead) {
  struct Case {
    int topCell;
    bool over;
  };
  for (const Case& c : {Case{36, false}, Case{42, true}, Case{47, true}}) {
    SCOPED_TRACE(c.topCell);
    Reset({{0, 1}, {c.topCell, 2}}, 5);
    journal::Clear();
    pointer().Press(CellScreen(0));  // the block is held
    ASSERT_NE(board().selectItem(), nullptr);
    board().RunCreateRowItems();
    EXPECT_EQ(board().items().size(), c.over ? 2u : 8u);
    EXPECT_EQ(board().selectItem() == nullptr, c.over);
    // No continue is left in a fresh run: the game ends at once.
    EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), c.over ? 1 : 0);
    pointer().Release();
    Settle();
  }
}

TEST_F(Rows, TheTutorialsFirstRowIsFixedThenRowsAreDrawn) {
  RuntimeParam::GetInstance().SetTutorialOff(false);  // the guided first game
  Place({{0, 5}, {1, 6}}, 5);
  // The rise takes the new blocks into row 0 at once; their displays follow.
  board().RunCreateRowItems();
  EXPECT_EQ(RowNumbers(0), (std::vector<int>{1, 2, 3, 4, 3, 5}));
  EXPECT_EQ(board().gameTutorial()->TutorialStep(), 1);
  Settle();
  board().RunCreateRowItems();
  EXPECT_EQ(board().gameTutorial()->TutorialStep(), 2);
  EXPECT_EQ(board().items().size(), 14u);
  EXPECT_EQ(RowNumbers(6), (std::vector<int>{1, 2, 3, 4, 3, 5}));
  for (int n : RowNumbers(0)) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
  }
}

// ----------------------------------------------------------------- numbers

TEST_F(Rows, NumbersCoverTheRangeBelowTheHighestAndAvoidTheBlockAbove) {
  struct Case {
    int nowNumber;
    GameType type;
    int low, high;
  };
  const Case cases[] = {
      {5, GameType::Normal, 1, 3},           {12, GameType::Normal, 1, 10},
      {20, GameType::Normal, 1, 18},         {19, GameType::DailyChallenge, 1, 17},
      {20, GameType::DailyChallenge, 6, 18}, {26, GameType::DailyChallenge, 6, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nowNumber);
    RuntimeParam::NowGameType = c.type;
    // Row 0 full, the oldest block in cell 0 with a number above the range, so
    // the six numbers come straight from the draw but for slot 0's copy.
    Reset({{0, c.nowNumber}, {1, c.low}, {2, c.low + 1}, {3, c.high}, {4, c.high - 1}, {5, c.low + 2}}, c.nowNumber);
    std::set<int> seen;
    for (int draw = 0; draw < 300; ++draw) {
      const board::RowNumbers numbers = board::GetCreateRowItemNums(board());
      for (int col = 0; col < 6; ++col) {
        const int n = numbers[static_cast<size_t>(col)];
        ASSERT_GE(n, c.low);
        ASSERT_LE(n, c.high);
        if (col > 0) {
          ASSERT_NE(n, At(col)->Number()) << "col " << col;
        }
        seen.insert(n);
      }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
  }
}

TEST_F(Rows, AtFiveEveryNewNumberDiffersFromTheBlockAboveIt) {
  Place({{0, 1}, {1, 2}, {2, 3}, {3, 1}, {4, 2}, {5, 3}}, 5);
  for (int draw = 0; draw < 200; ++draw) {
    const board::RowNumbers numbers = board::GetCreateRowItemNums(board());
    for (int col = 0; col < 6; ++col) ASSERT_NE(numbers[static_cast<size_t>(col)], At(col)->Number());
  }
}

TEST_F(Rows, DailyGameFromTwentyGivesTheSmallestOddLowNumberOneSlot) {
  struct Case {
    const char* name;
    ItemController::CellNumbers low;  // the board's blocks below 6
    int expected;                     // 0: no slot below 6
  };
  const Case cases[] = {
      {"odd 4 among even 2 and 3", {{6, 2}, {7, 2}, {8, 3}, {9, 3}, {10, 4}, {11, 5}, {12, 5}, {13, 5}}, 4},
      {"smallest odd wins", {{6, 5}, {7, 1}, {8, 3}, {9, 1}, {10, 1}}, 1},
      {"all even", {{6, 2}, {7, 2}, {8, 5}, {9, 5}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeParam::NowGameType = GameType::DailyChallenge;
    // The oldest block, the highest number, in cell 0: slot 0 never copies a low number.
    ItemController::CellNumbers cells{{0, 20}};
    cells.insert(cells.end(), c.low.begin(), c.low.end());
    Reset(cells, 20);
    std::set<int> slots;
    for (int draw = 0; draw < 200; ++draw) {
      const board::RowNumbers numbers = board::GetCreateRowItemNums(board());
      int below6 = 0;
      for (int col = 0; col < 6; ++col) {
        const int n = numbers[static_cast<size_t>(col)];
        if (n < 6) {
          ++below6;
          EXPECT_EQ(n, c.expected);
          slots.insert(col);
        }
      }
      ASSERT_EQ(below6, c.expected ? 1 : 0);
    }
    // The slot is chosen anew each time.
    if (c.expected) {
      EXPECT_EQ(slots.size(), 6u);
    }
  }
}

TEST_F(Rows, SixDifferentNumbersNoneOnTheBoardMakeSlotZeroRepeatOne) {
  // Highest number 40: six different numbers from 1..38 are common; 39 is
  // never drawn.
  auto onBoard = [](const board::RowNumbers& numbers, size_t from) {
    return std::any_of(numbers.begin() + static_cast<long>(from), numbers.end(), [](int n) { return n <= 8; });
  };
  struct Case {
    const char* name;
    ItemController::CellNumbers cells;
    bool copiesOldest, copiesASlot;
  };
  const Case cases[] = {
      {"empty board keeps them", {}, false, false},
      {"oldest block in cell 7", {{7, 39}}, true, false},
      {"oldest block in cell 0", {{0, 39}}, false, true},
      {"a number on the board keeps them",
       {{7, 39}, {8, 1}, {9, 2}, {10, 3}, {11, 4}, {12, 5}, {13, 6}, {14, 7}, {15, 8}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(c.cells, 40);
    int different = 0, copied = 0;
    for (int draw = 0; draw < 300; ++draw) {
      const board::RowNumbers numbers = board::GetCreateRowItemNums(board());
      if (c.copiesASlot) {
        ASSERT_TRUE(board::IsSameNumber(numbers));
        ASSERT_NE(numbers[0], 39);
        continue;
      }
      if (board::IsSameNumber(numbers)) {
        ASSERT_NE(numbers[0], 39);  // a repeat keeps the draw
        continue;
      }
      ++different;
      const bool took = numbers[0] == 39;
      copied += took;
      if (!c.copiesOldest) {
        ASSERT_FALSE(took);
      }
      // With blocks 1..8 on the board, slot 0 only changes when none of the six is among them.
      if (c.cells.size() > 1) {
        ASSERT_EQ(took, !onBoard(numbers, took ? 1 : 0));
      }
    }
    if (!c.copiesASlot) {
      EXPECT_GT(different, 30);
    }
    if (c.copiesOldest) {
      EXPECT_GT(copied, 30);
    }
  }
}

// ------------------------------------------------------------------- links

TEST_F(Rows, TwoTriesLinkANewBlockUpAndTwoNewNeighboursFromTen) {
  struct Case {
    int nowNumber;
    bool links;
  };
  for (const Case& c : {Case{9, false}, Case{10, true}, Case{20, true}}) {
    SCOPED_TRACE(c.nowNumber);
    int twoUp = 0, twoAcross = 0;
    for (int attempt = 0; attempt < 60; ++attempt) {
      Reset({{0, 21}, {1, 22}, {2, 23}, {3, 24}, {4, 25}, {5, 26}}, c.nowNumber);
      AddNewRow({31, 32, 33, 34, 35, 36});
      board().RefreshAllNeighbors();
      board::AddConnectLineByCreate(board());
      int up = 0, across = 0;
      for (auto [low, high] : Links()) {
        ASSERT_LT(low, 0);  // every link has a new block
        if (high == low + 6)
          ++up;
        else
          ASSERT_EQ(high, low + 1);  // neighbours within the new row
        across += high == low + 1;
      }
      if (!c.links) {
        ASSERT_EQ(up + across, 0);
      }
      ASSERT_LE(up, 2);
      ASSERT_LE(across, 2);
      twoUp += up == 2;
      twoAcross += across == 2;
      // Each group stays within the limit of the highest number.
      for (Item* item : board().items()) ASSERT_LE(item->NeighborCount(), ItemController::GroupLimit());
    }
    if (c.links) {
      EXPECT_GT(twoUp, 0);
      EXPECT_GT(twoAcross, 0);
    }
  }
}

// -------------------------------------------------------- extra difficulty

TEST(ExtraDifficulty, ChancesGrowByTenPerThousandAboveTwoThousand) {
  struct Case {
    int score, connect, number;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1999, 0, 0}, Case{2000, 30, 40}, Case{2999, 30, 40}, Case{3000, 40, 50},
                        Case{7999, 80, 90}, Case{8000, 90, 100}, Case{50000, 90, 100}}) {
    const board::ExtraChances chances = board::ExtraDifficultChances(c.score);
    EXPECT_EQ(chances.connect, c.connect) << c.score;
    EXPECT_EQ(chances.number, c.number) << c.score;
  }
}

class Extra : public Rows {
 protected:
  void TearDown() override {
    UserData::AddDifficultConnect = false;
    UserData::AddDifficultNum = false;
    RuntimeParam::GetInstance().NowScore = 0;
    Rows::TearDown();
  }
  // A pair 1-2 in row 0 with a single block under each end: the links part
  // links both singles to the pair.
  void PairOverTwoSingles(int nowNumber) {
    Reset({{1, 11}, {2, 12}, {0, 13}, {3, 14}, {4, 15}, {5, 16}}, 10);
    ASSERT_TRUE(board().ConnectItem(1, 2));
    RuntimeParam::GetInstance().SetNowNumber(nowNumber);
    AddNewRow({21, 22, 23, 24, 25, 26});
    board().RefreshAllNeighbors();
  }
  // Row 0 holds 1..6, the new row 19s: at 20 the numbers 7..17 are missing.
  void RowOfNineteens() {
    Reset({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, 20);
    AddNewRow({19, 19, 19, 19, 19, 19});
  }
  // In how many percent of 1000 tries a part of the rule changed the board.
  int PercentRun(int score, bool links) {
    RuntimeParam::GetInstance().NowScore = score;
    UserData::AddDifficultConnect = links;
    UserData::AddDifficultNum = !links;
    int ran = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
      if (links) {
        PairOverTwoSingles(20);
        board::ExtraAddDifficult(board());
        ran += At(1)->NeighborCount() == 4;
      } else {
        RowOfNineteens();
        board::ExtraAddDifficult(board());
        const std::vector<int> row = RowNumbers();
        ran += std::any_of(row.begin(), row.end(), [](int n) { return n != 19; });
      }
    }
    return ran / 10;
  }
};

TEST_F(Extra, EachPartRunsWithItsChanceAtTheScore) {
  struct Case {
    int score, connect, number;
  };
  for (const Case& c : {Case{1999, 0, 0}, Case{2000, 30, 40}, Case{2999, 30, 40}, Case{3000, 40, 50},
                        Case{8000, 90, 100}}) {
    SCOPED_TRACE(c.score);
    const int links = PercentRun(c.score, true);
    const int numbers = PercentRun(c.score, false);
    if (c.connect == 0) {
      EXPECT_EQ(links, 0);
      EXPECT_EQ(numbers, 0);
    } else {
      EXPECT_NEAR(links, c.connect, 5);
      EXPECT_NEAR(numbers, c.number, 5);
    }
  }
  EXPECT_EQ(PercentRun(8000, false), 100);
}

TEST_F(Extra, LinksPartNeedsFifteenAndItsSwitch) {
  RuntimeParam::GetInstance().NowScore = 8000;
  struct Case {
    int nowNumber;
    bool on;
    int groupSize;
  };
  for (const Case& c : {Case{14, true, 2}, Case{15, false, 2}, Case{15, true, 4}}) {
    SCOPED_TRACE(c.nowNumber);
    UserData::AddDifficultConnect = c.on;
    int linked = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
      PairOverTwoSingles(c.nowNumber);
      board::ExtraAddDifficult(board());
      linked += At(1)->NeighborCount() == c.groupSize;
      // The singles join the pair at the ends they touch.
      if (At(1)->NeighborCount() == 4) {
        EXPECT_EQ(At(1)->ItemDown, At(-5));
        EXPECT_EQ(At(2)->ItemDown, At(-4));
      }
    }
    if (c.groupSize == 2)
      EXPECT_EQ(linked, 20);
    else
      EXPECT_GT(linked, 14);
  }
}

TEST_F(Extra, LinksPartJoinsAPairToANeighbouringPair) {
  // Pair 1-2 in row 0 and the new pair -6/-5, -5 under 1. The new pair comes
  // first by cell; its end -5 links with the pair above it.
  RuntimeParam::GetInstance().NowScore = 8000;
  UserData::AddDifficultConnect = true;
  for (int attempt = 0; attempt < 20; ++attempt) {
    Reset({{1, 11}, {2, 12}}, 10);
    ASSERT_TRUE(board().ConnectItem(1, 2));
    AddNewRow({21, 22, 31, 32, 33, 34});
    board().RefreshAllNeighbors();
    ASSERT_TRUE(board().ConnectItem(-6, -5));
    board().RefreshAllNeighbors();
    RuntimeParam::GetInstance().SetNowNumber(20);
    board::ExtraAddDifficult(board());
    if (At(1)->NeighborCount() == 2) continue;  // the 10 % that does not run
    EXPECT_EQ(At(1)->ItemDown, At(-5));
    EXPECT_EQ(At(1)->NeighborCount(), 4);
  }
}

TEST_F(Extra, NumbersPartFillsTheNewRowWithMissingThenPresentNumbers) {
  RuntimeParam::GetInstance().NowScore = 8000;
  UserData::AddDifficultNum = true;
  for (int attempt = 0; attempt < 30; ++attempt) {
    RowOfNineteens();
    board::ExtraAddDifficult(board());
    // Five of the missing 7..17, distinct; the last block one of the board's 1..6.
    std::vector<int> row = RowNumbers();
    std::sort(row.begin(), row.end());
    EXPECT_GE(row[0], 1);
    EXPECT_LE(row[0], 6);
    for (int i = 1; i < 6; ++i) {
      EXPECT_GE(row[static_cast<size_t>(i)], 7);
      EXPECT_LE(row[static_cast<size_t>(i)], 17);
    }
    EXPECT_EQ(std::set<int>(row.begin() + 1, row.end()).size(), 5u);
  }
}

TEST_F(Extra, NumbersPartLeavesTheRowAloneWhenNothingIsMissing) {
  RuntimeParam::GetInstance().NowScore = 8000;
  UserData::AddDifficultNum = true;
  // At 8 every number below 6 is on the board.
  Reset({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 8}}, 8);
  AddNewRow({7, 7, 7, 6, 6, 6});
  board::ExtraAddDifficult(board());
  EXPECT_EQ(RowNumbers(), (std::vector<int>{7, 7, 7, 6, 6, 6}));
}

TEST_F(Extra, NumbersPartEndsWhenEveryBlockLeftMatchesTheBlockAboveIt) {
  // Only 5 is missing below 6. Five of the new blocks stay under equal numbers
  // whatever the first pass picks, so the second pass has nothing it may change.
  RuntimeParam::GetInstance().NowScore = 8000;
  UserData::AddDifficultNum = true;
  for (int attempt = 0; attempt < 20; ++attempt) {
    Reset({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}}, 8);
    AddNewRow({1, 2, 3, 4, 6, 7});
    board::ExtraAddDifficult(board());
    int fives = 0, kept = 0;
    for (int col = 0; col < 6; ++col) {
      const int n = At(col - 6)->Number();
      fives += n == 5;
      kept += n == At(col)->Number();
    }
    EXPECT_EQ(fives, 1);
    EXPECT_EQ(kept, 5);
  }
}

}  // namespace
}  // namespace board_test
