// The home screen on the packed template, driven through the pointer: the
// difficulty locks and a game started at each difficulty, the settings fold,
// the privacy button with the simulator's record of the web-view calls, the
// unlock presentation over the daily button, and the title shine's lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "game/AutoPlayer.h"
#include "game/UserData.h"
#include "screens/Layer/GameUI.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/HomeUIPaths.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Journal.h"

namespace screens_test {
namespace {

namespace P = HomeUIPaths;

// Holds the home screen that ShowHome last showed. The helpers work on that screen, so ShowHome
// has to run before a test taps or looks up a part.
class Home : public ScreenTest {
 public:
  void SetUp() override {
    ScreenTest::SetUp();
    // The home screen also loads the title.
    LoadBundle("preloadsecond", "en");
  }
  void Tap(std::string_view path) { TapPart(*home_, std::string(path)); }

 protected:
  // Shows the home screen and waits for the end of its entrance.
  HomeUI& ShowHome(bool waitForEntrance = true) {
    // A new call replaces the kept pointer, which lets a test show the screen again in each round
    // of a loop. The 1.3 seconds reach past the entrance, which the unlock test below finds ended
    // after 1.2.
    home_ = Ui().ShowLayer<HomeUI>();
    EXPECT_TRUE(home_);
    if (waitForEntrance) StepSeconds(1.3);
    return *home_;
  }
  HomeUI& home() { return *home_; }
  engine::Object* PartOf(std::string_view path) { return home_->root()->Find(path); }
  // Asks for activity in the hierarchy, so a part under a switched-off parent counts as not shown.
  // The path must exist, since the found part is used directly.
  bool Shown(std::string_view path) { return PartOf(path)->activeInHierarchy(); }

