// The guided first game on the real start-up, board and templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ItemModel.h"
#include "game/ItemView.h"
#include "game/UserData.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "tests/game/TutorialFixture.h"

namespace tutorial_test {
namespace {

std::string TextOf(engine::Object* o, const char* path = "") {
  engine::Object* at = o ? (*path ? o->Find(path) : o) : nullptr;
  auto* text = at ? at->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "";
}

class Tutorial : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    StartGame();
  }
  static std::string NewestText() {
    auto txts = tutorial().TutorialTxts();
    return txts.empty() ? "" : TextOf(txts.back());
  }
  static bool MaskBlocks() {
    auto* group = tutorial().Mask()->GetComponent<engine::CanvasGroup>();
    return group->blocksRaycasts;
  }
  static float MaskAlpha() { return tutorial().Mask()->GetComponent<engine::CanvasGroup>()->alpha; }
  engine::Vec2 MaskPoint() const { return Screen({0, 0, 0}); }
};

// ------------------------------------------------------------ the guided part

// One guided move: its block, a wrong drop and where that block rests after
// it, the hand's path (which is also a drop that is accepted), the board after.
struct GuidedCase {
  int index;
  int pickCell;
  std::vector<engine::Vec3> wrongPath;
  std::vector<engine::Vec3> rightPath;
  std::string text;  // the newest instruction text while the move is shown
  Board after;
  std::vector<std::string> events;  // sent by the accepted move
};

TEST_F(Tutorial, TheFirstStartDealsTheFixedBoardAndShowsTheFirstMove) {
  EXPECT_TRUE(tutorial().IsOpenTutorial());
  EXPECT_FALSE(RuntimeParam::GetInstance().TutorialOff());
  EXPECT_EQ(Blocks(), (Board{{0, 2}, {1, 5}, {2, 2}, {4, 6}, {5, 3}, {11, 4}}));
  EXPECT_EQ(NewestText(), LocalLanguage::GetStringById(GameTutorial::TextMerge));
  engine::Object* hint = tutorial().TutorialImg();
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->activeInHierarchy());
  EXPECT_TRUE(tutorial().HintRunning());
  EXPECT_EQ(TextOf(hint, "Item/Text"), "2");
  EXPECT_FALSE(MaskBlocks());
  EXPECT_EQ(MaskAlpha(), 0);
  EXPECT_EQ(TutorialEvents(), std::vector<std::string>{"1001"});
}

