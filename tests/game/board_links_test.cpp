// Blocks, links and groups: the link rules, the group walk, unlinking, reuse,
// and the deal of a new board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "tests/game/BoardFixture.h"

namespace board_test {
namespace {

// One row of the link table: a board, links that have to succeed first, then one attempted link
// whose result is compared. The preparatory links must be legal at nowNumber too, since the number
// is not changed between them and the attempt.
struct LinkCase {
  const char* name;
  int nowNumber;
  bool daily;
  ItemController::CellNumbers cells;
  std::vector<std::pair<int, int>> links;  // made first, at the same highest number
  std::pair<int, int> connect;
  bool expected;
};

class LinkRules : public BoardTest {};

TEST_F(LinkRules, ConnectItemCases) {
  // A chain 0-1-2 of three blocks and 0-1-2-3 of four, for the limits.
  const ItemController::CellNumbers three = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
  // Each list holds one block more than the chain it serves: here cells 0 to 3 are linked and cell
  // 4 is the candidate that would make five.
  const ItemController::CellNumbers four = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
  // Rows are six cells wide, so 5 and 6 are consecutive indices in different rows, while -3 and 3
  // are one column, a row apart. In the size sum row the groups hold 2 and 3 blocks, and 5 exceeds
  // the limit of 4. In the same offset rows the linked pair in 30 and 31 already sets a 4 right of
  // a 3, or left of a 5, which rules out putting the 3 and the 5 side by side.
  const std::vector<LinkCase> cases = {
      {"below 10 nothing links", 9, false, {{0, 1}, {1, 2}}, {}, {0, 1}, false},
      {"at 10 two singles link", 10, false, {{0, 1}, {1, 2}}, {}, {0, 1}, true},
      {"at 14 a pair takes no third", 14, false, {{0, 1}, {1, 2}, {2, 3}}, {{0, 1}}, {1, 2}, false},
      {"daily 15 grows to three", 15, true, {{0, 1}, {1, 2}, {2, 3}}, {{0, 1}}, {1, 2}, true},
      {"daily 15 stops at three", 15, true, three, {{0, 1}, {1, 2}}, {2, 3}, false},
      {"normal 15 grows to four", 15, false, three, {{0, 1}, {1, 2}}, {2, 3}, true},
      {"daily 19 stops at three", 19, true, three, {{0, 1}, {1, 2}}, {2, 3}, false},
      {"normal 19 grows to four", 19, false, three, {{0, 1}, {1, 2}}, {2, 3}, true},
      {"daily 20 grows to four", 20, true, three, {{0, 1}, {1, 2}}, {2, 3}, true},
      {"normal 20 group at the limit", 20, false, four, {{0, 1}, {1, 2}, {2, 3}}, {3, 4}, false},
      {"equal numbers", 10, false, {{0, 3}, {1, 3}}, {}, {0, 1}, false},
      {"a number shared by the groups", 15, false, {{0, 1}, {6, 2}, {1, 2}}, {{0, 6}}, {0, 1}, false},
      {"size sum over the limit", 15, false, {{0, 1}, {6, 2}, {1, 3}, {7, 4}, {8, 5}}, {{0, 6}, {1, 7}, {7, 8}},
       {0, 1}, false},
      {"cells 5 and 6", 10, false, {{5, 1}, {6, 2}}, {}, {5, 6}, false},
      {"cells -3 and 3", 10, false, {{-3, 1}, {3, 2}}, {}, {-3, 3}, true},
      {"two cells apart", 10, false, {{0, 1}, {2, 2}}, {}, {0, 2}, false},
      {"same offset, free of other groups", 10, false, {{13, 3}, {14, 5}}, {}, {13, 14}, true},
      {"same offset: a 3 with a block one higher", 10, false, {{13, 3}, {14, 5}, {30, 3}, {31, 4}}, {{30, 31}},
       {13, 14}, false},
      {"same offset: named the other way", 10, false, {{13, 3}, {14, 5}, {30, 3}, {31, 4}}, {{30, 31}}, {14, 13},
       false},
      {"same offset: a 5 with a block one lower", 10, false, {{13, 3}, {14, 5}, {30, 4}, {31, 5}}, {{30, 31}},
       {13, 14}, false},
      {"same offset: the 5 case the other way", 10, false, {{13, 3}, {14, 5}, {30, 4}, {31, 5}}, {{30, 31}},
       {14, 13}, false},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    board().DeleteAllItems();
    // The game type is static and outlives a row, so both branches assign it; otherwise a daily
    // row would change the limits of the normal row after it.
    RuntimeParam::NowGameType = c.daily ? GameType::DailyChallenge : GameType::Normal;
    Place(c.cells, c.nowNumber);
    for (auto [p, q] : c.links) {
      ASSERT_TRUE(board().ConnectItem(p, q)) << p << "-" << q;
      board().RefreshAllNeighbors();
    }
    EXPECT_EQ(board().ConnectItem(c.connect.first, c.connect.second), c.expected);
    Item* a = At(c.connect.first);
    Item* b = At(c.connect.second);
    // Membership is read without another refresh, so ConnectItem itself has to leave both groups
    // current. Comparing with the expected result works only while the two blocks start in
    // separate groups; a row whose blocks are already joined would need its own check.
    EXPECT_EQ(a->InGroup(b), c.expected);
    EXPECT_EQ(b->InGroup(a), c.expected);
  }
}

// The same pair links at 10 in the table above, so the Drag state of the second block is the only
// cause of the refusal.
TEST_F(LinkRules, ACandidateThatIsNotResting) {
  Place({{0, 1}, {1, 2}}, 10);
  At(1)->SetItemState(ItemStateType::Drag);
  EXPECT_FALSE(board().ConnectItem(0, 1));
  EXPECT_EQ(At(0)->ItemRight, nullptr);
}

// SetConnect is called directly, past the checks of ConnectItem. Cells 0 and 2 share a row but do
// not touch, so no side fits the link.
TEST_F(LinkRules, ImpossiblePlacementLogsAndLinksNothing) {
  Place({{0, 1}, {2, 2}});
  engine::LogCapture log;
  At(0)->SetConnect(At(2));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SetConnect Error!!"), 1);
  EXPECT_FALSE(At(0)->HasLink());
}

TEST_F(LinkRules, GroupWalkOrderOnAnLShape) {
  // 12 13 14 over 8 ... : an L of 2 above, 8 under it, 7 and 6 to the left of 8.
  //   row 2: 14
  //   row 1: 6 7 8
  Place({{6, 1}, {7, 2}, {8, 3}, {14, 4}}, 20);
  ASSERT_TRUE(board().ConnectItem(6, 7));
  ASSERT_TRUE(board().ConnectItem(7, 8));
  ASSERT_TRUE(board().ConnectItem(8, 14));
  board().RefreshAllNeighbors();
  // Depth first over up, down, left, right, each block once, itself first.
  EXPECT_EQ(Cells(At(8)->Neighbors()), (std::vector<int>{8, 14, 7, 6}));
  // From 6 the walk can only go right to 7 and 8, then up to 14. From 8 it takes 14 first, because
  // up comes before left, and then 7 and 6.
  EXPECT_EQ(Cells(At(6)->Neighbors()), (std::vector<int>{6, 7, 8, 14}));
  EXPECT_EQ(Cells(At(14)->Neighbors()), (std::vector<int>{14, 8, 7, 6}));
}

TEST_F(LinkRules, UnlockTwoItemSplitsAChain) {
  Place({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 20);
  ASSERT_TRUE(board().ConnectItem(0, 1));
  ASSERT_TRUE(board().ConnectItem(1, 2));
  ASSERT_TRUE(board().ConnectItem(2, 3));
  board().RefreshAllNeighbors();
  // Cutting the middle link dissolves the whole chain: 0-1 and 2-3 go as well, and all four blocks
  // end up alone, with no refresh needed before the lists are read.
  board().UnlockTwoItem(At(1), At(2));
  EXPECT_EQ(Cells(At(0)->Neighbors()), std::vector<int>{0});
  EXPECT_EQ(Cells(At(1)->Neighbors()), std::vector<int>{1});
  EXPECT_EQ(Cells(At(2)->Neighbors()), std::vector<int>{2});
  EXPECT_EQ(Cells(At(3)->Neighbors()), std::vector<int>{3});
  EXPECT_EQ(At(0)->ItemRight, nullptr);
  EXPECT_EQ(At(3)->ItemLeft, nullptr);
}

TEST_F(LinkRules, ReuseClearsLinksAndGrey) {
  Place({{0, 1}, {1, 2}}, 10);
  ASSERT_TRUE(board().ConnectItem(0, 1));
  // The pointer is used after the deletion below, which relies on deleted blocks being kept for
  // reuse and not freed.
  Item* first = At(0);
  first->image()->SetMaterial(engine::Material::GreyMaterial());
  board().DeleteItem(first);
  EXPECT_EQ(At(1)->ItemLeft, nullptr);  // nothing points at a deleted block
  EXPECT_EQ(first->Number(), 1);        // kept until reused
  Item* reused = board().CreateItem(20, 7);
  EXPECT_EQ(reused, first);
  EXPECT_FALSE(reused->HasLink());
  EXPECT_EQ(reused->image()->material(), nullptr);
  EXPECT_EQ(reused->Number(), 7);
  EXPECT_EQ(reused->PosIndex(), 20);
  EXPECT_EQ(reused->NowState(), ItemStateType::Idle);
  EXPECT_TRUE(reused->transform()->activeSelf());
}

TEST_F(LinkRules, ATileShowsTheLookOfItsNumber) {
  // The looks repeat every 30 numbers; a renumbered block changes its tile.
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "item1wood"}, {7, "item7wood"}, {30, "item30wood"}, {31, "item1wood"}, {67, "item7wood"}};
  engine::LogCapture log;
  // Starts at 2, a number absent from the table, so the first row has to change the tile too.
  Item* block = board().CreateItem(0, 2);
  for (const auto& [number, tile] : cases) {
    block->SetNumber(number);
    ASSERT_NE(block->image()->sprite(), nullptr) << number;
    EXPECT_EQ(block->image()->sprite()->name, tile) << number;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LinkRules, CreateItemByPosAndNumSkipsNumbersBelowOne) {
  board().CreateItemByPosAndNum({{0, 3}, {1, 0}, {2, -1}, {3, 4}});
  EXPECT_EQ(Cells(board().items()), (std::vector<int>{0, 3}));
}

// ------------------------------------------------------------------- deals

class Deal : public BoardTest {
 protected:
  // Checks the rules common to every deal, then those of the difficulty. A failed ASSERT leaves
  // only this helper, so callers that loop must test for it themselves.
  void CheckDeal(int difficulty, int seed) {
    SCOPED_TRACE("difficulty " + std::to_string(difficulty) + " seed " + std::to_string(seed));
    const int rows = difficulty + 2;
    std::map<int, int> count;
    std::map<int, int> numberAt;
    for (Item* i : board().items()) {
      ++count[i->Number()];
      ASSERT_TRUE(numberAt.emplace(i->PosIndex(), i->Number()).second) << "two blocks in cell " << i->PosIndex();
      ASSERT_LT(i->PosIndex(), rows * 6);
      ASSERT_GE(i->PosIndex(), 0);
    }
    // With unique cells inside the range, this count proves that every cell is filled, so the
    // lookup of cell - 6 below finds a real block.
    ASSERT_EQ(static_cast<int>(board().items().size()), rows * 6);
    for (auto [cell, n] : numberAt)
      if (cell >= 6) {
        ASSERT_NE(numberAt[cell - 6], n) << "vertical pair at " << cell;
      }
    // Sorted counts let difficulty 1 be checked by its shape, whichever numbers were drawn:
    // 1+1+2+2+3+3+3+3 = 18, three full rows.
    std::vector<int> counts;
    for (auto [n, c] : count) counts.push_back(c);
    std::sort(counts.begin(), counts.end());
    size_t largestGroup = 1;
    for (Item* i : board().items()) {
      largestGroup = std::max(largestGroup, i->Neighbors().size());
      for (Item* m : i->Neighbors())
        for (Item* o : i->Neighbors())
          if (m != o) {
            ASSERT_NE(m->Number(), o->Number());
          }
    }
    switch (difficulty) {
      case 0:
        ASSERT_EQ(count[5], 1);
        ASSERT_GE(count[3], 3);
        ASSERT_LE(count[3], 5);
        ASSERT_GE(count[2], 3);
        ASSERT_LE(count[2], 5);
        ASSERT_GE(count[1], 1);
        // The lookups above insert missing keys, but their lower bounds fail first, so a size of 4
        // means that only 1, 2, 3 and 5 were dealt.
        ASSERT_EQ(count.size(), 4u);
        ASSERT_EQ(largestGroup, 1u);
        break;
      case 1:
        ASSERT_EQ(count[10], 1);
        ASSERT_EQ(count.count(8), 0u);
        ASSERT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3, 3, 3}));
        ASSERT_LE(largestGroup, 2u);
        break;
      case 2:
        ASSERT_EQ(count[15], 1);
        for (auto [n, c] : count)
          if (n != 15) {
            ASSERT_TRUE(n >= 2 && n <= 13 && c >= 1 && c <= 3) << n;
          }
        ASSERT_LE(largestGroup, 4u);
        break;
    }
  }
};

