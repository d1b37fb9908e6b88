// The board view: the cell backgrounds by screen shape, the random groups of
// both board animations, the entrance's timing frame by frame (and the board
// taking touches while the last cell still grows), and the grey-out's groups
// and its one callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "tests/game/BoardFixture.h"

namespace {

using board_test::BoardTest;
using Groups = std::vector<std::vector<int>>;

constexpr float kFps = 60;

// The frame (counted from the call) in which something due at t seconds runs.
int DueFrame(double t) { return std::max(1, static_cast<int>(std::ceil(t * kFps - 1e-3))); }

// The draw the next call of an animation will make, leaving the generator as it was.
Groups NextDeal(int count, int minSize, int maxSize) {
  // Saving the state before the draw and restoring it afterwards makes the animation called next
  // deal these same groups. That holds only while nothing else draws a random number in between
  // and the three arguments match what the animation passes.
  const engine::Random::State state = engine::Random::GetState();
  Groups groups;
  ItemView::DealGroups(count, minSize, maxSize, groups);
  engine::Random::SetState(state);
  return groups;
}

float ScaleX(engine::Object* o) { return o->transform().localScale().x; }

// ------------------------------------------------------------- the deal

struct DealCase {
  // Indices 0 to count - 1 are dealt; both size limits are inclusive.
  int count, minSize, maxSize;
};

class GroupDeal : public BoardTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(GroupDeal, EveryIndexOnceInGroupsOfTheDrawnSizes) {
  const DealCase c = GetParam();
  std::set<int> lastSizes;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    Groups groups;
    ItemView::DealGroups(c.count, c.minSize, c.maxSize, groups);
    std::vector<int> all;
    for (size_t k = 0; k < groups.size(); ++k) {
      const int size = static_cast<int>(groups[k].size());
      // Only the last group may fall below minSize. With count 3 and sizes 4 to 7, the deal must
      // therefore be one group of 3; with count 0 there can be no group at all.
      if (k + 1 < groups.size()) {
        EXPECT_GE(size, c.minSize) << "seed " << seed;
        EXPECT_LE(size, c.maxSize) << "seed " << seed;
      } else {
        EXPECT_GE(size, 1);
        EXPECT_LE(size, c.maxSize);
        lastSizes.insert(size);
      }
      all.insert(all.end(), groups[k].begin(), groups[k].end());
    }
    std::vector<int> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(c.count);
    for (int i = 0; i < c.count; ++i) expected[i] = i;
    // Equality with 0, 1, ... count - 1 catches a missing index as well as a doubled one.
    ASSERT_EQ(sorted, expected) << "seed " << seed;
    // Three shuffled indices come out sorted about once in six, so small deals are left out.
    if (c.count > 3) {
      EXPECT_FALSE(std::is_sorted(all.begin(), all.end())) << "members are drawn at random";
    }
  }
  if (c.count >= 2 * c.maxSize) {
    EXPECT_GT(lastSizes.size(), 1u) << "the last group takes what is left";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroupDeal,
                         ::testing::Values(DealCase{48, 2, 3}, DealCase{17, 4, 7}, DealCase{48, 4, 7},
                                           DealCase{3, 4, 7}, DealCase{0, 2, 3}));

// ------------------------------------------------------------- the cells

struct ScreenCase {
  int width, height;
  // The expected background side, two less than the tile: 134 goes with a tile of 136, 114 with
  // one of 116.
  float cell;
};

class CellBackgrounds : public BoardTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CellBackgrounds, FortyEightCellsTwoLessThanTheTileOnTheCellCentres) {
  // The order matters: the sizes read below are statics of RuntimeParam, so its instance is
  // dropped and made again once the new screen size is set, and the view is built after that.
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  RuntimeParam::ForgetInstance();
  RuntimeParam::GetInstance();
  std::vector<Item*> none;
  ItemView view(&board(), &none, board().canvasRoot());
  EXPECT_EQ(view.BgFrame()->transform().sizeDelta(), RuntimeParam::GameSize);
  EXPECT_EQ(RuntimeParam::ItemSize.x - 2, GetParam().cell);
  engine::Object* parent = view.transform()->Find("ItemBgs");
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->childCount(), 48);
  EXPECT_EQ(view.ItemBg(48), nullptr);
  for (int i = 0; i < 48; ++i) {
    engine::Object* cell = view.ItemBg(i);
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(cell->parent(), parent);
    EXPECT_EQ(cell->transform().sizeDelta(), engine::Vec2(GetParam().cell, GetParam().cell)) << i;
    EXPECT_EQ(cell->transform().localPosition(), RuntimeParam::GetItemPos(i)) << i;
  }
}

// The pair 2159 and 2160 pins the switch to small cells at a height of exactly twice the width.
INSTANTIATE_TEST_SUITE_P(Screens, CellBackgrounds,
                         ::testing::Values(ScreenCase{540, 960, 134}, ScreenCase{1080, 2159, 134},
                                           ScreenCase{1080, 2160, 114}, ScreenCase{1080, 2400, 114},
                                           ScreenCase{1280, 800, 134}));

// ------------------------------------------------------------- the entrance

class Entrance : public BoardTest {};

