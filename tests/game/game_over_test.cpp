// Game over, the continue a rewarded video buys, and the restore of a saved
// game, on the board that the game flow drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Folders.h"
#include "engine/ui/Image.h"
#include "framework/assets/AssetManager.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemModel.h"
#include "services/AdControl.h"
#include "services/AdEventManager.h"
#include "tests/support/Journal.h"
#include "tests/game/BoardFixture.h"
#include "tests/support/PackedData.h"

namespace game_over_test {
namespace {

class GameOverTest : public testing_world::WorldTest {
 public:
  void SetUp() override {
    WorldTest::SetUp();
    // The continue offer is a real screen: its bundle comes through the loader.
    ASSERT_TRUE(testing_world::UsePackedData()) << "SKORVAT_DATA is not set";
    bool uiLoaded = false;
    ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
        "prefabs", "ui", [&](const std::string&) { uiLoaded = true; });
    for (int i = 0; i < 60 && !uiLoaded; ++i) Step();
    ASSERT_TRUE(uiLoaded);
    engine::Random::InitState(4321);
    RuntimeParam::GetInstance().SetTutorialOff(true);
    RegisterGameTypes();
    ItemView::SetAssetSource({board_test::StandInTemplate, nullptr, nullptr});
    RuntimeParam::SetTileSpriteSource(board_test::StandInTile);
    engine::Object::Create("GameCanvas")->AddComponent<engine::Canvas>();
    engine::Object::Create("AdEventManager")->AddComponent<AdEventManager>();
    GameStateControl::itemController = std::make_unique<ItemController>();
    GameStateControl::GetInstance();  // runs the board's step each frame
    pointer_ = std::make_unique<testing_world::ScriptedPointer>(world());
    Step();
    journal::Clear();
  }
  void TearDown() override {
    pointer_.reset();
    RuntimeParam::NowGameType = GameType::Normal;
    WorldTest::TearDown();
  }

  ItemController& board() { return *GameStateControl::itemController; }
  Item* At(int cell) { return board().GetItemByPosIndex(cell); }
  void Place(const ItemController::CellNumbers& cells, int nowNumber = 5) {
    RuntimeParam::GetInstance().SetNowNumber(nowNumber);
    board().CreateItemByPosAndNum(cells);
  }
  // A board whose next row ends the game: a column of different numbers up to row 7.
  void FullColumn() {
    Place({{0, 1}, {6, 2}, {12, 3}, {18, 4}, {24, 5}, {30, 6}, {36, 7}, {42, 8}}, 8);
  }
  // Asks for a row and steps until it has been served.
  void RowDue() {
    board().CreateRowItems();
    for (int f = 0; f < 120 && board().HasRowRequest(); ++f) Step();
  }
  std::vector<std::string> Calls(const std::string& name) { return journal::calls::Of(name); }
  // What the simulator answers when asked whether a rewarded video is ready.
  static void VideoReady(bool ready) {
    journal::native::Script([ready](native_sim::Script& s) { s.rewardReadyDefault = ready ? 1 : 0; });
  }
  int Journal(const std::string& name) { return journal::calls::Count(name); }
  int ShownCount(const std::string& text) { return journal::screens::Count(text); }
  testing_world::ScriptedPointer& pointer() { return *pointer_; }
  testing_world::World& world() { return WorldTest::world(); }
  static engine::Vec2 CellScreen(int cell) {
    return testing_world::ScriptedPointer::ReferenceToScreen(RuntimeParam::GetItemPos(cell).xy());
  }