TEST_F(Tutorial, EachMoveTakesOnlyItsBlockPutsAWrongDropBackAndAdvancesOnTheRightOne) {
  const std::string merge = LocalLanguage::GetStringById(GameTutorial::TextMerge);
  const std::string move = LocalLanguage::GetStringById(GameTutorial::TextMove);
  const std::vector<GuidedCase> cases = {
      {0, 0, {P(0, 0), P(0, 3), P(4, 3)}, GuidedMoves()[0], merge, {{1, 5}, {2, 3}, {4, 6}, {5, 3}, {11, 4}}, {"1002"}},
      {1, 11, {P(5, 1), P(5, 2), P(1, 2)}, GuidedMoves()[1], move, {{1, 5}, {2, 3}, {3, 4}, {4, 6}, {5, 3}}, {"1003"}},
      {2, 5, {P(5, 0), P(5, 2), P(0, 2)}, GuidedMoves()[2], merge, {{1, 5}, {2, 4}, {3, 4}, {4, 6}}, {"1004"}},
      {3, 2, {P(2, 0), P(2, 2), P(0, 2)}, GuidedMoves()[3], merge, {{1, 5}, {3, 5}, {4, 6}}, {"1005"}},
      {4, 1, {P(1, 0), P(1, 2), P(5, 2)}, GuidedMoves()[4], "", {{3, 6}, {4, 6}}, {"1006"}},
      // A single 7 is left, no pair: the fixed first row rises under it at once.
      {5, 3, {P(3, 0), P(3, 2), P(0, 2)}, GuidedMoves()[5], "",
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}, {5, 5}, {10, 7}}, {"1007", "1008"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    ASSERT_EQ(tutorial().TutorialIndex(), c.index);
    EXPECT_EQ(NewestText(), c.text);
    EXPECT_TRUE(tutorial().HintRunning());
    const Board before = Blocks();

    // Every other block refuses the touch.
    for (auto [cell, number] : before) {
      if (cell == c.pickCell) continue;
      pointer().Press(Screen(CellOf(cell)));
      EXPECT_EQ(board().selectItem(), nullptr) << "cell " << cell;
      pointer().Release();
    }
    Settle();

    // A wrong drop: the block goes back, the index stays, both events go out.
    journal::Clear();
    DragAlong(c.wrongPath);
    Settle();
    EXPECT_EQ(Blocks(), before);
    EXPECT_EQ(tutorial().TutorialIndex(), c.index);
    const std::string step = std::to_string(1001 + c.index);
    EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"StepErro_1_" + step, "StepErro_2_" + step}));

    // The shown move is accepted.
    journal::Clear();
    DragAlong(c.rightPath);
    Settle();
    EXPECT_EQ(Blocks(), c.after);
    EXPECT_EQ(tutorial().TutorialIndex(), c.index + 1);
    EXPECT_EQ(TutorialEvents(), c.events);
  }
  EXPECT_EQ(tutorial().TutorialStep(), 1);
  EXPECT_FALSE(tutorial().CanCreateFirstRow()) << "the fixed row comes once";
  // Nothing of the tutorial was saved: the file holds no board.
  EXPECT_EQ(ItemModel::GetInstance().LastItemData(), "");
  Run(1.5);
  std::ifstream saved(std::filesystem::path(engine::Folders::PersistentDataPath()) / ItemModel::kFileName);
  std::string line;
  std::getline(saved, line);
  EXPECT_EQ(line.substr(0, 1), line.empty() ? "" : ",") << line;
}

TEST_F(Tutorial, TheMoveOfTheFourMarksItsCell) {
  PlayGuidedMovesTo(1);
  ASSERT_EQ(tutorial().TutorialIndex(), 1);
  engine::Object* select = board().itemView()->transform()->Find("TutorialSelect");
  ASSERT_TRUE(select);
  EXPECT_TRUE(select->activeSelf());
  EXPECT_EQ(select->transform().localPosition(), CellOf(3));
  EXPECT_EQ(TextOf(tutorial().TutorialImg(), "Item/Text"), "4");
  DragAlong(GuidedMoves()[1]);
  EXPECT_EQ(tutorial().TutorialIndex(), 2) << "the drop itself moves on, before the block lands";
  EXPECT_FALSE(select->activeSelf());
}

TEST_F(Tutorial, OnlyTheFirstWrongDropOfAStepSendsBothEvents) {
  journal::Clear();
  for (int i = 0; i < 3; ++i) {
    DragAlong({P(0, 0), P(0, 3), P(4, 3)});
    Settle();
  }
  EXPECT_EQ(Blocks()[0], 2);
  EXPECT_EQ(TutorialEvents(),
            (std::vector<std::string>{"StepErro_1_1001", "StepErro_2_1001", "StepErro_2_1001", "StepErro_2_1001"}));
}

// ------------------------------------------------------- after the first row

class AfterFirstRow : public Tutorial {
 protected:
  // The guided part played out by the step table's own moves; the last one
  // leaves no pair, and the board adds the fixed first row.
  void SetUp() override {
    Tutorial::SetUp();
    PlayGuidedMovesTo(5);
    journal::Clear();
    DragAlong(GuidedMoves()[5]);
    Run(2, [] { return tutorial().TutorialStep() == 1; });
    ASSERT_EQ(tutorial().TutorialStep(), 1);
    shownAt_ = Now();
  }
  // Taps the mask once the label has grown.
  void TapToContinue() {
    Run(1.1);
    ASSERT_TRUE(tutorial().CanClickMask());
    pointer().Tap(MaskPoint());
  }
  double shownAt_ = 0;
};

