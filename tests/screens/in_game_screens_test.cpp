// The in-game screens on the packed templates: the bar's row timer, play time
// and score count-up, its sizes on tall and normal screens, the continue
// offer's count-down, button and hearts, the pause menu and the resume
// question answered through the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/UserData.h"
#include "screens/Layer/ADBreak.h"
#include "screens/Layer/ContinueUI.h"
#include "screens/Layer/GameUI.h"
#include "screens/Layer/GameUIPaths.h"
#include "screens/Layer/NewGameUI.h"
#include "screens/Layer/PauseUI.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/ScreenTable.h"
#include "services/AdControl.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Journal.h"

namespace screens_test {
namespace {

// The bar of a running game, in place, with a resting board that keeps a pair.
class Bar : public ScreenTest {
 protected:
  // Leaves the bar in place, since SetGameUIPos(false) brings it in and true takes it away. The
  // extra frame means every test starts with a row timer that is already running.
  void SetUp() override {
    ScreenTest::SetUp();
    RestingBoard();
    bar_ = Ui().ShowLayer<GameUI>();
    ASSERT_TRUE(bar_);
    bar_->SetGameUIPos(false);
    Step();
  }
  GameUI& bar() { return *bar_; }
  engine::Text* Label(std::string_view path) {
    return bar_->root()->Find(path)->GetComponent<engine::Text>();
  }
  float Fill() { return bar_->root()->Find(GameUIPaths::kProgressFill)->GetComponent<engine::Image>()->fillAmount(); }
  // Gives the start arguments for pausing kinds opened by name. Show20UI cannot open without a
  // number and a flag; a new pausing kind that needs arguments must be added here or the row timer
  // test stops at its show.
  static std::vector<std::string> Args(const std::string& kind) {
    if (kind == "Show20UI") return {"15", "true"};
    return {};
  }

 private:
  GameUI* bar_ = nullptr;
};

TEST_F(Bar, TheRowTimerRunsOnlyWhilePlayIsOn) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  const float before = bar().timer();
  Step(30);
  // Thirty frames take half a second, so one frame of the fixture is 1/60 s and the timer counts
  // real seconds downwards.
  EXPECT_NEAR(bar().timer(), before - 0.5f, 1e-4f);
  EXPECT_NEAR(Fill(), bar().timer() / rp.MaxProgressTime, 1e-4f);

  // One way to halt the row timer, with the action that starts the halt and the one that ends it.
  // Screens, the tutorial and the moved bar all go through the same checks this way.
  struct Stop {
    std::string name;
    std::function<void()> on, off;
  };
  std::vector<Stop> stops;
  for (const ScreenKind& kind : ScreenTable::All())
    if (kind.pausing) {
      const std::string name(kind.name);
      // The name is captured by value because the loop's string is gone by the time the actions
      // run. A failed ASSERT_TRUE leaves only the lambda, so the checks after it still run.
      stops.push_back({name, [name] { ASSERT_TRUE(Ui().ShowLayer(name, Args(name))); }, [name] { Ui().HideLayer(name); }});
    }
  stops.push_back({"tutorial", [&] { rp.SetTutorialOff(false); }, [&] { rp.SetTutorialOff(true); }});
  stops.push_back({"bars away", [&] { bar().SetGameUIPos(true); }, [&] { bar().SetGameUIPos(false); }});
  // Guards against a loop that passes because it had little to do: the two stops added by hand
  // leave at least twelve that must come from the table.
  ASSERT_GE(stops.size(), 14u);
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    stop.on();
    const float timer = bar().timer();
    const float played = rp.EveryGameTime();
    // Sets the goal three points above the number on display. At one point a frame the display
    // needs 3 of the 30 frames below, which shows that the count-up does not depend on the row
    // timer.
    rp.NowScore = bar().scoreNumber() + 3;  // the display still climbs
    Step(30);
    // Compared exactly, not nearly: a halted timer must not lose even a single frame.
    EXPECT_EQ(bar().timer(), timer);
    // These two halt the row timer without being pausing screens, so nothing is claimed about play
    // time for them.
    if (stop.name != "tutorial" && stop.name != "bars away") {
      EXPECT_EQ(rp.EveryGameTime(), played) << "no play time under a pausing screen";
    }
    EXPECT_EQ(bar().scoreNumber(), rp.NowScore);
    stop.off();
    Step();
    EXPECT_LT(bar().timer(), timer) << "runs again";
  }
}