 private:
  std::unique_ptr<testing_world::ScriptedPointer> pointer_;
};

// ---------------------------------------------------------------- game over

TEST_F(GameOverTest, ContinueIsOfferedWhileContinuesAndAVideoAreThere) {
  struct Case {
    const char* name;
    GameType type;
    int continues;
    bool videoReady;
    bool offered;
  };
  const Case cases[] = {
      {"normal, video ready", GameType::Normal, 2, true, true},
      {"daily, video ready", GameType::DailyChallenge, 1, true, true},
      {"no video", GameType::Normal, 2, false, false},
      {"no continue left", GameType::Normal, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board().DeleteAllItems();
    RuntimeParam::NowGameType = c.type;
    RuntimeParam::GetInstance().SetNowContinueCount(c.continues);
    VideoReady(c.videoReady);
    FullColumn();
    journal::Clear();
    const bool daily = c.type == GameType::DailyChallenge;
    const int shouldBefore = AdEventManager::EventTime(daily ? 26 : 25);
    const int shouldResumeBefore = AdEventManager::EventResume(daily ? 26 : 25);
    const int otherBefore = AdEventManager::EventTime(daily ? 25 : 26);
    RowDue();

    const int should = c.continues > 0 ? 1 : 0;  // sent whether or not a video is ready
    // The video-should counter of the game's type (25 normal, 26 daily), both keys of the pair.
    const int counter = daily ? 26 : 25;
    EXPECT_EQ(AdEventManager::EventTime(counter) - shouldBefore, should);
    EXPECT_EQ(AdEventManager::EventResume(counter) - shouldResumeBefore, should);
    EXPECT_EQ(AdEventManager::EventTime(daily ? 25 : 26), otherBefore);
    // The open offer reports the ready video on its own.
    std::vector<std::vector<std::string>> tga(
        should, {"zvb_video_should", "[location]", daily ? "[end_daily]" : "[end]"});
    std::vector<std::string> yandex(should, daily ? "YAMEvent(F, )" : "YAMEvent(E, )");
    std::vector<std::string> batch(should, "firebaseEventBatch(zvb_video_should, )");
    if (c.offered) {
      tga.push_back({"zvb_video_should", "[location]", daily ? "[continue_daily]" : "[continue]"});
      yandex.push_back(daily ? "YAMEvent(D, )" : "YAMEvent(C, )");
      batch.push_back("firebaseEventBatch(zvb_video_fill, )");
    }
    EXPECT_EQ(journal::events::Sent("SendTGAEvent", "zvb_video_should"), tga);
    EXPECT_EQ(journal::native::Of("YAMEvent"), yandex);
    EXPECT_EQ(journal::native::Of("firebaseEventBatch"), batch);
    EXPECT_EQ(journal::native::Of("ZQSDK", "rhPmtReo"),
              std::vector<std::string>(should, std::string("ZQSDK.rhPmtReo(Ljava/lang/String;)V ") +
                                                   (daily ? "\"continue_daily\"" : "\"continue\"")));

    EXPECT_EQ(ShownCount("UiManager::ShowLayer(ContinueUI)"), c.offered ? 1 : 0);
    EXPECT_EQ(RuntimeParam::GetInstance().NowContinueCount(), c.offered ? c.continues - 1 : c.continues);
    EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), c.offered ? 0 : 1);
    EXPECT_EQ(Calls("UiManager::HideLayer").size(), c.offered ? 0u : 1u);
    // The board waits as it is while the offer is open.
    if (c.offered) {
      EXPECT_EQ(board().items().size(), 8u);
    }
    world().StepSeconds(1.0);
    UiManager::GetInstance()->HideLayer("ContinueUI");
  }
}