 private:
  HomeUI* home_ = nullptr;
};

TEST_F(Home, BestNumbersUnlockTheSecondAndThirdDifficulty) {
  struct Case {
    int best;
    bool second, third;
  };
  // The numbers sit on both sides of each limit: 9 and 10 for the second difficulty, 14 and 15 for
  // the third.
  for (const Case& c : {Case{9, false, false}, Case{10, true, false}, Case{14, true, false}, Case{15, true, true}}) {
    SCOPED_TRACE("best number " + std::to_string(c.best));
    RuntimeParam::GetInstance().SetBestNumber(c.best);
    HomeUI& h = ShowHome();
    EXPECT_EQ(h.canSelectDifficult2(), c.second);
    EXPECT_EQ(h.canSelectDifficult3(), c.third);
    const bool selectable[] = {true, c.second, c.third};
    const std::string_view buttons[] = {P::kDifficult1, P::kDifficult2, P::kDifficult3};
    for (int d = 0; d < 3; ++d) {
      auto* image = PartOf(buttons[d])->GetComponent<engine::Image>();
      // A locked button is told by its image having a material; a selectable one has none.
      EXPECT_EQ(image->material() != nullptr, !selectable[d]) << "grey on button " << d + 1;
      // Each round starts again from the first difficulty, so a locked button must leave 0 behind.
      // With a best number of 10, the tap on button 3 leaves 0, while the tap on button 2 gives 1.
      RuntimeParam::GetInstance().NowDifficult = 0;
      Tap(P::kDifficult1);
      Tap(buttons[d]);
      EXPECT_EQ(RuntimeParam::GetInstance().NowDifficult, selectable[d] ? d : 0) << "tap on button " << d + 1;
    }
    // The screen is taken down before the next best number is set, so each case shows it afresh.
    Ui().HideLayer("HomeUI");
    Step();
  }
}

TEST_F(Home, PlayStartsAGameAtEachDifficulty) {
  // 15 is the lowest best number that opens all three difficulties, as the test above shows.
  RuntimeParam::GetInstance().SetBestNumber(15);
  const int starting[] = {5, 10, 15};
  const std::string_view buttons[] = {P::kDifficult1, P::kDifficult2, P::kDifficult3};
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE("difficulty " + std::to_string(d));
    ShowHome();
    Tap(buttons[d]);
    // The marker sits on the chosen button.
    const engine::Vec3 at = PartOf(P::kSelectImg)->transform().localPosition();
    const engine::Vec3 button = PartOf(buttons[d])->transform().localPosition();
    // The marker is compared by its offset from the button, 25 to the right and 20 down, so the
    // check holds wherever the layout puts the buttons.
    EXPECT_NEAR(at.x - button.x, 25, 1e-3);
    EXPECT_NEAR(at.y - button.y, -20, 1e-3);
    Tap(P::kPlayBtn);
    Step(2);
    EXPECT_FALSE(Ui().IsShow<HomeUI>());
    EXPECT_TRUE(Ui().IsShow<GameUI>());
    EXPECT_EQ(RuntimeParam::GetInstance().NowDifficult, d);
    EXPECT_EQ(RuntimeParam::GetInstance().NowNumber(), starting[d]);
    EXPECT_FALSE(Board().items().empty());
    // The game is hidden again so that the next round starts from the home screen alone.
    Ui().HideLayer<GameUI>();
  }
}

TEST_F(Home, TheSettingsFoldTakesNoTapUntilItsMoveHasEnded) {
  ShowHome();
  engine::Object* sound = PartOf(P::kSoundBtn);
  const engine::Vec3 folded = PartOf(P::kFirstPos)->transform().localPosition();
  // Folded means that the button lies exactly on the first position and is scaled to nothing in
  // width.
  EXPECT_EQ(sound->transform().localPosition(), folded);
  EXPECT_EQ(sound->transform().localScale().x, 0);

  Tap(P::kSetBtn);
  // The state flips at the tap, while canClickSet stays false until the move is over. The two
  // flags together tell "opening" from "open".
  EXPECT_TRUE(home().setOn());
  EXPECT_FALSE(home().canClickSet());
  StepSeconds(0.2);
  Tap(P::kSetBtn);  // still moving: ignored
  // Had the second tap counted, the fold would be closing and setOn would be false here.
  EXPECT_TRUE(home().setOn());
  StepSeconds(0.2);
  EXPECT_TRUE(home().canClickSet());
  EXPECT_NE(sound->transform().localPosition(), folded);

  // Out: the sound switch takes taps and changes its icon.
  const bool wasOff = RuntimeParam::GetInstance().CloseSound();
  // The switch is compared with its value before the tap, so the test does not depend on the
  // stored setting it starts from.
  Tap(P::kSoundBtn);
  EXPECT_NE(RuntimeParam::GetInstance().CloseSound(), wasOff);

  // A tap on the background folds in.
  pointer().Tap({5, 5});
  // As on opening, the state changes at once and the buttons follow: the position is compared only
  // after another 0.4 seconds.
  EXPECT_FALSE(home().setOn());
  StepSeconds(0.4);
  EXPECT_EQ(sound->transform().localPosition(), folded);
  Tap(P::kSetBtn);
  EXPECT_TRUE(home().setOn());
  StepSeconds(0.4);
  Tap(P::kSetBtn);
  EXPECT_FALSE(home().setOn());
}

TEST_F(Home, PrivacyOpensThePageOncePerSecondAndTheSimulatorRecordsTheCalls) {
  journal::native::Script([](native_sim::Script& s) { s.gdprRegion = 1; });
  ShowHome();
  // The web-view object calls back by name, so the name it registers has to be the full path of
  // the screen's root.
  const std::string path = home().webViewTools()->getFullName();
  EXPECT_EQ(path, home().root()->Path());
  ASSERT_EQ(journal::native::Count("WebViewTools", "<init>"), 1);
  const auto registered = journal::native::Of("WebViewTools", "registCallBackGameObjectName");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_NE(registered[0].find("\"" + path + "\""), std::string::npos) << registered[0];

  // The settings are unfolded first and given time to finish moving. Clearing the journal
  // afterwards leaves only the calls that the privacy taps cause.
  Tap(P::kSetBtn);
  StepSeconds(0.4);
  journal::Clear();
  Tap(P::kPrivacyBtn);
  StepSeconds(0.5);
  Tap(P::kPrivacyBtn);  // within the second: ignored
  // The stored counter, both events and the page all stand at one after two taps, so an ignored
  // tap leaves no trace in any of them.
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyPrivacyClick), 1);
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_privacy"), 1);
  EXPECT_EQ(journal::events::Count("SendFirebaseEvent", "zvb_privacy"), 1);
  const auto opened = journal::native::Of("WebViewTools", "openPrivacyWeb");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("\"#\" \"1\" \"#\" \"#\""), std::string::npos) << opened[0];
  EXPECT_EQ(journal::native::Count("ZQSDK", "hdB"), 1) << "the banner is hidden";

  // This makes about 1.1 seconds since the first tap but only 0.6 since the ignored one, so an
  // ignored tap must not start the wait anew.
  StepSeconds(0.6);
  Tap(P::kPrivacyBtn);
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyPrivacyClick), 2);
  EXPECT_EQ(journal::native::Count("WebViewTools", "openPrivacyWeb"), 2);
}