TEST_F(Bar, ADueRowWaitsForTheBoardAndResetsTheTimer) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Leaves half a second on the timer. The board is then kept busy for a full second, so the timer
  // runs out about halfway through and has to wait.
  StepSeconds(rp.MaxProgressTime - 0.5);
  ItemController::IsRunAction = true;  // the board is busy
  StepSeconds(1);
  EXPECT_LT(bar().timer(), 0.1f);
  // The timer must hold the due row back itself; a request lodged while the board is busy would
  // already count as a failure.
  EXPECT_FALSE(Board().HasRowRequest());
  const int blocks = static_cast<int>(Board().items().size());
  ItemController::IsRunAction = false;
  Step();
  // One frame after the board is free the timer is back at its full length, with nothing yet taken
  // off for that frame.
  EXPECT_FLOAT_EQ(bar().timer(), rp.MaxProgressTime);
  // The row does not rise in the frame of the reset, so this waits for the block count to change,
  // for at most 300 frames or five seconds.
  for (int i = 0; i < 300 && Board().items().size() == static_cast<size_t>(blocks); ++i) Step();
  EXPECT_EQ(Board().items().size(), static_cast<size_t>(blocks + UserData::MaxCol)) << "a row rose by the timer";
  // A merge that shortens the row time mid-count leaves the bar full, not past it.
  RuntimeParam::GetInstance().MaxProgressTime = 2;
  // The timer still holds a count begun under the old, longer limit. Divided by the new limit of 2
  // it could give a fill above one.
  Step();
  EXPECT_LE(Fill(), 1.0f);
}

TEST_F(Bar, ScoreFontSizesAndTheBestScoreOnlyRises) {
  struct Case {
    int score, fontSize;
  };
  // The size steps down with the digits: up to four use 62, five use 52 and six use 46, tested on
  // both sides of each edge. The scores must rise through the list, because the best score label
  // would not follow a lower one.
  for (const Case& c : {Case{0, 62}, Case{9999, 62}, Case{10000, 52}, Case{99999, 52}, Case{100000, 46}}) {
    SCOPED_TRACE(c.score);
    bar().SetScore(c.score);
    EXPECT_EQ(Label("Rect/Score/Text")->fontSize(), c.fontSize);
    bar().SetBestScore(c.score);
    EXPECT_EQ(Label("Rect/BestScore/Text")->fontSize(), c.fontSize);
    EXPECT_EQ(Label("Rect/BestScore/Text")->text(), std::to_string(c.score));
  }
  // A score below the best is ignored: after 100000, the 5 changes neither the value in memory nor
  // the stored one.
  bar().SetBestScore(5);
  EXPECT_EQ(RuntimeParam::GetInstance().BestScore(), 100000);
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyBestScore, 0), 100000) << "stored";
  // The display climbs one a frame; a zero shows at once.
  bar().SetScore(0);
  Step();
  EXPECT_EQ(Label("Rect/Score/Text")->text(), "0");
  RuntimeParam::GetInstance().NowScore = 3;
  // Starting from 0 with a goal of 3, two frames bring the display to 2, so it has not jumped to
  // the goal.
  Step(2);
  EXPECT_EQ(Label("Rect/Score/Text")->text(), "2");
}

