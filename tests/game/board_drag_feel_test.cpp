// How a drag feels under the finger, through the real pointer path: the jump
// that carries a small held group on to the next cell in the finger's
// direction when an obstacle held the block back, and the falls of blocks left
// without support when the held group moves away from under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/game/BoardFixture.h"

namespace board_test {
namespace {

class DragFeel : public BoardTest {
 protected:
  using Links = std::vector<std::pair<int, int>>;

  // The screen point of a cell's centre moved by (dx, dy) reference pixels.
  static engine::Vec2 Pt(int cell, float dx = 0, float dy = 0) {
    const engine::Vec3 c = RuntimeParam::GetItemPos(cell);
    return ScreenOf({c.x + dx, c.y + dy, 0});
  }
  // Half a tile and a little more: past the gap an obstacle leaves the block.
  static float Ahead() { return RuntimeParam::HalfItemSize.x + 4; }
  // A finger's move: in as many frames as keep each move within half a tile
  // (a longer move in one frame is a mouse's, taken in small steps).
  void FingerTo(engine::Vec2 screen) {
    const engine::Vec2 from = pointer().position();
    const float dx = screen.x - from.x, dy = screen.y - from.y;
    const float halfTile = (ScreenOf({RuntimeParam::HalfItemSize.x, 0, 0}) - ScreenOf({0, 0, 0})).x;
    pointer().MoveTo(screen, std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / halfTile))));
  }

  // Lays out the blocks, links them (at the number 20, groups of up to four)
  // and presses the block in `held` at its centre.
  Item* Grab(const ItemController::CellNumbers& cells, const Links& links, int held) {
    Place(cells, 20);
    for (auto [a, b] : links) EXPECT_TRUE(board().ConnectItem(a, b)) << a << "-" << b;
    board().RefreshAllNeighbors();
    Item* block = At(held);
    pointer().Press(Pt(held));
    EXPECT_EQ(board().selectItem(), block);
    return block;
  }
  void ClearBoard() {
    pointer().Release();
    Settle();
    board().DeleteAllItems();
    Step(2);
  }
};

// Every board keeps two 1s in cells 4 and 5, out of the finger's way, so a
// landing asks for no new row. The held block is a 3, obstacles other numbers.

TEST_F(DragFeel, JumpTable) {
  struct Case {
    const char* name;
    ItemController::CellNumbers cells;
    Links links;
    int held;
    engine::Vec2 finger;  // one move from the press
    int cell;             // the held block's cell after the move
    bool jumped;          // carried there: logical position moved, display left behind
  };
  const float a = Ahead();
  const std::vector<Case> cases = {
      // A 5 beside the block holds it back; the finger also goes a row up, so
      // the block enters the cell above and the jump carries it past the 5's column.
      {"right", {{0, 3}, {1, 5}, {4, 1}, {5, 1}}, {}, 0, Pt(6, a, 0), 7, true},
      // To the nearest free cell: 7 before 6 leftwards, 7 before 1 downwards.
      {"left", {{2, 3}, {1, 5}, {4, 1}, {5, 1}}, {}, 2, Pt(8, -a, 0), 7, true},
      {"down", {{0, 5}, {6, 6}, {12, 3}, {4, 1}, {5, 1}}, {}, 12, Pt(13, 0, -a), 7, true},
      // The 7 above is held up by its link to the 6, so nothing falls.
      {"up", {{0, 5}, {6, 6}, {7, 7}, {1, 3}, {4, 1}, {5, 1}}, {{6, 7}}, 1, Pt(2, 0, a), 8, true},
      {"right, a pair", {{0, 3}, {6, 4}, {1, 5}, {4, 1}, {5, 1}}, {{0, 6}}, 0, Pt(6, a, 0), 7, true},
      // Must not jump:
      {"a group of three", {{0, 3}, {6, 4}, {12, 6}, {1, 5}, {4, 1}, {5, 1}}, {{0, 6}, {6, 12}}, 0,
       Pt(6, a, 0), 6, false},
      {"another number in the landing row", {{0, 3}, {1, 5}, {7, 6}, {4, 1}, {5, 1}}, {}, 0, Pt(6, a, 0), 6,
       false},
      {"the finger not held back", {{0, 3}, {4, 1}, {5, 1}}, {}, 0, Pt(6, 40, 0), 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item* held = Grab(c.cells, c.links, c.held);
    ASSERT_NE(held, nullptr);
    const std::vector<int> before = Cells(held->Neighbors());
    FingerTo(c.finger);
    EXPECT_EQ(held->NowState(), ItemStateType::Drag);
    EXPECT_EQ(held->PosIndex(), c.cell);
    if (c.jumped) {
      // Carried on: the block's cell is not the one under it.
      const engine::Vec3 shown = held->DisplayPosition(), home = RuntimeParam::GetItemPos(c.cell);
      EXPECT_FALSE(std::abs(shown.x - home.x) <= RuntimeParam::HalfItemSize.x &&
                   std::abs(shown.y - home.y) <= RuntimeParam::HalfItemSize.y);
    } else {
      EXPECT_EQ(held->mPosition, held->DisplayPosition());
    }
    // The whole group moved by the same number of cells.
    const std::vector<int> after = Cells(held->Neighbors());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i] - before[i], c.cell - c.held) << "member " << i;
    ClearBoard();
    EXPECT_EQ(RowsRisen(), 0);
  }
}