TEST_F(AfterFirstRow, TheMaskCoversTheBoardAndATapBeforeTheLabelHasGrownDoesNothing) {
  EXPECT_EQ(tutorial().TutorialStep(), 1);
  EXPECT_FALSE(tutorial().TutorialImg()->activeSelf());
  engine::Object* txt = tutorial().TutorialTxts().back();
  EXPECT_EQ(TextOf(txt), LocalLanguage::GetStringById(GameTutorial::TextNewRow));
  EXPECT_EQ(txt->GetComponent<engine::Text>()->color(), (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_EQ(TextOf(txt, "Image/Text"), LocalLanguage::GetStringById(GameTutorial::TextTapToContinue));
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"1007", "1008"}));
  EXPECT_TRUE(MaskBlocks());

  // The board takes no touch under the mask, and a tap while the label is
  // still growing (it grows from 0.5 s to 1 s) does nothing.
  Settle();
  ASSERT_LT(Now(), shownAt_ + 0.5) << "the row has risen before the first tap";
  for (double at : {0.5, 0.9}) {
    Run(shownAt_ + at - Now());
    pointer().Press(Screen(CellOf(0)));
    EXPECT_EQ(board().GetItemByPosIndex(0)->NowState(), ItemStateType::Idle) << at;
    pointer().Release();
    pointer().Tap(MaskPoint());
  }
  EXPECT_FALSE(tutorial().CanClickMask());
  EXPECT_EQ(tutorial().TutorialTxts().size(), 1u);
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"1007", "1008"}));

  Run(shownAt_ + 1.05 - Now());
  ASSERT_TRUE(tutorial().CanClickMask());
  EXPECT_GE(txt->Find("Image/Text")->transform().localScale().x, 1);
  pointer().Tap(MaskPoint());
  EXPECT_TRUE(tutorial().TutorialTxts().empty());
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"1007", "1008", "1009"}));
  EXPECT_FALSE(MaskBlocks());
  Run(0.6);
  EXPECT_EQ(MaskAlpha(), 0);
  pointer().Press(Screen(CellOf(0)));
  EXPECT_EQ(board().selectItem(), board().GetItemByPosIndex(0)) << "free play: any block";
  pointer().Release();
}

TEST_F(AfterFirstRow, TheIdleHintComesEveryFiveSecondsAndATouchRestartsIt) {
  Settle();
  TapToContinue();
  // Frames (from the tap) at which the idle hint (re)starts.
  auto starts = [this](double seconds) {
    std::vector<int> out;
    float last = tutorial().FirstRowDownCount();
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int f = 1; f <= frames; ++f) {
      Step();
      const float now = tutorial().FirstRowDownCount();
      if (now > last) out.push_back(f);
      last = now;
    }
    return out;
  };
  EXPECT_FALSE(tutorial().IdleHintRunning());
  const std::vector<int> first = starts(11);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NEAR(first[0], 300, 2) << "5 s after the tap";
  EXPECT_NEAR(first[1] - first[0], 301, 1);
  EXPECT_TRUE(tutorial().IdleHintRunning());
  EXPECT_TRUE(tutorial().TutorialImg()->activeSelf());

  // A touch-down hides it and restarts the count-down.
  pointer().Press(Screen(CellOf(0)));
  EXPECT_FALSE(tutorial().TutorialImg()->activeSelf());
  EXPECT_FALSE(tutorial().IdleHintRunning());
  EXPECT_NEAR(tutorial().FirstRowDownCount(), GameTutorial::IdleHintSeconds, 0.02f) << "restarted at the touch-down, one frame run";
  pointer().Release();
  Settle();
  const std::vector<int> after = starts(5.5);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(tutorial().IdleHintRunning());
}

// The idle hint's path: the corners the hint object passes in one loop.
struct IdleCase {
  const char* name;
  ItemController::CellNumbers cells;  // in board-list order
  std::vector<engine::Vec3> corners;  // empty: no hint
  std::string tile;
};