TEST_F(Bar, ADailyGameShowsItsTargetInPlaceOfTheScores) {
  // The daily pass comes first, so the normal pass also proves that the switch goes back. The
  // daily numbers are set in both passes, and the normal bar must still show 20 and X0 instead of
  // 12 and X1.
  for (GameType type : {GameType::DailyChallenge, GameType::Normal}) {
    const bool daily = type == GameType::DailyChallenge;
    SCOPED_TRACE(daily ? "daily" : "normal");
    RuntimeParam::NowGameType = type;
    RuntimeParam::dailyTargetNumber = 12;
    RuntimeParam::dailyTargetCount = 3;
    RuntimeParam::dailyNowCount = 1;
    bar().RefreshChallengeTaskUI();
    bar().SetScore(0);
    EXPECT_EQ(bar().root()->Find("Rect/Score")->activeSelf(), !daily);
    EXPECT_EQ(bar().root()->Find("Rect/BestScore")->activeSelf(), !daily);
    EXPECT_EQ(bar().root()->Find("Rect/DailyTarget")->activeSelf(), daily);
    EXPECT_EQ(Label("Rect/Item/ItemImg/Text")->text(), daily ? "12" : "20");
    EXPECT_EQ(Label("Rect/Item/ItemCount")->text(), daily ? "X1" : "X0");
    if (daily) {
      // The target label shows how many are wanted (3), while the item label above shows how many
      // are made so far (1).
      EXPECT_EQ(Label("Rect/DailyTarget/ItemCount")->text(), "X3");
      EXPECT_EQ(Label("Rect/DailyTarget/txt")->text(), "Target:");
    }
  }
}

TEST_F(Bar, TheCounterIconIsWhereTheBoardsTwentiesFly) {
  const engine::Vec3 icon = bar().root()->Find("Rect/Item/ItemImg")->transform().position();
  EXPECT_EQ(Ui().GetGameUIItemPos(), icon);
  EXPECT_GT(icon.y, 0);
  Ui().HideLayer<GameUI>();
  EXPECT_EQ(Ui().GetGameUIItemPos(), engine::Vec3{}) << "no bar, the zero vector";
}

TEST(ScreenShapes, ScreensAtLeastTwiceAsTallAsWideTakeTheNarrowBar) {
  struct Case {
    int w, h;
    const char* templateName;
  };
  // The narrow template needs a height of at least twice the width. For 1080 the limit is 2160,
  // which is still narrow, while 2159 is one pixel short and takes GameUIBig.
  for (const Case& c : {Case{1080, 2160, "GameUI"}, Case{1080, 1920, "GameUIBig"}, Case{1080, 2400, "GameUI"},
                        Case{540, 960, "GameUIBig"}, Case{1080, 2159, "GameUIBig"}}) {
    EXPECT_EQ(GameUI::TemplateFor(c.w, c.h), c.templateName) << c.w << "x" << c.h;
  }
}

class Shapes : public ScreenTest {
 protected:
  // Left empty because the test builds a fresh world for each shape and tears it down itself. The
  // framework calls TearDown once more after the body, so TearDown has to bear a second call.
  void SetUp() override {}
};

TEST_F(Shapes, TheBarRestsByTheScreensShapeAndThePauseMenuShrinksItsLinksOnTallOnes) {
  struct Case {
    int w, h;
    float restY, linkScale;
  };
  for (const Case& c : {Case{1080, 2160, 0, 0.85f}, Case{1080, 1920, 50, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SetUpWith("en_US", true);
    // Set before either screen is shown, so that both are laid out for the shape of this case.
    engine::Screen::SetSize(c.w, c.h);
    GameUI* bar = Ui().ShowLayer<GameUI>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->restPosition().y, c.restY);
    PauseUI* pause = Ui().ShowLayer<PauseUI>();
    ASSERT_TRUE(pause);
    EXPECT_FLOAT_EQ(pause->root()->Find("PrivacyBtn")->transform().localScale().x, c.linkScale);
    EXPECT_FLOAT_EQ(pause->root()->Find("TermsBtn")->transform().localScale().x, c.linkScale);
    TearDown();
  }
}

// ---------------------------------------------------------------- continue

class Continue : public ScreenTest {
 protected:
  // The count is set before the show because the offer draws its hearts from it.
  ContinueUI* Open(int continuesLeft) {
    RuntimeParam::GetInstance().SetNowContinueCount(continuesLeft);
    return Ui().ShowLayer<ContinueUI>();
  }
};

TEST_F(Continue, LeftAloneItEndsTheGameAfterTenSeconds) {
  ContinueUI* offer = Open(1);
  ASSERT_TRUE(offer);
  // Stops 0.2 s before the end; the 0.3 s further down then passes it by 0.1 s. The report must be
  // absent before the end and present once after it.
  StepSeconds(UserData::ContinueCountDown - 0.2);
  EXPECT_TRUE(Ui().IsLayerShow("ContinueUI"));
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), 0);
  StepSeconds(0.3);
  EXPECT_FALSE(Ui().IsLayerShow("ContinueUI"));
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), 1) << "the game-over report";
}