TEST_F(Deal, InvariantsOverManySeeds) {
  for (int difficulty = 0; difficulty <= 2; ++difficulty) {
    RuntimeParam::GetInstance().NowDifficult = difficulty;
    for (int seed = 0; seed < 10000; ++seed) {
      // Seeding before each deal makes a failure repeatable from the seed in the trace alone.
      engine::Random::InitState(static_cast<uint32_t>(seed));
      board().CreateItemsByReplay();
      CheckDeal(difficulty, seed);
      // Stops at the first bad deal; without this the loop would carry on through the remaining
      // seeds.
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(Deal, DifficultyOneDeadEndOfPairsEnds) {
  // Some seeds draw more pairs than the three rows still have room for; the
  // drawing ends with the pairs it has.
  RuntimeParam::GetInstance().NowDifficult = 1;
  engine::LogCapture log;
  int seed = 0;
  for (; seed < 20000; ++seed) {
    engine::Random::InitState(static_cast<uint32_t>(seed));
    board().CreateItemsByReplay();
    // Leaves at once, so the board still holds the deal of this seed when it is checked below.
    if (log.CountContaining(engine::LogLevel::Info, "no two adjacent free cells left") > 0) break;
  }
  // Without a hit the seed ends at 20000, and the test would otherwise pass without having met a
  // dead end.
  ASSERT_LT(seed, 20000) << "no dead end found";
  CheckDeal(1, seed);
}

TEST_F(Deal, NewGameResetsMilestonesAndSaves) {
  RuntimeParam::GetInstance().NowDifficult = 2;
  board().CreateItemsByReplay();
  // Difficulty 2 deals a 15 from the start, so that milestone is already used up while the one for
  // 20 stays open.
  EXPECT_FALSE(board().canShow15UI());
  EXPECT_TRUE(board().canShow20UI());
  EXPECT_EQ(RuntimeParam::GetInstance().NowNumber(), 15);
}

}  // namespace
}  // namespace board_test