TEST_F(GameOverTest, GreyOutCallsBackOnceAfterTheLastGreyAndTakesNoTouches) {
  for (GameType type : {GameType::Normal, GameType::DailyChallenge}) {
    SCOPED_TRACE(static_cast<int>(type));
    RuntimeParam::NowGameType = type;
    RuntimeParam::dailyTargetNumber = 12;
    ItemModel::GetInstance().ClearDailyFinished();
    board().DeleteAllItems();
    Place({{0, 1}, {1, 2}, {2, 3}, {6, 4}, {7, 5}, {12, 6}, {13, 7}, {18, 8}});
    journal::Clear();
    std::vector<Item*> blocks = board().items();
    GameStateControl::GetInstance()->GameStateOver();

    const std::string result =
        type == GameType::Normal ? "UiManager::ShowLayer(OverUI)" : "UiManager::ShowLayer(Show20UI, 12, false)";
    double lastGrey = -1, called = -1;
    bool touched = false, rowServed = false;
    for (int f = 0; f < 240 && called < 0; ++f) {
      // A touch and a row request during the grey-out change nothing.
      if (f == 2) {
        pointer().Press(CellScreen(0));
        touched = board().selectItem() != nullptr || At(0)->NowState() != ItemStateType::Idle;
        pointer().Release();
        board().CreateRowItems();
      } else {
        Step();
      }
      bool allGrey = true;
      for (Item* item : blocks) allGrey = allGrey && item->image()->material() != nullptr;
      if (allGrey && lastGrey < 0) lastGrey = engine::Time::time();
      if (ShownCount(result) > 0) called = engine::Time::time();
      if (f > 2 && called < 0) rowServed = rowServed || !board().HasRowRequest();
    }
    EXPECT_FALSE(touched);
    EXPECT_FALSE(rowServed);
    ASSERT_GE(lastGrey, 0);
    ASSERT_GE(called, 0);
    EXPECT_NEAR(called - lastGrey, 0.12, 1.5 / 60);
    EXPECT_TRUE(board().items().empty());
    EXPECT_FALSE(ItemController::IsRunAction);
    world().StepSeconds(1.0);
    EXPECT_EQ(ShownCount(result), 1);
    EXPECT_EQ(Journal("UiManager::ShowLayer"), 1);
    // A finished daily game is not saved again.
    EXPECT_EQ(ItemModel::GetInstance().DailyFinished(), type == GameType::DailyChallenge);
  }
}

TEST_F(GameOverTest, GreyOutOfAnEmptyBoardCallsBackAtOnce) {
  int calls = 0;
  board().GameOverEffect([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ItemController::IsRunAction);
}

// ----------------------------------------------------------------- continue

TEST_F(GameOverTest, GrantedVideoClearsTheLowerFourRowsAndDropsTheRestHalfASecondLater) {
  RuntimeParam::GetInstance().SetNowContinueCount(2);
  VideoReady(true);
  // Column 0 full; 18 (row 3) linked up to 24 (row 4); a pair 31-37 across rows 5 and 6.
  // 24 and 42 share a 5 so that no row is due once the drop has landed.
  Place({{0, 1}, {6, 2}, {12, 3}, {18, 4}, {24, 5}, {30, 6}, {36, 7}, {42, 5}, {31, 9}, {37, 10}, {5, 11}}, 10);
  ASSERT_TRUE(board().ConnectItem(18, 24));
  ASSERT_TRUE(board().ConnectItem(31, 37));
  board().RefreshAllNeighbors();
  RowDue();
  ASSERT_TRUE(UiManager::GetInstance()->IsLayerShow("ContinueUI"));
  UiManager::GetInstance()->ShowLayer("SoftPauseUI");
  journal::Clear();

  RuntimeParam::GetInstance().RewardState = 1;
  Step();
  EXPECT_EQ(RuntimeParam::GetInstance().RewardState, -1);
  EXPECT_FALSE(UiManager::GetInstance()->IsLayerShow("ContinueUI"));
  EXPECT_FALSE(UiManager::GetInstance()->IsLayerShow("SoftPauseUI"));
  // Rows 0..3 are gone at once; the block that hung from row 3 lost its link.
  ASSERT_EQ(board().items().size(), 6u);
  for (Item* item : board().items()) EXPECT_GE(item->mRow, 4);
  EXPECT_EQ(At(24)->NeighborCount(), 1);
  EXPECT_EQ(At(31)->NeighborCount(), 2);

  // Nothing moves and nothing takes a touch for 0.5 s.
  world().StepSeconds(0.3);
  pointer().Press(CellScreen(24));
  EXPECT_EQ(board().selectItem(), nullptr);
  pointer().Release();
  world().StepSeconds(0.1);
  EXPECT_EQ(At(24)->Number(), 5);
  EXPECT_TRUE(ItemController::IsRunAction);

  world().StepSeconds(0.1);
  EXPECT_FALSE(ItemController::IsRunAction);
  for (int f = 0; f < 300 && !board().IsItemAllIdle(); ++f) Step();
  ASSERT_TRUE(board().IsItemAllIdle());
  struct Expect {
    int cell, number;
  };
  for (const Expect& e : {Expect{0, 5}, Expect{6, 6}, Expect{12, 7}, Expect{18, 5}, Expect{1, 9}, Expect{7, 10}}) {
    ASSERT_NE(At(e.cell), nullptr) << e.cell;
    EXPECT_EQ(At(e.cell)->Number(), e.number) << e.cell;
  }
  EXPECT_TRUE(At(1)->InGroup(At(7)));
  EXPECT_EQ(RuntimeParam::GetInstance().NowContinueCount(), 1);
}

TEST_F(GameOverTest, RefusedVideoEndsTheGame) {
  RuntimeParam::GetInstance().SetNowContinueCount(2);
  VideoReady(true);
  FullColumn();
  RowDue();
  ASSERT_TRUE(UiManager::GetInstance()->IsLayerShow("ContinueUI"));
  journal::Clear();
  RuntimeParam::GetInstance().RewardState = 0;
  Step();
  EXPECT_EQ(RuntimeParam::GetInstance().RewardState, -1);
  EXPECT_FALSE(UiManager::GetInstance()->IsLayerShow("ContinueUI"));
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), 1);
  world().StepSeconds(0.5);
  EXPECT_EQ(ShownCount("UiManager::ShowLayer(OverUI)"), 1);
  EXPECT_TRUE(board().items().empty());
}