TEST_F(Continue, TheContinueButtonStopsTheCountDownAndHandsOverToTheVideo) {
  journal::native::Script([](native_sim::Script& s) { s.rewardReadyDefault = 1; });
  ContinueUI* offer = Open(1);
  ASSERT_TRUE(offer);
  StepSeconds(0.5);
  EXPECT_EQ(offer->root()->Find("Close")->transform().localScale().x, 0) << "the close button waits 2.4 s";
  // Now 1.5 s into the offer, so the continue button can be tapped while the close button is still
  // waiting.
  StepSeconds(1);  // the continue button has grown
  TapPart(*offer, "Continue");
  EXPECT_EQ(journal::native::Count("ZQSDK", "trPmtReo"), 1);
  const float left = offer->countDown();
  // Reading the count-down twice, half a second apart, tells a stopped count from a slow one.
  StepSeconds(0.5);
  EXPECT_EQ(offer->countDown(), left) << "stopped for good";
  TapPart(*offer, "Continue");
  EXPECT_EQ(journal::native::Count("ZQSDK", "trPmtReo"), 1) << "the gate is closed";
  // The hand-over is not immediate: the offer is looked for again only 1.1 s after the first tap,
  // when SoftPauseUI must have taken its place.
  StepSeconds(0.6);
  EXPECT_FALSE(Ui().IsLayerShow("ContinueUI"));
  EXPECT_TRUE(Ui().IsLayerShow("SoftPauseUI"));
  EXPECT_EQ(journal::native::Count("ZQSDK", "shRVG"), 1);
  // Leaving through the video must not count as the end of the game, unlike a count-down that runs
  // out.
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_daygametime"), 0);
}

TEST_F(Continue, TheHeartsShowTheContinuesLeft) {
  struct Case {
    int canContinue, left;
    bool heart1, heart1Full;
  };
  // The allowance per game decides whether Heart1 is there, and the continues left decide whether
  // it is filled. With 2 allowed and 0 left its frame stays but its Image is off; with 1 allowed
  // it is hidden altogether.
  for (const Case& c : {Case{2, 1, true, true}, Case{2, 0, true, false}, Case{1, 0, false, false}}) {
    SCOPED_TRACE(std::to_string(c.canContinue) + " per game, " + std::to_string(c.left) + " left");
    AdControl::CanContinueCount = c.canContinue;
    ContinueUI* offer = Open(c.left);
    ASSERT_TRUE(offer);
    engine::Object* heart1 = offer->root()->Find("Heart1");
    EXPECT_EQ(heart1->activeSelf(), c.heart1);
    EXPECT_EQ(heart1->Find("Image")->activeSelf(), c.heart1Full);
    EXPECT_TRUE(offer->root()->Find("Heart2")->activeSelf());
    // Without this the next case would get the same screen back, still showing the hearts of this
    // one.
    Ui().HideLayer("ContinueUI");
  }
}

// ---------------------------------------------------------------- pause and resume