TEST_F(Home, TheUnlockPresentationRunsInOrderAndOnlyTheDailyButtonWorksAfterTheFade) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Both flags are set before the screen is shown. The daily challenge being locked only brings up
  // the mask; the tutorial flag makes the presentation due.
  rp.SetDailyIsUnLock(false);
  rp.SetDailyStartTutorial(true);
  ShowHome(false);
  EXPECT_TRUE(Shown(P::kDailyMask)) << "the lock shows while the presentation is due";
  EXPECT_FALSE(Shown(P::kDailyTutorial));
  StepSeconds(1.2);
  EXPECT_FALSE(rp.DailyStartTutorial()) << "cleared at the end of the entrance";
  ASSERT_TRUE(Shown(P::kDailyTutorial));
  auto* hollow = PartOf(P::kHollowOut)->GetComponent<engine::Image>();
  // Reads the material anew on each call, so the loop below sees the hole as it is in the current
  // frame.
  auto hole = [&] {
    return std::pair{hollow->material()->GetFloat(engine::Image::kHoleWidth),
                     hollow->material()->GetFloat(engine::Image::kHoleHeight)};
  };
  EXPECT_NEAR(hole().first, 1500, 50);
  EXPECT_FALSE(Shown(P::kHand));
  // The hole shrinks for 30 frames.
  int frames = 0;
  // Runs until both the width and the height have reached their targets. The limit of 100 frames
  // turns a hole that never shrinks into a failed check, not an endless loop.
  while ((hole().first > HomeUI::kHoleTargetX || hole().second > HomeUI::kHoleTargetY) && frames < 100) {
    Step();
    ++frames;
  }
  // The lower bound leaves room for up to three frames of shrinking that passed before the count
  // began.
  EXPECT_GE(frames, 27);
  EXPECT_LE(frames, 30);
  auto* unlock = PartOf(P::kDailyUnlock)->GetComponent<engine::SkeletonAnimation>();
  Step();
  EXPECT_EQ(unlock->animationName(), "animation");

  // Until the fade has ended no button works, the daily one neither.
  journal::Clear();
  Tap(P::kDailyBtn);
  Tap(P::kPlayBtn);
  EXPECT_TRUE(journal::screens::Shown().empty());
  // The unlock is not recorded yet at this point; it is found set once dailyCanClick turns true.
  EXPECT_FALSE(rp.DailyIsUnLock());
  int waited = 0;
  while (!home().dailyCanClick() && waited < 300) {
    Step();
    ++waited;
  }
  ASSERT_TRUE(home().dailyCanClick());
  EXPECT_TRUE(rp.DailyIsUnLock());
  EXPECT_TRUE(Shown(P::kHand));
  EXPECT_NEAR(PartOf(P::kDailyMask)->GetComponent<engine::CanvasGroup>()->alpha, 0, 1e-3);
  EXPECT_TRUE(home().handLoopRunning());

  // After it only the daily button works; it stops the hand and opens the calendar.
  Tap(P::kPlayBtn);
  EXPECT_TRUE(Ui().IsShow<HomeUI>());
  Tap(P::kDailyBtn);
  EXPECT_TRUE(journal::screens::WasShown("UiManager::ShowLayer(DailyChallengeUI)"));
  EXPECT_FALSE(home().handLoopRunning());
  EXPECT_FALSE(Shown(P::kDailyTutorial));
  EXPECT_FALSE(Shown(P::kHand));
  // Opening the calendar ends the restriction, and the other buttons are free again.
  EXPECT_TRUE(home().canClick());
}