TEST_F(AfterFirstRow, TheIdleHintShowsTheMoveThatFreesAPair) {
  Settle();
  TapToContinue();
  const std::vector<IdleCase> cases = {
      {"TheFirstRowMovesTheSevenOffTheSecondThree",
       {{10, 7}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}, {5, 5}},
       {P(4, 1), P(4, 2), P(0, 2), P(0, 1)},
       "7"},
      {"AFreePairIsJoined", {{0, 3}, {1, 1}, {3, 3}}, {P(0, 0), P(0, 1), P(3, 1), P(3, 0)}, "3"},
      {"ThePairCompletedFirstInListOrderWins", {{0, 5}, {1, 4}, {3, 5}, {4, 4}}, {P(0, 0), P(0, 1), P(3, 1), P(3, 0)},
       "5"},
      {"ABlockOnTheFirstMemberMovesTheTopOfItsColumn",
       {{0, 4}, {6, 2}, {12, 1}, {3, 4}},
       {P(0, 2), P(0, 3), P(1, 3), P(1, 1)},
       "1"},
      // Once a block on the first member is found the first member is not
      // tested again, but the second always is: the last one found wins.
      {"TheLastBlockFoundWins", {{0, 3}, {1, 3}, {7, 2}, {6, 1}}, {P(1, 1), P(1, 2), P(2, 2), P(2, 1)}, "2"},
      {"NoPairNoHint", {{0, 1}, {1, 2}, {2, 6}}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(c.cells);
    tutorial().HideTutorialCreateFirstImg();  // the count-down stays out of the way
    tutorial().RunAfterCreateRowAction();
    engine::Object* hint = tutorial().TutorialImg();
    if (c.corners.empty()) {
      EXPECT_FALSE(hint->activeSelf());
      EXPECT_FALSE(tutorial().IdleHintRunning());
      continue;
    }
    ASSERT_TRUE(hint->activeSelf());
    EXPECT_EQ(TextOf(hint, "Item/Text"), c.tile);
    // Record one loop and keep the points where the motion turns.
    std::vector<engine::Vec3> path{hint->transform().localPosition()};
    for (int f = 0; f < 175; ++f) {
      Step();
      const engine::Vec3 p = hint->transform().localPosition();
      const engine::Vec3 d = p - path.back();
      if (std::fabs(d.x) + std::fabs(d.y) > 0.01f) path.push_back(p);
    }
    std::vector<engine::Vec3> corners{path.front()};
    for (size_t i = 1; i + 1 < path.size(); ++i) {
      const engine::Vec3 in = path[i] - path[i - 1], out = path[i + 1] - path[i];
      const bool inX = std::fabs(in.x) > std::fabs(in.y), outX = std::fabs(out.x) > std::fabs(out.y);
      if (inX != outX) corners.push_back(path[i]);
    }
    corners.push_back(path.back());
    ASSERT_EQ(corners.size(), c.corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
      EXPECT_NEAR(corners[i].x, c.corners[i].x, 0.5f) << "corner " << i;
      EXPECT_NEAR(corners[i].y, c.corners[i].y, 0.5f) << "corner " << i;
    }
  }
}