TEST_F(GameOverTest, TheThirdGameOverEndsTheGameWithoutAnOffer) {
  RuntimeParam::GetInstance().SetNowContinueCount(AdControl::CanContinueCount);
  VideoReady(true);
  for (int gameOver = 1; gameOver <= 3; ++gameOver) {
    SCOPED_TRACE(gameOver);
    board().DeleteAllItems();
    FullColumn();
    journal::Clear();
    RowDue();
    const bool offered = gameOver < 3;
    EXPECT_EQ(UiManager::GetInstance()->IsLayerShow("ContinueUI"), offered);
    // The game over's report, and the offer's own when it opens.
    EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_video_should"), offered ? 2 : 0);
    EXPECT_EQ(RuntimeParam::GetInstance().NowContinueCount(), 2 - std::min(gameOver, 2));
    if (!offered) break;
    RuntimeParam::GetInstance().RewardState = 1;
    world().StepSeconds(1.5);
  }
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), 1);
}

// ------------------------------------------------------------------ restore

class Restore : public GameOverTest {
 public:
  // The saved game as the model reads it after a restart.
  void SaveAndRestart(const std::string& line) {
    std::filesystem::create_directories(engine::Folders::PersistentDataPath());
    std::ofstream(engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName, std::ios::binary) << line;
    ItemModel::ForgetInstance();
    ItemModel::GetInstance().items(&board());
  }
  // The game flow's resume, then the board's entrance.
  void Resume() {
    GameStateControl::GetInstance()->GameStateLastgame();
    world().StepSeconds(2.0);
  }
};