TEST_F(Home, ALockedDailyButtonExplainsHowToUnlockIt) {
  RuntimeParam::GetInstance().SetDailyIsUnLock(false);
  ShowHome();
  EXPECT_TRUE(Shown(P::kDailyMask));
  journal::Clear();
  Tap(P::kDailyBtn);
  const auto shown = journal::screens::Shown();
  ASSERT_EQ(shown.size(), 1u);
  // A journal entry lists the screen's name first and then its arguments, here two texts in the
  // current language and a flag.
  EXPECT_EQ(shown[0], (std::vector<std::string>{"InfoUI", LocalLanguage::GetStringById(40),
                                                LocalLanguage::GetStringById(79), "true"}));
}

TEST_F(Home, TheTitleShineComesAtOnceReturnsEveryFiveSecondsAndLeavesWithTheScreen) {
  struct Leave {
    const char* how;
    std::function<void(Home&)> leave;
  };
  const std::vector<Leave> leaves{
      {"play", [this](Home&) { Tap(P::kPlayBtn); }},
      {"help", [this](Home&) { Tap(P::kHelpBtn); }},
      {"removal by the manager", [](Home&) { Ui().HideLayer("HomeUI"); }},
  };
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.how);
    ShowHome(false);
    Step();
    // The reference turns null when its object is destroyed, which is how the test later sees that
    // an effect has gone.
    engine::Ref<engine::Object> first = home().titleEffect();
    ASSERT_TRUE(first.get());
    EXPECT_EQ(first->parent(), nullptr) << "at the top of the scene";
    // With the step before it this stays just under five seconds, and the 0.2 seconds further on
    // carry it over the limit.
    StepSeconds(4.9);
    EXPECT_EQ(home().titleEffect(), first.get());
    StepSeconds(0.2);
    engine::Ref<engine::Object> second = home().titleEffect();
    ASSERT_TRUE(second.get());
    EXPECT_NE(second.get(), first.get());
    EXPECT_FALSE(first.get()) << "the old one is destroyed";
    StepSeconds(0.1);
    // The second effect is only a moment old here, so its end must come from leaving the screen
    // and not from the next five-second change.
    leave.leave(*this);
    Step(2);
    EXPECT_FALSE(second.get());
    EXPECT_FALSE(Ui().IsShow<HomeUI>());
    // Some ways out open the game, which has to be gone before the next round shows the home
    // screen.
    if (Ui().IsShow<GameUI>()) Ui().HideLayer<GameUI>();
    Step();
  }
}

TEST_F(Home, TheAutomaticPlayerLeavesHomeByTappingTheDailyButtonAndThenPlay) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetBestNumber(20);
  rp.SetDailyIsUnLock(false);
  rp.SetDailyStartTutorial(true);
  AutoPlayer::Create(11);
  ShowHome(false);
  // Nothing is tapped by the test itself. The loop ends as soon as the game shows, or after 1200
  // steps if the player gets stuck.
  for (int i = 0; i < 1200 && !Ui().IsShow<GameUI>(); ++i) Step();
  EXPECT_TRUE(Ui().IsShow<GameUI>());
  EXPECT_FALSE(Ui().IsShow<HomeUI>());
  EXPECT_TRUE(rp.DailyIsUnLock());
  // The presentation leaves only the daily button; the player found it.
  EXPECT_TRUE(journal::screens::WasShown("UiManager::ShowLayer(DailyChallengeUI)"));
}

}  // namespace
}  // namespace screens_test