TEST_F(Entrance, FrameThenCellGroupsAndTheBoardFreesAtTheLastCellsStart) {
  Place({{0, 1}, {1, 2}, {7, 3}, {20, 4}, {47, 5}});
  ItemView& view = *board().itemView();
  const Groups groups = NextDeal(48, 2, 3);
  int calls = 0;
  // Starts as true so that a callback that never runs fails the check after the loop.
  bool busyInCallback = true;
  board().EnterEffects([&] {
    ++calls;
    busyInCallback = ItemController::IsRunAction;
  });
  // No frame has passed yet, so EnterEffects itself must mark the board busy and shrink everything
  // to zero.
  EXPECT_TRUE(ItemController::IsRunAction);
  EXPECT_FALSE(board().IsItemAllIdle());
  EXPECT_EQ(ScaleX(view.BgFrame()), 0);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(ScaleX(view.ItemBg(i)), 0) << i;
  for (Item* item : board().items()) EXPECT_EQ(ScaleX(item->transform()), 0);

  // A cell of group k shows from the first frame past 0.2 + 0.02 k s.
  std::map<int, int> firstShown;  // cell -> frame
  for (size_t k = 0; k < groups.size(); ++k)
    for (int cell : groups[k])
      firstShown[cell] = static_cast<int>(std::floor((0.2 + 0.02 * k) * kFps + 1e-2)) + 1;
  const int lastCell = groups.back().back();
  // 48 cells in groups of 2 or 3 make 16 to 24 groups, so the board frees between frame 30 (0.5 s)
  // and frame 40 (0.66 s, 39.6 rounded up). When a start falls on a whole frame, as with group 5
  // at 0.3 s, it is due in frame 18 but first visible in frame 19, because its scale is still zero
  // as it starts.
  const int freeFrame = DueFrame(0.2 + 0.02 * (groups.size() - 1));
  ASSERT_EQ(firstShown.size(), 48u);

  for (int f = 1; f <= freeFrame; ++f) {
    Step();
    EXPECT_GT(ScaleX(view.BgFrame()), 0) << "the frame grows from the first frame";
    for (const auto& [cell, shown] : firstShown) {
      // Comparing the two conditions checks both directions: hidden before its frame, visible from
      // it on. A block must appear together with its cell.
      EXPECT_EQ(ScaleX(view.ItemBg(cell)) > 1e-3f, f >= shown) << "cell " << cell << " frame " << f;
      if (Item* item = At(cell)) {
        EXPECT_EQ(ScaleX(item->transform()) > 1e-3f, f >= shown) << "block on " << cell;
      }
    }
    EXPECT_EQ(calls, f == freeFrame ? 1 : 0) << "frame " << f;
    EXPECT_EQ(ItemController::IsRunAction, f < freeFrame) << "frame " << f;
  }
  EXPECT_FALSE(busyInCallback) << "the board is free before the callback runs";
  EXPECT_LT(ScaleX(view.ItemBg(lastCell)), 0.5f) << "the last cell has only just started";

  // Touchable at once, while the last cells still grow.
  pointer().Press(CellScreen(7));
  EXPECT_EQ(board().selectItem(), At(7));
  EXPECT_LT(ScaleX(view.ItemBg(lastCell)), 1.0f);
  pointer().Release();

  Step(40);
  // The frame settles at its own scale, while cells and blocks settle at 1.
  EXPECT_EQ(view.BgFrame()->transform().localScale(), ItemView::kFrameScale);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(ScaleX(view.ItemBg(i)), 1) << i;
  for (Item* item : board().items()) EXPECT_EQ(ScaleX(item->transform()), 1);
  EXPECT_EQ(calls, 1);
}

// ------------------------------------------------------------- the grey-out

class GreyOut : public BoardTest {
 protected:
  // A block counts as grey once its image has any material set.
  static bool Grey(Item* item) { return item->image() && item->image()->material() != nullptr; }
};

TEST_F(GreyOut, GroupsTurnGrey012SApartAndOneCallbackFollowsTheLast) {
  ItemController::CellNumbers cells;
  for (int i = 0; i < 23; ++i) cells.push_back({i, 1 + i % 9});
  Place(cells);
  // The groups hold positions in this list, not cell numbers, so the order must be the one the
  // grey-out sees.
  const std::vector<Item*> items = board().items();
  const Groups groups = NextDeal(static_cast<int>(items.size()), 4, 7);
  int calls = 0;
  board().itemView()->GameOverEffect([&] { ++calls; });

  std::map<Item*, int> greyFrame;
  for (size_t k = 0; k < groups.size(); ++k)
    for (int at : groups[k]) greyFrame[items[at]] = DueFrame(0.12 * k);
  // The callback comes one interval after the last group, hence size() and not size() - 1. Groups
  // start at frames 1, 8 and 15 (0, 7.2 and 14.4 rounded up, at least 1); four groups put the
  // callback at frame 29.
  const int callbackFrame = DueFrame(0.12 * groups.size());
  // The 30 extra frames would show a second callback or a block losing its grey.
  for (int f = 1; f <= callbackFrame + 30; ++f) {
    Step();
    for (const auto& [item, due] : greyFrame) EXPECT_EQ(Grey(item), f >= due) << "frame " << f;
    EXPECT_EQ(calls, f >= callbackFrame ? 1 : 0) << "frame " << f;
  }
}

TEST_F(GreyOut, AnEmptyBoardCallsBackAtOnce) {
  int calls = 0;
  board().itemView()->GameOverEffect([&] { ++calls; });
  // Checked before any Step, so the callback must run inside the call; the frames after it show
  // that it does not repeat.
  EXPECT_EQ(calls, 1);
  Step(30);
  EXPECT_EQ(calls, 1);
}

}  // namespace