TEST_F(Continue, ThePauseMenuSwitchesSoundAndVibrationAndCloses) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  PauseUI* pause = Ui().ShowLayer<PauseUI>();
  ASSERT_TRUE(pause);
  // Looks the sprite up anew on each call, so the same lambda serves before and after the taps.
  auto icon = [&](const char* button) {
    return pause->root()->Find(std::string("BtnRoot/") + button + "/Image2")->GetComponent<engine::Image>()->sprite()->name;
  };
  EXPECT_EQ(icon("SoundBtn"), "voice onwood1");
  EXPECT_EQ(icon("ShakeBtn"), "shake onwood1");
  StepSeconds(1);
  TapPart(*pause, "BtnRoot/SoundBtn");
  TapPart(*pause, "BtnRoot/ShakeBtn");
  // The flags are worded the other way round from the icons: true means switched off.
  EXPECT_TRUE(rp.CloseSound());
  EXPECT_TRUE(rp.CloseShake());
  EXPECT_EQ(icon("SoundBtn"), "voice offwood1");
  EXPECT_EQ(icon("ShakeBtn"), "shake offwood1");
  EXPECT_EQ(journal::native::Count("vibrate"), 0) << "switched off, the button's shake does not vibrate";
  TapPart(*pause, "PrivacyBtn");
  TapPart(*pause, "TermsBtn");
  const std::vector<std::string> opened = journal::native::Of("ZQSDK", "ZQOnU");
  ASSERT_EQ(opened.size(), 2u);
  // The quotes are part of the search, so the whole argument has to match and not just the
  // beginning of a longer address.
  EXPECT_NE(opened[0].find("\"https://skorvat.example/privacy.html\""), std::string::npos) << opened[0];
  EXPECT_NE(opened[1].find("\"https://skorvat.example/tos.html\""), std::string::npos) << opened[1];
  TapPart(*pause, "ContinueBtn");
  EXPECT_FALSE(Ui().IsLayerShow("PauseUI"));
}

TEST_F(Continue, TheResumeQuestionKeepsOrReplacesTheBoardAndReachesTheInterstitial) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "continue" : "new game");
    Board().DeleteAllItems();
    RestingBoard();
    // A 4 at position 5 marks the old board. It must survive when the board is kept and be gone
    // after a new game.
    Board().CreateItemByPosAndNum({{5, 4}});
    NewGameUI* question = Ui().ShowLayer<NewGameUI>();
    ASSERT_TRUE(question);
    StepSeconds(1);
    // Cleared just before the tap, so the single native call counted below can only come from the
    // answer.
    journal::Clear();
    TapPart(*question, keep ? "ContinueBtn" : "NewGameBtn");
    EXPECT_FALSE(Ui().IsLayerShow("NewGameUI"));
    // The null check comes first because a new game may leave position 5 empty.
    EXPECT_EQ(Board().GetItemByPosIndex(5) != nullptr && Board().GetItemByPosIndex(5)->Number() == 4, keep);
    EXPECT_EQ(journal::native::Count("ZQSDK", "rhPmtIl"), 1);
    Ui().HideLayer<GameUI>();
    Step();
  }
}

TEST_F(Continue, TheAdBreakClosesItselfAfterFiveSeconds) {
  ASSERT_TRUE(Ui().ShowLayer<ADBreak>());
  // Looks 0.1 s before the end and then 0.1 s after it, so closing too early fails as well as
  // closing too late.
  StepSeconds(UserData::AdBreakCountDown - 0.1);
  EXPECT_TRUE(Ui().IsLayerShow("ADBreak"));
  StepSeconds(0.2);
  EXPECT_FALSE(Ui().IsLayerShow("ADBreak"));
  SoftPauseUI* cover = Ui().ShowLayer<SoftPauseUI>();
  ASSERT_TRUE(cover);
  // Tapped in the very frame it was shown, whereas the pause menu and the resume question get a
  // second first.
  TapPart(*cover, "");
  EXPECT_FALSE(Ui().IsLayerShow("SoftPauseUI")) << "a tap anywhere, no gate";
}

}  // namespace
}  // namespace screens_test
