// The game-flow operations on a created game.
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/Layer/GameUI.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/OverUI.h"
#include "screens/Layer/Show20UI.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/UiManager.h"
#include "tests/support/Journal.h"
#include "engine/ui/Text.h"
#include "tests/game/StartupFixture.h"

using namespace startup_fixture;

namespace {

// Starts each test on a loaded scene whose board controller exists, with the tutorial off and an
// empty journal.
class GameFlow : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    RuntimeParam::GetInstance().SetTutorialOff(true);
    ASSERT_TRUE(LoadScene());
    // The controller may appear some time after the load, so this runs until it is there, with 20
    // as the limit; the assert below stops the test if the limit ran out.
    Run(20, [] { return GameStateControl::itemController != nullptr; });
    ASSERT_TRUE(GameStateControl::itemController);
    Run(2);
    // Drops whatever startup recorded, so that the exact counts in the tests cover only their own
    // calls.
    journal::Clear();
  }
  static GameStateControl& Flow() { return *GameStateControl::GetInstance(); }
  static UiManager& Ui() { return *UiManager::GetInstance(); }
  // The journal entries whose names start with the prefix, as text.
  static std::vector<std::string> With(const std::string& prefix) {
    return journal::calls::WithPrefix(prefix);
  }
};

TEST_F(GameFlow, ReplayStartsANewGameAtTheChosenDifficulty) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Leftovers of an earlier game: 77 and 3 must both fall to 0, while difficulty 2 is kept and
  // shows as a NowNumber of 15.
  rp.NowScore = 77;
  rp.NowDifficult = 2;
  RuntimeParam::dailyNowCount = 3;
  Flow().GameStateReplay();
  EXPECT_EQ(rp.NowScore, 0);
  EXPECT_EQ(rp.NowNumber(), 15);
  EXPECT_EQ(RuntimeParam::dailyNowCount, 0);
  EXPECT_EQ(journal::native::Count("vibrate"), 1);
  ASSERT_TRUE(Ui().IsShow<GameUI>());
  const GameUI* bar = Ui().GetLayer<GameUI>();
  EXPECT_FLOAT_EQ(bar->timer(), rp.MaxProgressTime);
  EXPECT_EQ(bar->root()->Find("Rect")->transform().localPosition().y, GameUI::kOutOfScreenY) << "the bar waits above";
  EXPECT_EQ(bar->root()->Find("Rect/Score/Text")->GetComponent<engine::Text>()->text(), "0");
  EXPECT_FALSE(GameStateControl::itemController->items().empty());
  Run(5);
  EXPECT_EQ(journal::calls::Count("UiManager::GameUIMoveToShow"), 1) << "the bar slides in after the board's entrance";
}

TEST_F(GameFlow, GoingHomeClearsTheBoardAndSwapsTheScreens) {
  // Fills the board and shows the game bar first, so that the checks below see a real change.
  Flow().GameStateReplay();
  Flow().GameStateGohome();
  EXPECT_TRUE(GameStateControl::itemController->items().empty());
  EXPECT_FALSE(Ui().IsShow<GameUI>());
  EXPECT_TRUE(Ui().IsShow<HomeUI>());
}

TEST_F(GameFlow, TheTutorialReplayKeepsTheStoredFlagAndItsEndSetsItForGood) {
  // The flag in memory and the stored one part here: the first turns false, the second stays 1.
  Flow().GameStateTutorialStart();
  EXPECT_FALSE(RuntimeParam::GetInstance().TutorialOff());
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyTutorial, 0), 1) << "a restart now skips the tutorial";
  // This only starts the bar's presentation. The flag is still false right after the call and
  // turns true during the run of 1.5.
  Ui().ProgressShowByTutorial();
  EXPECT_FALSE(RuntimeParam::GetInstance().TutorialOff()) << "the tutorial ends with the bar's presentation";
  Run(1.5);
  EXPECT_TRUE(RuntimeParam::GetInstance().TutorialOff());
  EXPECT_EQ(journal::calls::Count("UiManager::ChangeGameUIPauseBtnState"), 1);
  EXPECT_EQ(journal::events::Sent("SendTGAUserPropertiesOnce", "tour_complete"),
            (std::vector<std::vector<std::string>>{{"tour_complete", "1"}}));
}

// The screen is the full text of the show call, arguments included, so the 12 in the daily case
// must equal the dailyTargetNumber the test sets.
struct OverCase {
  GameType type;
  const char* screen;
};

class GameOver : public GameFlow, public ::testing::WithParamInterface<OverCase> {};

TEST_P(GameOver, GreysOutClearsAndShowsTheResultScreen) {
  // Set before the game starts and ends, as the type decides which result screen opens.
  RuntimeParam::NowGameType = GetParam().type;
  RuntimeParam::dailyTargetNumber = 12;
  Flow().GameStateReplay();
  Run(5);
  // Opened only so that the game over has a pause screen to close.
  Ui().ShowLayer<SoftPauseUI>();
  // Cleared after the preparation, so the one zvb_daygametime event counted below comes from the
  // game over itself.
  journal::Clear();
  Flow().GameStateOver();
  EXPECT_FALSE(Ui().IsShow<SoftPauseUI>());
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), 1);
  EXPECT_FALSE(Shown(GetParam().screen)) << "the result waits for the grey-out";
  Run(5);
  EXPECT_TRUE(Shown(GetParam().screen));
  // The other type's screen must stay away: a normal game never shows the 12, and a daily one
  // never shows OverUI.
  EXPECT_FALSE(Shown(GetParam().type == GameType::Normal ? "UiManager::ShowLayer(Show20UI, 12, false)"
                                                         : "UiManager::ShowLayer(OverUI)"));
  EXPECT_TRUE(GameStateControl::itemController->items().empty());
}

INSTANTIATE_TEST_SUITE_P(Types, GameOver,
                         ::testing::Values(OverCase{GameType::Normal, "UiManager::ShowLayer(OverUI)"},
                                           OverCase{GameType::DailyChallenge,
                                                    "UiManager::ShowLayer(Show20UI, 12, false)"}));

TEST_F(GameFlow, ReviveOpensTheContinueOffer) {
  // Needs no replay or game over before it: the call alone opens the offer.
  Flow().GameStateRevive();
  EXPECT_TRUE(Shown("UiManager::ShowLayer(ContinueUI)"));
}

}  // namespace
