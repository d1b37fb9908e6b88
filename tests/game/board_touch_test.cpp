// Touch and drag through the real pointer path: scripted pointer, event
// system, the game area's input component, the board.
#include <gtest/gtest.h>

#include "framework/assets/AssetManager.h"
#include "tests/game/BoardFixture.h"
#include "tests/support/PackedData.h"

namespace board_test {
namespace {

class Touch : public BoardTest {
 protected:
  // A point in row 0 a little below the cells' centres, so the finger never
  // asks for a jump up the column.
  static engine::Vec2 Row0(float x) { return ScreenOf({x, RuntimeParam::GetItemPos(0).y - 5, 0}); }
  static float X(int cell) { return RuntimeParam::GetItemPos(cell).x; }
};

// Each board keeps two equal numbers out of the finger's way, so a landing
// asks for no new row.

TEST_F(Touch, StopsEdgeToEdgeAgainstADifferentNumber) {
  Place({{0, 3}, {2, 5}, {4, 1}, {5, 1}});
  Item* held = At(0);
  pointer().Press(Row0(X(0)));
  ASSERT_EQ(board().selectItem(), held);
  pointer().MoveTo(Row0(X(2) + 40), 8);
  EXPECT_NEAR(held->DisplayPosition().x, X(2) - RuntimeParam::ItemSize.x, 0.01f);
  EXPECT_EQ(held->PosIndex(), 1);
  pointer().Release();
  Settle();
  EXPECT_EQ(held->PosIndex(), 1);
  EXPECT_EQ(held->DisplayPosition(), RuntimeParam::GetItemPos(1));
  EXPECT_EQ(RowsRisen(), 0);
}

TEST_F(Touch, SlidesOntoAnEqualNumberAndMerges) {
  Place({{0, 3}, {2, 3}, {4, 1}, {5, 1}});
  Item* resting = At(2);
  pointer().Press(Row0(X(0)));
  pointer().MoveTo(Row0(X(2)), 8);
  EXPECT_EQ(board().items().size(), 3u);
  EXPECT_EQ(resting->Number(), 4);
  EXPECT_EQ(board().comboCount(), 1);
  pointer().Release();  // the held block merged away: the release does nothing
  Settle();
  EXPECT_EQ(At(2), resting);
  EXPECT_EQ(RuntimeParam::GetInstance().NowScore, 3);
  EXPECT_EQ(RowsRisen(), 0);
}

TEST_F(Touch, ReleaseSnapsToTheNearestFreeCell) {
  // The 1s in cells 5 and 17, a 2 between them, are the pair of this board.
  Place({{0, 3}, {5, 1}, {11, 2}, {17, 1}});
  Item* held = At(0);
  pointer().Press(Row0(X(0)));
  pointer().MoveTo(Row0(X(3) + 50), 8);  // nearer 3 than 4
  pointer().Release();
  Settle();
  EXPECT_EQ(held->PosIndex(), 3);
  EXPECT_EQ(held->DisplayPosition(), RuntimeParam::GetItemPos(3));
  EXPECT_EQ(RowsRisen(), 0);
}

TEST_F(Touch, AHalfwayReleaseTakesTheLowerCell) {
  Place({{12, 3}});
  Item* block = At(12);
  block->SetItemState(ItemStateType::Drag);
  block->mPosition = (RuntimeParam::GetItemPos(13) + RuntimeParam::GetItemPos(14)) * 0.5f;
  block->SetItemState(ItemStateType::DragEnd);
  EXPECT_EQ(block->PosIndex(), 13);
}

TEST_F(Touch, RefusedWhilePausedOrBusy) {
  Place({{0, 3}, {1, 4}, {4, 1}, {5, 1}});
  ASSERT_TRUE(testing_world::UsePackedData()) << "SKORVAT_DATA is not set";
  bool uiLoaded = false;
  ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
      "prefabs", "ui", [&](const std::string&) { uiLoaded = true; });
  for (int i = 0; i < 60 && !uiLoaded; ++i) Step();
  ASSERT_TRUE(uiLoaded);
  UiManager::GetInstance()->ShowLayer("PauseUI");  // a game-pausing screen
  ASSERT_TRUE(UiManager::GetInstance()->IsPause());
  pointer().Press(Row0(X(0)));
  EXPECT_EQ(board().selectItem(), nullptr);
  pointer().Release();
  UiManager::GetInstance()->HideLayer("PauseUI");

  At(1)->SetItemState(ItemStateType::Falldown);  // the board is still moving
  pointer().Press(Row0(X(0)));
  EXPECT_EQ(board().selectItem(), nullptr);
  EXPECT_EQ(At(0)->NowState(), ItemStateType::Idle);
  pointer().Release();
  Settle();

  EXPECT_EQ(RowsRisen(), 0);
  pointer().Press(Row0(X(0)));
  EXPECT_EQ(board().selectItem(), At(0));
  pointer().Release();
}

TEST_F(Touch, AStrayDragIsReleasedByTheSweep) {
  Place({{0, 3}});
  At(0)->SetItemState(ItemStateType::Drag);
  Step(61);
  EXPECT_NE(At(0)->NowState(), ItemStateType::Drag);
}

}  // namespace
}  // namespace board_test