TEST_F(AfterFirstRow, FreePlayToTheSecondRowEndsTheTutorialAndTheGameSavesAgain) {
  Settle();
  EXPECT_EQ(Blocks(), (Board{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}, {5, 5}, {10, 7}}));
  TapToContinue();
  Settle();
  // The 7 off the second 3, then 3 + 3, 4 + 4 and 5 + 5 leave no pair, and
  // the second row ends the tutorial.
  for (const std::vector<engine::Vec3>& move : std::vector<std::vector<engine::Vec3>>{
           {P(4, 1), P(4, 2), P(0, 2)}, {P(2, 0), P(2, 1), P(4, 1), P(4, 0)}, {Low(3), Low(4)}}) {
    DragAlong(move);
    Settle();
  }
  EXPECT_EQ(Blocks(), (Board{{0, 1}, {1, 2}, {4, 5}, {5, 5}, {6, 7}}));
  EXPECT_EQ(ItemModel::GetInstance().LastItemData(), "") << "no save while the tutorial runs";
  DragAlong({Low(4), Low(5)});
  Run(2, [] { return !tutorial().IsOpenTutorial(); });
  const double endedAt = Now();
  EXPECT_EQ(tutorial().TutorialStep(), 2);
  EXPECT_FALSE(tutorial().IsOpenTutorial());
  EXPECT_TRUE(tutorial().TutorialTxts().empty());
  EXPECT_FALSE(tutorial().TutorialImg()->activeSelf());
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"1007", "1008", "1009", "1010"}));
  EXPECT_EQ(journal::calls::Count("UiManager::ProgressShowByTutorial"), 1);
  EXPECT_FALSE(RuntimeParam::GetInstance().TutorialOff()) << "the bar presents its row timer first";
  // The board is covered for a second, then let go.
  EXPECT_TRUE(MaskBlocks());
  Run(endedAt + 0.9 - Now());
  EXPECT_TRUE(MaskBlocks());
  Run(0.2);
  EXPECT_FALSE(MaskBlocks());
  Run(0.6);
  EXPECT_EQ(MaskAlpha(), 0);
  // The bar's presentation (1.5 s) has ended the tutorial.
  EXPECT_TRUE(RuntimeParam::GetInstance().TutorialOff());
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyTutorial, 0), 1);

  // Free play saves again.
  Settle();
  Item* top = board().GetItemByPosIndex(12);
  ASSERT_TRUE(top);
  EXPECT_TRUE(tutorial().ItemCanSelectByTutorial(top));
  DragAlong({P(0, 2), P(0, 4)});
  Settle();
  EXPECT_NE(ItemModel::GetInstance().LastItemData(), "");
}

// --------------------------------------------------------- replay from home

class Replay : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    RuntimeParam::GetInstance().SetTutorialOff(true);
    StartGame();
    journal::Clear();
    // The home screen's help button: the screen goes, the tutorial starts.
    UiManager::GetInstance()->HideLayer("HomeUI");
    GameStateControl::GetInstance()->GameStateTutorialStart();
    Settle();
  }
};

TEST_F(Replay, SendsNoStepEventsButEveryWrongDrop) {
  EXPECT_TRUE(tutorial().IsOpenTutorial());
  EXPECT_EQ(Blocks(), (Board{{0, 2}, {1, 5}, {2, 2}, {4, 6}, {5, 3}, {11, 4}}));
  DragAlong({P(0, 0), P(0, 3), P(4, 3)});
  Settle();
  PlayGuidedMovesTo(1);
  EXPECT_EQ(tutorial().TutorialIndex(), 1);
  EXPECT_EQ(TutorialEvents(), (std::vector<std::string>{"StepErro_1_1001", "StepErro_2_1001"}));
  EXPECT_EQ(ItemModel::GetInstance().LastItemData(), "") << "the replay saves nothing either";
}

// ------------------------------------------------------------ missing parts

TEST(TutorialWithoutItsParts, LogsAndStillKeepsItsRules) {
  testing_world::World world;
  engine::LogCapture log;
  engine::Object* area = engine::Object::Create("GameArea");
  std::vector<Item*> items;
  GameTutorial tutorial(&items, area);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "has no \"TutorialTxts\""), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"TutorialTxt\" is missing"), 1);
  tutorial.StartTutorial();
  tutorial.ShowTutorialTxt();
  tutorial.ShowGameMask(1, 0.5f);
  world.Step(10);
  EXPECT_EQ(tutorial.TutorialTxts().size(), 1u) << "a bare text stands in for the template";
  EXPECT_EQ(tutorial.TutorialImg(), nullptr);
  EXPECT_TRUE(tutorial.ItemCanSelectByTutorial(nullptr));
}

}  // namespace
}  // namespace tutorial_test