TEST_F(DragFeel, NoRepeatOntoTheSameCellInOneDrag) {
  Item* held = Grab({{0, 3}, {1, 5}, {4, 1}, {5, 1}}, {}, 0);
  FingerTo(Pt(6, Ahead(), 0));
  ASSERT_EQ(held->PosIndex(), 7);
  FingerTo(Pt(6));  // back over cell 6, then home to cell 0
  FingerTo(Pt(0));
  ASSERT_EQ(held->PosIndex(), 0);
  FingerTo(Pt(6, Ahead(), 0));  // the same move again: no second jump to 7
  EXPECT_EQ(held->PosIndex(), 6);
  EXPECT_EQ(held->mPosition, held->DisplayPosition());

  pointer().Release();
  Settle();
  ASSERT_EQ(held->PosIndex(), 0);
  pointer().Press(Pt(0));  // a new drag may jump there again
  FingerTo(Pt(6, Ahead(), 0));
  EXPECT_EQ(held->PosIndex(), 7);
  pointer().Release();
  Settle();
  EXPECT_EQ(RowsRisen(), 0);
}

TEST_F(DragFeel, AJumpOntoAnEqualNumberMerges) {
  Item* held = Grab({{0, 3}, {1, 5}, {7, 3}, {4, 1}, {5, 1}}, {}, 0);
  Item* equal = At(7);
  FingerTo(Pt(6, Ahead(), 0));
  EXPECT_EQ(board().items().size(), 4u);
  EXPECT_EQ(equal->Number(), 4);
  EXPECT_EQ(held->NowState(), ItemStateType::Delete);
  pointer().Release();
  Settle();
  EXPECT_EQ(At(7), equal);
  EXPECT_EQ(RowsRisen(), 0);
}

// ----------------------------------------------------- falls under the drag

TEST_F(DragFeel, AnUncoveredBlockFallsWhileTheDragGoesOn) {
  struct Case {
    const char* name;
    ItemController::CellNumbers cells;
    Links links;
    int held;
    engine::Vec2 finger;  // into the next cell's square, short of its centre
    int heldCell;         // the held block's cell after that move
    int above, landsOn;   // the uncovered block, where it lands
    engine::Vec2 then;    // a later move of the same drag
    int endCell;          // the held block's cell after the release
  };
  const std::vector<Case> cases = {
      {"above the held block", {{0, 3}, {6, 5}, {4, 1}, {5, 1}}, {}, 0, Pt(1, -30, 0), 1, 6, 0, Pt(2), 2},
      // Column 2 is neither the held block's old column nor its new one.
      {"above the other member of a held pair", {{1, 3}, {2, 4}, {8, 5}, {4, 1}, {5, 1}}, {{1, 2}}, 1,
       Pt(0, 30, 0), 0, 8, 2, Pt(0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item* held = Grab(c.cells, c.links, c.held);
    Item* above = At(c.above);
    ASSERT_NE(above, nullptr);
    FingerTo(c.finger);
    EXPECT_EQ(held->PosIndex(), c.heldCell);
    EXPECT_EQ(above->NowState(), ItemStateType::Falldown);
    // Something fell: the held group snapped to its cells.
    EXPECT_EQ(held->DisplayPosition(), RuntimeParam::GetItemPos(c.heldCell));
    Step(30);
    EXPECT_EQ(board().selectItem(), held);
    EXPECT_EQ(held->NowState(), ItemStateType::Drag);
    EXPECT_EQ(above->PosIndex(), c.landsOn);
    EXPECT_EQ(above->NowState(), ItemStateType::Idle);
    EXPECT_EQ(above->DisplayPosition(), RuntimeParam::GetItemPos(c.landsOn));
    pointer().MoveTo(c.then, 3);
    pointer().Release();
    Settle();
    EXPECT_EQ(held->PosIndex(), c.endCell);
    EXPECT_EQ(above->PosIndex(), c.landsOn);
    EXPECT_EQ(RowsRisen(), 0);
    board().DeleteAllItems();
    Step(2);
  }
}

TEST_F(DragFeel, ALinkedGroupAboveFallsOnlyAsFarAsEveryMemberFits) {
  // Column 1: a 4 on the floor, the held 3, then the 6 of a 6-7 pair whose 7
  // hangs over two empty cells of column 2. Without the 3 the 6 can drop one
  // row, so the pair drops one row.
  Item* held = Grab({{1, 4}, {7, 3}, {13, 6}, {14, 7}, {4, 1}, {5, 1}}, {{13, 14}}, 7);
  Item* six = At(13);
  Item* seven = At(14);
  FingerTo(Pt(6, 30, 0));
  EXPECT_EQ(held->PosIndex(), 6);
  Step(30);
  EXPECT_EQ(held->NowState(), ItemStateType::Drag);
  EXPECT_EQ(six->PosIndex(), 7);
  EXPECT_EQ(seven->PosIndex(), 8);
  EXPECT_EQ(NumberAt(2), 0);
  EXPECT_TRUE(six->InGroup(seven));
  for (Item* m : {six, seven}) {
    EXPECT_EQ(m->NowState(), ItemStateType::Idle);
    EXPECT_EQ(m->DisplayPosition(), RuntimeParam::GetItemPos(m->PosIndex()));
  }
  pointer().Release();
  Settle();
  EXPECT_EQ(held->PosIndex(), 0);
  EXPECT_EQ(RowsRisen(), 0);
}

}  // namespace
}  // namespace board_test