TEST_F(Restore, SavedLineComesBackWithLinksScoreTypeAndDailyFields) {
  // A daily game, score 340: a 5 linked to a 6, a 7 above the 5; then entries
  // the restore skips (a number that is no number, a second entry for cell 0, a
  // link leaving the board).
  SaveAndRestart("0_5|1_6|6_7|2_x|0_9,0_1|1_48|6_6,340,1,12,3,4,2,2024,5,17");
  Resume();
  EXPECT_EQ(RuntimeParam::NowGameType, GameType::DailyChallenge);
  EXPECT_EQ(RuntimeParam::GetInstance().NowScore, 340);
  EXPECT_EQ(RuntimeParam::dailyTargetNumber, 12);
  EXPECT_EQ(RuntimeParam::dailyTargetCount, 3);
  EXPECT_EQ(RuntimeParam::dailyTargetIndex, 4);
  EXPECT_EQ(RuntimeParam::dailyNowCount, 2);
  EXPECT_EQ(RuntimeParam::selectDay, 17);
  ASSERT_EQ(board().items().size(), 3u);
  EXPECT_EQ(At(0)->Number(), 5);
  EXPECT_EQ(At(1)->Number(), 6);
  EXPECT_EQ(At(6)->Number(), 7);
  EXPECT_TRUE(At(0)->InGroup(At(1)));
  EXPECT_EQ(At(6)->NeighborCount(), 1);
  // The highest number comes from the board again.
  EXPECT_EQ(RuntimeParam::GetInstance().NowNumber(), 7);
  EXPECT_EQ(journal::native::Count("addDayStartLevel"), 1);
  EXPECT_EQ(journal::native::Count("ZQSDK", "iRVG"), 1) << "the rewarded group, once per run";
}

TEST_F(Restore, AGroupSavedInMidFallLandsAfterTheRestore) {
  // A 5 linked to a 6 in row 2 with nothing below them (saved while falling),
  // and a lone 8 in row 4 above an empty column; a pair of 3s keeps rows away.
  SaveAndRestart("12_5|13_6|27_8|4_3|5_3,12_13,0,0,0,0,0,0,2024,5,17");
  Resume();
  world().StepSeconds(3.0);
  ASSERT_TRUE(At(0) && At(1) && At(3));
  EXPECT_EQ(At(0)->Number(), 5);
  EXPECT_EQ(At(1)->Number(), 6);
  EXPECT_TRUE(At(0)->InGroup(At(1)));
  EXPECT_EQ(At(3)->Number(), 8);
  EXPECT_EQ(At(12), nullptr);
  EXPECT_EQ(At(27), nullptr);
}

TEST_F(Restore, SavedGroupsAreJudgedAtTheLimitOfFifteen) {
  // Cells 1-0-2 in a row and 6 above 0, saved in an order that links the
  // row first and then 0 up to 6.
  struct Case {
    GameType type;
    size_t largest;
  };
  for (const Case& c : {Case{GameType::DailyChallenge, 3}, Case{GameType::Normal, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    SaveAndRestart("1_3|0_4|2_5|6_6,1_0|1_2|0_6,0," + std::to_string(static_cast<int>(c.type)) + ",12,3,4,0,2024,5,17");
    Resume();
    size_t largest = 0;
    for (Item* item : board().items()) largest = std::max(largest, item->Neighbors().size());
    EXPECT_EQ(largest, c.largest);
  }
}

// Two 14s side by side, restored and merged by a drag into a 15: how many 15
// screens open.
int FifteenScreensAfterMerging(Restore& t, const std::string& line) {
  t.SaveAndRestart(line);
  t.Resume();
  journal::Clear();
  t.pointer().Drag(Restore::CellScreen(1), Restore::CellScreen(0), 8);
  t.world().StepSeconds(2.0);
  const auto& items = t.board().items();
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const Item* i) { return i->Number() == 15; }));
  return t.ShownCount("UiManager::ShowLayer(Show20UI, 15, true)");
}

TEST_F(Restore, AFifteenMadeOnARestoredBoardOpensTheFifteenScreen) {
  EXPECT_EQ(FifteenScreensAfterMerging(*this, "0_14|1_14|5_3,,0,0,0,0,0,0,2024,5,17"), 1);
}

TEST_F(Restore, ARestoredFifteenOpensNoFifteenScreen) {
  EXPECT_EQ(FifteenScreensAfterMerging(*this, "0_14|1_14|5_15,,0,0,0,0,0,0,2024,5,17"), 0);
}

}  // namespace
}  // namespace game_over_test
