// The game as a player meets it: the bar's timer raises rows while the bot
// plays, the bot answers the built screens by tapping them, and a second
// launch on the same data folder asks the resume question, which a mouse
// click through the window's event path answers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/RunLoop.h"
#include "engine/ui/Screen.h"
#include "game/AutoPlayer.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/ItemModel.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/GameUI.h"
#include "screens/UiManager.h"
#include "tests/game/StartupFixture.h"
#include "tests/support/Journal.h"

namespace screens_test {
namespace {

class Launch : public startup_fixture::StartupTest {
 protected:
  // A board saved by an earlier run: 5, 6, 7 along the bottom and a score of 120.
  static void SavedBoard() {
    std::vector<SavedBlock> blocks{{0, 5, {}}, {1, 6, {}}, {2, 7, {}}};
    std::ofstream(engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName)
        << ItemModel::SaveLine(blocks, 120, GameType::Normal, SavedDaily{});
  }
  void Start() {
    RuntimeParam::GetInstance().SetTutorialOff(true);
    RuntimeParam::ForgetInstance();
    ASSERT_TRUE(LoadScene());
    Run(20, [] { return GameStateControl::itemController != nullptr; });
    ASSERT_TRUE(GameStateControl::itemController);
  }
  static UiManager& Ui() { return *UiManager::GetInstance(); }
  // The centre of a part of a shown screen, once it has grown in.
  static bool ReadyPart(const char* screen, const char* path, engine::Vec2& at) {
    const IUiBase* s = Ui().IsLayerShow(screen) ? Ui().Find(screen) : nullptr;
    engine::Object* part = s && s->root() ? s->root()->Find(path) : nullptr;
    if (!part || !s->canClick() || part->transform().localScale().x < 0.999f) return false;
    at = engine::Camera::WorldToScreen(part->transform().position().xy());
    return true;
  }
};

TEST_F(Launch, RowsRiseByTheTimerWhileTheBotPlays) {
  Start();
  AutoPlayer::Create(7);
  int timerRows = 0;
  float last = 0;
  const int frames = static_cast<int>(40 * 60);
  for (int f = 0; f < frames; ++f) {
    Step();
    const GameUI* bar = Ui().GetLayer<GameUI>();
    if (!bar) continue;
    // The timer ran out and the bar started a new count for the row it raised.
    if (last <= 0.1f && bar->timer() >= RuntimeParam::GetInstance().MaxProgressTime - 0.02f) ++timerRows;
    last = bar->timer();
  }
  EXPECT_GE(timerRows, 1);
  EXPECT_GT(RuntimeParam::GetInstance().NowScore, 0);
}

TEST_F(Launch, TheBotAnswersTheResumeQuestionAndThePauseMenuWithTaps) {
  SavedBoard();
  Start();
  ASSERT_TRUE(Ui().IsLayerShow("NewGameUI"));
  AutoPlayer* bot = AutoPlayer::Create(3);
  Run(3, [] { return !Ui().IsLayerShow("NewGameUI"); });
  EXPECT_FALSE(Ui().IsLayerShow("NewGameUI"));
  EXPECT_EQ(journal::native::Count("ZQSDK", "rhPmtIl"), 1) << "answered through its own button";
  ASSERT_NE(GameStateControl::itemController->GetItemByPosIndex(2), nullptr);
  EXPECT_EQ(GameStateControl::itemController->GetItemByPosIndex(2)->Number(), 7) << "the saved board goes on";

  bot->RequestPause();
  Run(5, [] { return journal::screens::Count("UiManager::ShowLayer(PauseUI)") > 0; });
  ASSERT_EQ(journal::screens::Count("UiManager::ShowLayer(PauseUI)"), 1) << "through the bar's pause button";
  Run(3, [] { return !Ui().IsLayerShow("PauseUI"); });
  EXPECT_FALSE(Ui().IsLayerShow("PauseUI"));
  EXPECT_TRUE(Ui().IsShow<GameUI>());
}

TEST_F(Launch, TheBotTapsThroughTheStartNoticesTheConsentScreenAndTheQuitQuestion) {
  // Offline, the low-memory notice asked for, and a consent answer that asks for the dialog.
  journal::native::Script([](native_sim::Script& s) {
    s.networkConnected = 0;
    s.anrDialog = 1;
    s.consentAnswer = "1#https://p.example#https://v.example";
  });
  Start();
  AutoPlayer::Create(5);
  bool welcomed = false;
  Run(20, [&] {
    welcomed = welcomed || Ui().IsLayerShow("WelcomeUI");
    return welcomed && journal::native::Count("ZQSDK", "sGRRlt") > 0;
  });
  EXPECT_TRUE(welcomed);
  for (const char* notice : {"InternetOffUI", "MemoryInfoUI"})
    EXPECT_EQ(journal::screens::Count(std::string("UiManager::ShowLayer(") + notice + ")"), 1) << notice;
  EXPECT_FALSE(Ui().IsLayerShow("InternetOffUI"));
  EXPECT_FALSE(Ui().IsLayerShow("MemoryInfoUI"));
  EXPECT_FALSE(Ui().IsLayerShow("WelcomeUI"));
  EXPECT_EQ(journal::native::Count("ZQSDK", "ZQGTSe"), 0) << "the offline notice was closed, not sent to the settings";
  EXPECT_EQ(journal::native::Count("ZQSDK", "sGRRlt"), 1) << "consent given through the accept button";

  engine::Input::FeedBackKey();
  Run(3, [] { return journal::screens::Count("UiManager::ShowLayer(QuitUI)") > 0 && !Ui().IsLayerShow("QuitUI"); });
  EXPECT_EQ(journal::screens::Count("UiManager::ShowLayer(QuitUI)"), 1);
  EXPECT_FALSE(Ui().IsLayerShow("QuitUI"));
  EXPECT_FALSE(engine::Application::quitRequested()) << "the bot plays on";
}

class SecondLaunch : public Launch, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondLaunch, AMouseClickInTheWindowAnswersTheResumeQuestion) {
  const bool keep = GetParam();
  SavedBoard();
  engine::Screen::SetSize(540, 960);
  Start();
  ASSERT_TRUE(Ui().IsLayerShow("NewGameUI"));
  // The window's own loop from here on: SDL's mouse events reach the game
  // through the event pump.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::RunOptions options;
  options.width = 540;
  options.height = 960;
  int frames = 0, pressedAt = -1;
  options.quitRequested = [&] {
    ++frames;
    engine::Vec2 at;
    if (pressedAt < 0 && ReadyPart("NewGameUI", keep ? "ContinueBtn" : "NewGameBtn", at)) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_PRESSED;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(at.y);
      SDL_PushEvent(&e);
      pressedAt = frames;
    } else if (pressedAt > 0 && frames == pressedAt + 1) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_RELEASED;
      e.button.x = static_cast<int>(engine::Input::pointerPosition().x);
      e.button.y = static_cast<int>(engine::Input::pointerPosition().y);
      SDL_PushEvent(&e);
    }
    return (pressedAt > 0 && !Ui().IsLayerShow("NewGameUI")) || frames > 240;
  };
  const engine::RunResult r = engine::RunWindowLoop(options);
  ASSERT_TRUE(r.ok);
  EXPECT_GT(pressedAt, 0) << "the buttons grew in";
  EXPECT_FALSE(Ui().IsLayerShow("NewGameUI"));
  const Item* third = GameStateControl::itemController->GetItemByPosIndex(2);
  if (keep) {
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Number(), 7);
    EXPECT_EQ(RuntimeParam::GetInstance().NowScore, 120);
  } else {
    EXPECT_EQ(RuntimeParam::GetInstance().NowScore, 0) << "a new game";
    EXPECT_EQ(journal::native::Count("vibrate"), 2) << "the restore and the new game each vibrate";
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SecondLaunch, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Continue" : "NewGame"; });

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// On the calendar the bot picks a day, starts one of its open tasks by
// tapping through the pointer, and once the daily result has brought it back
// to the calendar it closes the calendar.
TEST_F(Launch, TheBotPlaysADailyTaskFromTheCalendarAndLeavesAfterTheResult) {
  Start();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetDailyIsSecondPushChangeUI(true);
  AutoPlayer::Create(11);
  ASSERT_TRUE(Ui().ShowLayer("DailyChallengeUI"));
  bool listShown = false;
  for (int f = 0; f < 20 * 60 && RuntimeParam::NowGameType != GameType::DailyChallenge; ++f) {
    Step();
    listShown = listShown || Ui().IsLayerShow("DailyPlayUI");
  }
  EXPECT_TRUE(listShown);
  ASSERT_EQ(RuntimeParam::NowGameType, GameType::DailyChallenge);
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeUI"));
  EXPECT_EQ(rp.DailyStartCount(), 1);
  EXPECT_GE(RuntimeParam::dailyTargetIndex, 1);

  // The daily result (shown here as the board shows it when the target is
  // met): its close leads back to the day's list over the calendar.
  Ui().ShowLayer("Show20UI", {std::to_string(RuntimeParam::dailyTargetNumber), "false"});
  bool calendarBack = false, listBack = false;
  for (int f = 0; f < 20 * 60; ++f) {
    Step();
    calendarBack = calendarBack || Ui().IsLayerShow("DailyChallengeUI");
    listBack = listBack || Ui().IsLayerShow("DailyPlayUI");
    if (calendarBack && !Ui().IsLayerShow("DailyChallengeUI")) break;
  }
  EXPECT_TRUE(calendarBack);
  EXPECT_TRUE(listBack);
  EXPECT_FALSE(Ui().IsLayerShow("Show20UI"));
  EXPECT_FALSE(Ui().IsLayerShow("DailyPlayUI"));
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeUI"));
  EXPECT_EQ(rp.DailyStartCount(), 1);  // no second daily game
  RuntimeParam::NowGameType = GameType::Normal;
}

}  // namespace
}  // namespace screens_test
