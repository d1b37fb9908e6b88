// The screens that end a game, on the packed templates: the results screen's
// prompts over the first ten games, its records and its timing, the unlock
// presentation of the daily challenge, the difficulty buttons; the milestone
// screen's placements and the daily results; the rating and notification
// prompts answered through the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "screens/Layer/InfoUI.h"
#include "screens/Layer/NotifyUI.h"
#include "screens/Layer/OverUI.h"
#include "screens/Layer/OverUIPaths.h"
#include "screens/Layer/RateUI.h"
#include "screens/Layer/Show20UI.h"
#include "screens/Layer/Show20UIPaths.h"
#include "game/UserData.h"
#include "services/AdControl.h"
#include "services/AdType.h"
#include <nlohmann/json.hpp>
#include "screens/LocalLanguage.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Journal.h"

namespace screens_test {
namespace {

namespace OP = OverUIPaths;
namespace SP = Show20UIPaths;

// Interstitial placements the native side was told were reached, in order.
std::vector<std::string> Reached() {
  // The first argument is a JSON string, quotes included, and parsing it gives the bare placement
  // text. A call without arguments, or with something other than a string there, throws and so
  // fails the test instead of being passed over.
  std::vector<std::string> out;
  for (const native_sim::Call& c : native_sim::CallsOf("ZQSDK", "rhPmtIl"))
    out.push_back(nlohmann::json::parse(c.args.at(0)).get<std::string>());
  return out;
}
std::string ReachedText(AdType type) { return AdControl::GetAdTypeStr(type); }

class EndOfGame : public ScreenTest {
 protected:
  // Leaves each test in a plain state: the daily challenge is unlocked and the score of 10 is far
  // under the best of 1000, so there is neither an unlock presentation nor a record unless a test
  // changes these values.
  void SetUp() override {
    ScreenTest::SetUp();
    bool loaded = false;
    ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
        "prefabs", "effect", [&](const std::string&) { loaded = true; });
    // The bundle arrives through a callback while frames are stepped, so loading is given at most
    // 60 of them. If it doesn't arrive, the assertion fails in SetUp and the test body isn't run.
    for (int i = 0; i < 60 && !loaded; ++i) Step();
    ASSERT_TRUE(loaded);
    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.SetDailyIsUnLock(true);
    rp.SetBestScore(1000);
    rp.NowScore = 10;
    // No cool-down: every reach in these tests goes through to the native side.
    savedInterCD_ = AdControl::InterCD;
    AdControl::InterCD = 0;
    journal::Clear();
  }
  void TearDown() override {
    // The cool-down and the daily counters are static and would carry over into later tests, so
    // they are put back here, before the base fixture is torn down.
    AdControl::InterCD = savedInterCD_;
    RuntimeParam::dailyNowCount = 0;
    RuntimeParam::dailyTargetCount = 0;
    ScreenTest::TearDown();
  }
  int64_t savedInterCD_ = 0;
  OverUI& ShowOver() {
    OverUI* over = Ui().ShowLayer<OverUI>();
    EXPECT_TRUE(over);
    return *over;
  }
  // Unlike a lookup that reports a missing label, these helpers use the found part directly.
  // ScaleOf and TextOf need a path that exists in the template, and TextOf also needs a Text
  // component on that very object.
  static engine::Object* PartOf(const IUiBase& s, std::string_view path) { return s.root()->Find(path); }
  static float ScaleOf(const IUiBase& s, std::string_view path) { return PartOf(s, path)->transform().localScale().x; }
  static std::string TextOf(const IUiBase& s, std::string_view path) {
    return PartOf(s, path)->GetComponent<engine::Text>()->text();
  }
};

// ------------------------------------------------------------------ results

struct PromptCase {
  int game;  // CompleteGameCount once the screen is up
  bool rateOff, notifiedToday, notificationsOn;
};

TEST_F(EndOfGame, PromptsOverTheFirstTenGames) {
  std::vector<PromptCase> cases;
  // Ten games with three independent switches make 80 cases, so every combination is tried at
  // every game number.
  for (int game = 1; game <= 10; ++game)
    for (bool rateOff : {false, true})
      for (bool notified : {false, true})
        for (bool on : {false, true}) cases.push_back({game, rateOff, notified, on});
  for (const PromptCase& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game) + (c.rateOff ? " rate off" : "") +
                 (c.notifiedToday ? " notified today" : "") + (c.notificationsOn ? " notifications on" : ""));
    // The rating switch is only ever stored as on: start each case afresh.
    engine::Prefs::DeleteKey(UserData::KeyRate);
    // The parameters are dropped after the stored key is deleted, so the new instance can't bring
    // back the old switch. A reference taken before this call must not be used afterwards, which
    // is why the instance is fetched again on the next line.
    RuntimeParam::ForgetInstance();
    RuntimeParam& fresh = RuntimeParam::GetInstance();
    if (c.rateOff) fresh.SetRateOff(true);
    // One less than the game wanted, because the results screen itself counts the finished game:
    // setting 3 here makes it the fourth.
    fresh.SetCompleteGameCount(c.game - 1);
    fresh.SetDailyIsUnLock(true);
    fresh.SetBestScore(1000);
    fresh.NowScore = 10;
    // The day's flag: true while today's notification prompt is still to come.
    fresh.SetToDayIsNotify(!c.notifiedToday);
    journal::native::Script([&](native_sim::Script& s) { s.notificationEnabled = c.notificationsOn ? 1 : 0; });
    journal::Clear();

    OverUI& over = ShowOver();
    // Just past the end event of a game without a record, which is when the prompts and the
    // interstitial are due.
    StepSeconds(OverUI::kEndPlain + 0.05);
    ASSERT_EQ(fresh.CompleteGameCount(), c.game);
    // Among the first ten games this is true for 4, 7 and 10. Game 1 also leaves the remainder 1,
    // but is kept out by the lower bound.
    const bool rate = !c.rateOff && c.game >= 4 && c.game % 3 == 1;
    // The notification turn falls on games 2, 5 and 8. Their remainder differs from that of the
    // rating games, so the two prompts never compete for one game.
    const bool notifyDue = !rate && !c.notifiedToday && c.game % 3 == 2;
    EXPECT_EQ(Ui().IsLayerShow("RateUI"), rate);
    // Being due and being shown are different things. In game 5 with notifications already on, the
    // prompt stays away, yet the day's flag is still used up, as the next check demands.
    EXPECT_EQ(Ui().IsLayerShow("NotifyUI"), notifyDue && !c.notificationsOn);
    EXPECT_EQ(fresh.ToDayIsNotify(), !c.notifiedToday && !notifyDue) << "the day's prompt is used up when due";
    EXPECT_EQ(Reached(), c.game == 1 ? std::vector<std::string>{} : std::vector<std::string>{ReachedText(AdType::Over)})
        << "no game-over interstitial after the first game ever";
    EXPECT_TRUE(over.canClick());
    // Both prompts are hidden without asking which one is up, so that no layer is carried into the
    // next of the 80 cases.
    Ui().HideLayer("RateUI");
    Ui().HideLayer("NotifyUI");
    Ui().HideLayer<OverUI>();
    Step();
  }
}

TEST_F(EndOfGame, RecordTieAndNoRecord) {
  struct Case {
    const char* name;
    int best, score;
    bool record;
    int bestAfter;
  };
  // A record is a score equal to or above the best, so the tie at 100 counts, and so does a first
  // game that ends with 0 against a best of 0. In those two rows the stored best doesn't change
  // although the record is celebrated.
  for (const Case& c : {Case{"record", 100, 150, true, 150}, Case{"tie", 100, 100, true, 100},
                        Case{"no record", 100, 50, false, 100}, Case{"first game of 0", 0, 0, true, 0}}) {
    SCOPED_TRACE(c.name);
    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.SetBestScore(c.best);
    rp.NowScore = c.score;
    OverUI& over = ShowOver();
    EXPECT_EQ(over.isNewRecord(), c.record);
    // No frame has been stepped yet: the new best is stored and both numbers are written while the
    // screen is being shown, not at the end of the animation.
    EXPECT_EQ(rp.BestScore(), c.bestAfter);
    EXPECT_EQ(TextOf(over, OP::kScoreText), std::to_string(c.score));
    EXPECT_EQ(TextOf(over, OP::kBestText), std::to_string(c.bestAfter));
    EXPECT_FLOAT_EQ(PartOf(over, OP::kMask)->GetComponent<engine::CanvasGroup>()->alpha, c.record ? 1.0f : 0.0f);
    StepSeconds(1.1);
    EXPECT_EQ(ScaleOf(over, OP::kJiangbei) > 0.9f, c.record) << "the trophy grows in at 0.6 s";
    ASSERT_EQ(over.effectCaidai() != nullptr, c.record) << "the ribbon is made for a record only";
    if (c.record) {
      EXPECT_TRUE(over.effectCaidai()->activeSelf());
      EXPECT_EQ(over.effectCaidai()->parent(), nullptr) << "at the top level of the scene";
      // Stops 0.1 s before the end event: with the end at 5.2 s this steps 4.0 s more after the
      // first 1.1 s and arrives at about 5.1 s. The 0.15 s further down then crosses the end, so
      // the two canClick() checks stand on either side of it.
      StepSeconds(OverUI::kEndRecord - 1.1 - 0.1);
      EXPECT_FALSE(over.effectCaidai()->activeSelf()) << "gone at 3.4 s";
      EXPECT_TRUE(PartOf(over, OP::kJiangbeiYinying)->activeSelf());
      EXPECT_NEAR(ScaleOf(over, OP::kJiangbeiImg), 0.22f, 1e-3f);
      EXPECT_EQ(PartOf(over, OP::kJiangbeiImg)->transform().localPosition(),
                PartOf(over, OP::kJiangbeiYinying)->transform().localPosition());
      EXPECT_FALSE(over.canClick()) << "the boxes are still coming";
      StepSeconds(0.15);
      EXPECT_TRUE(over.canClick()) << "the end event at 5.2 s";
    } else {
      // 1.1 s and 1.0 s make 2.1 s, just past the earlier end event of a game without a record.
      StepSeconds(1.0);
      EXPECT_TRUE(over.canClick());
    }
    Ui().HideLayer<OverUI>();
    Step();
  }
}

TEST_F(EndOfGame, WithoutARecordTheEndEventComesAtTwoSeconds) {
  RuntimeParam::GetInstance().SetCompleteGameCount(4);  // the 5th game: an interstitial, no rating prompt
  OverUI& over = ShowOver();
  // The frames are counted instead of timed to hold the end event between two close checks: after
  // 117 frames it must not have come, four frames later it must have.
  Step(117);  // 1.95 s
  EXPECT_FALSE(over.canClick());
  EXPECT_TRUE(Reached().empty());
  EXPECT_NEAR(ScaleOf(over, OP::kDifficultBox), 1.0f, 0.02f) << "the last box has nearly popped in";
  Step(4);  // 2.02 s
  EXPECT_TRUE(over.canClick());
  EXPECT_EQ(Reached(), std::vector<std::string>{ReachedText(AdType::Over)});
  EXPECT_FLOAT_EQ(PartOf(over, OP::kTitle)->transform().localPosition().y, 641);
  EXPECT_FLOAT_EQ(PartOf(over, OP::kTitle)->transform().localScale().x, 0.9f) << "the title only slides";
  // Starts at 1 because the title, which keeps its scale of 0.9 and would fail this check, is the
  // first of the parts. The others pop in from nothing and must end at exactly full size.
  for (size_t i = 1; i < over.actionTransforms().size(); ++i)
    EXPECT_FLOAT_EQ(over.actionTransforms()[i]->transform().localScale().x, 1) << over.actionTransforms()[i]->Path();
}

// A replay during the presentation (the daily button opens the buttons early)
// leaves nothing of it for the next game.
TEST_F(EndOfGame, AReplayDuringThePresentationTakesItsRestAlong) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetCompleteGameCount(3);  // the 4th: the rating prompt would follow
  // Locked, and without the start flag of the tutorial, so the daily button answers with a notice
  // and no unlock presentation is run.
  rp.SetDailyIsUnLock(false);
  OverUI& over = ShowOver();
  // Well before the end event at two seconds, so the first tap on replay has to be ignored.
  StepSeconds(0.9);
  TapPart(over, std::string(OP::kReplayBtn));
  EXPECT_TRUE(Ui().IsShow<OverUI>()) << "the buttons are shut while the results come in";
  TapPart(over, std::string(OP::kDailyBtn));
  ASSERT_TRUE(Ui().IsLayerShow("InfoUI")) << "locked: the notice of how to unlock it";
  const auto* notice = dynamic_cast<const InfoUI*>(Ui().Find("InfoUI"));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->title, LocalLanguage::GetStringById(40));
  EXPECT_EQ(notice->content, LocalLanguage::GetStringById(79));
  EXPECT_TRUE(over.canClick()) << "the daily button opened the others";
  Ui().HideLayer("InfoUI");
  // The time stepped so far is about 1.3 s, still short of the end event. The second tap on replay
  // therefore lands in the middle of the presentation, which is the point of this test.
  StepSeconds(0.4);  // the notice leaves; the results are still coming in
  ASSERT_FALSE(Ui().IsLayerShow("InfoUI"));
  TapPart(over, std::string(OP::kReplayBtn));
  EXPECT_FALSE(Ui().IsShow<OverUI>());
  // Longer than either form of the presentation, 2.0 s or 5.2 s. An end event left behind by the
  // closed screen would have fired by now and shown itself as an interstitial or a rating prompt.
  StepSeconds(6);
  EXPECT_TRUE(Reached().empty());
  EXPECT_FALSE(Ui().IsLayerShow("RateUI"));
}

TEST_F(EndOfGame, DifficultyButtonsFollowTheBestNumber) {
  struct Case {
    int best;
    bool second, third;
  };
  // The values sit on both sides of the two limits: the second button opens at a best number of 10
  // and the third at 15.
  for (const Case& c : {Case{9, false, false}, Case{10, true, false}, Case{14, true, false}, Case{15, true, true}}) {
    SCOPED_TRACE(c.best);
    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.SetBestNumber(c.best);
    // Turned off so that a rating prompt can't come up over the difficulty buttons when the end
    // event arrives.
    rp.SetRateOff(true);
    rp.NowDifficult = 0;
    OverUI& over = ShowOver();
    StepSeconds(OverUI::kEndPlain + 0.1);
    auto grey = [&](std::string_view path) {
      // An image may have no material at all, and that counts as not grey; the null test has to
      // come first.
      const auto& m = PartOf(over, path)->GetComponent<engine::Image>()->material();
      return m && m->kind() == engine::Material::Kind::Grey;
    };
    EXPECT_FALSE(grey(OP::kDifficult1));
    EXPECT_EQ(grey(OP::kDifficult2), !c.second);
    EXPECT_EQ(grey(OP::kDifficult3), !c.third);
    const engine::Vec3 offset{25, -20, 0};
    TapPart(over, std::string(OP::kDifficult2));
    // A tap on a grey button leaves the choice as it was. With a best number of 10, the second
    // button sets 1 and the tap on the third is ignored, so 1 remains; with 9 both taps are
    // ignored and 0 remains.
    EXPECT_EQ(rp.NowDifficult, c.second ? 1 : 0);
    TapPart(over, std::string(OP::kDifficult3));
    EXPECT_EQ(rp.NowDifficult, c.third ? 2 : c.second ? 1 : 0);
    const std::string_view chosen = rp.NowDifficult == 2 ? OP::kDifficult3 : rp.NowDifficult == 1 ? OP::kDifficult2 : OP::kDifficult1;
    // The selection mark sits beside the chosen button at a fixed offset, so it must have followed
    // the last tap that was accepted and not the last tap made.
    EXPECT_EQ(PartOf(over, OP::kSelectImg)->transform().localPosition(),
              PartOf(over, chosen)->transform().localPosition() + offset);
    TapPart(over, std::string(OP::kDifficult1));
    EXPECT_EQ(rp.NowDifficult, 0);
    Ui().HideLayer<OverUI>();
    Step();
  }
}

// ------------------------------------------------------------------ the daily unlock

TEST_F(EndOfGame, TheUnlockPresentationRunsOnceAndOnlyTheDailyButtonLeadsOn) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetCompleteGameCount(6);  // the 7th game: a rating prompt is due but waits
  // Both settings are needed for the presentation: the challenge still locked, and the start flag
  // set. The end event clears the flag, while the lock itself is opened only after the fade.
  rp.SetDailyIsUnLock(false);
  rp.SetDailyStartTutorial(true);
  OverUI& over = ShowOver();
  EXPECT_TRUE(PartOf(over, OP::kDailyTutorial)->activeSelf());
  EXPECT_TRUE(PartOf(over, OP::kDailyMask)->activeSelf());
  StepSeconds(OverUI::kEndPlain + 0.01);
  EXPECT_EQ(Reached(), std::vector<std::string>{ReachedText(AdType::Over)}) << "the interstitial still comes first";
  EXPECT_FALSE(rp.DailyStartTutorial());
  EXPECT_FALSE(over.canClick());
  EXPECT_FALSE(Ui().IsLayerShow("RateUI"));

  // The hole closes in on the daily button frame by frame.
  const engine::Material* hole = PartOf(over, OP::kDailyHollow)->GetComponent<engine::Image>()->material().get();
  // The raw pointer is read again on every frame below, so the image has to keep this one material
  // and change its values. A material swapped in during the animation would go unnoticed here.
  ASSERT_TRUE(hole);
  TapPart(over, std::string(OP::kDailyBtn));  // not yet
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeUI"));
  std::vector<float> widths{hole->GetFloat(engine::Image::kHoleWidth)};
  // Collects one width a frame, with the starting value as the first, which makes 40 values over
  // 39 frames. That is enough for the hole to reach its final size.
  while (widths.size() < 40) {
    Step();
    widths.push_back(hole->GetFloat(engine::Image::kHoleWidth));
  }
  EXPECT_LT(widths.front(), OverUI::kHollowStart) << "shrinking since the end event";
  // Every frame must take off exactly one step or land on the end width. The second case allows a
  // shorter last step, and also the frames after it in which the width no longer changes.
  for (size_t i = 1; i < widths.size(); ++i)
    EXPECT_TRUE(widths[i] == widths[i - 1] - OverUI::kHollowStepX || widths[i] == OverUI::kHollowEndX) << i;
  EXPECT_FLOAT_EQ(widths.back(), OverUI::kHollowEndX);
  EXPECT_NEAR(hole->GetFloat(engine::Image::kHoleHeight), OverUI::kHollowEndY, 0.2f);

  // The lock opens, then fades.
  auto* lock = PartOf(over, OP::kDailyMask)->GetComponent<engine::SkeletonAnimation>();
  EXPECT_EQ(lock->animationName(), OP::kUnlockAnimation);
  auto* fade = PartOf(over, OP::kDailyMask)->GetComponent<engine::CanvasGroup>();
  float lastAlpha = fade->alpha;
  int frames = 0;
  // Waits for the daily button to open, for at most 300 frames so that a stuck routine fails in
  // the checks below instead of hanging. Until then the alpha may stay level or sink, but not
  // rise.
  while (!over.dailyCanClick() && frames++ < 300) {
    EXPECT_LE(fade->alpha, lastAlpha);
    lastAlpha = fade->alpha;
    // The counter is raised in the loop condition, so this is the fifth pass. One tap on replay in
    // the middle of the unlocking must have no effect.
    if (!over.dailyCanClick() && frames == 5) {
      TapPart(over, std::string(OP::kReplayBtn));
      EXPECT_TRUE(Ui().IsShow<OverUI>());
    }
    Step();
  }
  EXPECT_TRUE(lock->IsComplete());
  EXPECT_FLOAT_EQ(fade->alpha, 0);
  EXPECT_TRUE(rp.DailyIsUnLock());
  EXPECT_TRUE(PartOf(over, OP::kDailyHand)->activeSelf());
  EXPECT_TRUE(over.handLoopRuns());
  // Two gates are at work: the daily button has its own, now open, while the general one for the
  // other buttons stays shut. The tap on the daily button below is what opens the general one and
  // ends the tutorial.
  EXPECT_FALSE(over.canClick()) << "the gate stays shut";
  TapPart(over, std::string(OP::kReplayBtn));
  EXPECT_TRUE(Ui().IsShow<OverUI>());

  TapPart(over, std::string(OP::kDailyBtn));
  EXPECT_TRUE(Ui().IsLayerShow("DailyChallengeUI"));
  EXPECT_FALSE(over.handLoopRuns());
  EXPECT_FALSE(PartOf(over, OP::kDailyHand)->activeSelf());
  EXPECT_FALSE(PartOf(over, OP::kDailyTutorial)->activeSelf());
  EXPECT_TRUE(over.canClick());
  Ui().HideLayer("DailyChallengeUI");
  Ui().HideLayer<OverUI>();
  Step();

  // The next results screen shows no lock and no presentation.
  OverUI& next = ShowOver();
  EXPECT_FALSE(PartOf(next, OP::kDailyTutorial)->activeSelf());
  EXPECT_FALSE(PartOf(next, OP::kDailyMask)->activeSelf());
  StepSeconds(OverUI::kEndPlain + 0.1);
  EXPECT_TRUE(next.canClick());
}

TEST_F(EndOfGame, TheUnlockRoutineStopsWithItsScreen) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetDailyIsUnLock(false);
  rp.SetDailyStartTutorial(true);
  ShowOver();
  // Past the end event, so the routine is running when the screen is hidden.
  StepSeconds(OverUI::kEndPlain + 0.1);
  Ui().HideLayer<OverUI>();
  StepSeconds(3);
  // The unlock is stored at the end of the fade. Closing the screen before that must leave the
  // challenge locked, and the routine must not go on to finish without its screen.
  EXPECT_FALSE(rp.DailyIsUnLock()) << "the fade never ended";
  EXPECT_FALSE(Ui().IsShow<OverUI>());
}

// ------------------------------------------------------------------ milestones

TEST_F(EndOfGame, MilestonePlacements) {
  struct Case {
    int number;
    GameType type;
    AdType placement;
    int caption;
  };
  // The placement depends on the number and on the kind of game, the caption on the number alone:
  // both rows for 15 use text 25, though they reach different placements.
  for (const Case& c : {Case{15, GameType::Normal, AdType::Show15, 25}, Case{15, GameType::DailyChallenge, AdType::DailyShow15, 25},
                        Case{20, GameType::Normal, AdType::Show20, 8}}) {
    SCOPED_TRACE(std::to_string(c.number) + (c.type == GameType::DailyChallenge ? " daily" : ""));
    // Set before the screen is shown, as the kind of game is part of what decides the placement.
    RuntimeParam::NowGameType = c.type;
    Show20UI* s = Ui().ShowLayer<Show20UI>(c.number, true);
    ASSERT_TRUE(s);
    EXPECT_TRUE(Ui().IsPause());
    EXPECT_EQ(TextOf(*s, SP::kItemText), std::to_string(c.number));
    EXPECT_EQ(PartOf(*s, SP::kCaption)->GetComponentInChildren<engine::Text>()->text(), LocalLanguage::GetStringById(c.caption));
    EXPECT_FALSE(PartOf(*s, SP::kOverTxt)->activeSelf());
    EXPECT_FALSE(PartOf(*s, SP::kDailyBar)->activeSelf());
    StepSeconds(1.6);
    EXPECT_TRUE(Reached().empty()) << "a milestone reaches its placement when it closes";
    TapPart(*s, std::string(SP::kCloseBtn));
    EXPECT_FALSE(Ui().IsShow<Show20UI>());
    EXPECT_EQ(Reached(), std::vector<std::string>{ReachedText(c.placement)});
    // The next row again expects that nothing is reached before its close button is tapped, so
    // this row's placement is removed from the record.
    journal::Clear();
    Step();
  }
}

struct DailyCase {
  const char* name;
  int done;       // tasks of the day already done
  int now, need;  // the game's count and the task's
  int streak;     // the success streak before
  bool success;
  float fillFrom, fillTo;  // -1: no bar
  int medal;               // 0: none
};

class DailyResult : public EndOfGame, public testing::WithParamInterface<DailyCase> {};

TEST_P(DailyResult, PathsOfADailyResult) {
  const DailyCase c = GetParam();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  DailyDate& store = *Ui().dailyDate();
  // Marks the earlier tasks of the day as done. Task numbers start at 1, so with done at 0 nothing
  // is marked and the game below counts as task 1; with done at 2 it is task 3.
  for (int i = 1; i <= c.done; ++i) store.SetDayDate(2026, 3, 14, i);
  RuntimeParam::NowGameType = GameType::DailyChallenge;
  RuntimeParam::selectYear = 2026;
  RuntimeParam::selectMonth = 3;
  RuntimeParam::selectDay = 14;
  RuntimeParam::dailyTargetIndex = c.done + 1;
  RuntimeParam::dailyTargetNumber = 17;
  RuntimeParam::dailyNowCount = c.now;
  RuntimeParam::dailyTargetCount = c.need;
  rp.SetNowContinuousSuccessCount(c.streak);
  rp.SetBestContinuousSuccessCount(5);

  Show20UI* s = Ui().ShowLayer<Show20UI>(17, false);
  ASSERT_TRUE(s);
  // Read before any frame is stepped: the result is decided and entered in the day's store while
  // the screen is being shown. The count only has to reach the target, so 5 of 5 succeeds and 4 of
  // 5 fails.
  EXPECT_EQ(s->dailySuccess(), c.success);
  EXPECT_EQ(store.IsDailyCompleteIndex(2026, 3, 14, c.done + 1), c.success);
  EXPECT_EQ(PartOf(*s, SP::kOverTxt)->activeSelf(), !c.success);
  for (std::string_view part : {SP::kHight1, SP::kHight2, SP::kStars1, SP::kStars2, SP::kShareBtn})
    EXPECT_EQ(PartOf(*s, part)->activeSelf(), c.success) << part;
  EXPECT_EQ(PartOf(*s, SP::kCaption)->GetComponentInChildren<engine::Text>()->text(),
            LocalLanguage::GetStringById(c.success ? 25 : 77));
  engine::Object* bar = PartOf(*s, SP::kDailyBar);
  // A negative start value in the table stands for no bar. That covers a failed game and also a
  // fourth task, which succeeds after the bar is already full.
  EXPECT_EQ(bar->activeSelf(), c.fillFrom >= 0);
  auto* fill = PartOf(*s, SP::kDailyBarFill)->GetComponent<engine::Image>();
  if (c.fillFrom >= 0) {
    // The bar first shows the level reached by the earlier tasks and fills from there.
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fillFrom);
  }

  StepSeconds(1.15);
  // A daily result reaches its placement while the screen is still open, unlike a milestone, which
  // does so when it is closed. The close button hasn't been tapped at this point.
  EXPECT_EQ(Reached(), std::vector<std::string>{ReachedText(c.success ? AdType::DailySuccess : AdType::DailyFail)});
  if (c.medal) {
    StepSeconds(1.75);  // 2.9 s: the fill is done, the medal on its way back
    EXPECT_NEAR(fill->fillAmount(), c.fillTo, 1e-4f);
    // Medals are numbered from 1 in the table and from 0 in the path list. At this moment the new
    // medal must still be larger than normal, and the other two must not have moved from scale 1.
    const float medal = PartOf(*s, SP::kMedals[c.medal - 1])->transform().localScale().x;
    EXPECT_GT(medal, 1.1f) << "the medal of the new count pops";
    for (int m = 1; m <= 3; ++m)
      if (m != c.medal) {
        EXPECT_FLOAT_EQ(PartOf(*s, SP::kMedals[m - 1])->transform().localScale().x, 1) << m;
      }
  }
  StepSeconds(0.5);
  TapPart(*s, std::string(SP::kCloseBtn));
  EXPECT_FALSE(Ui().IsShow<Show20UI>());
  // Success adds one to the streak and failure sets it to 0; the best value, 5 at the start, only
  // ever grows. A streak of 5 becomes 6 and lifts the best to 6, a streak of 2 becomes 3 and
  // leaves it at 5, and the failed game drops 9 to 0 with the best still at 5.
  EXPECT_EQ(rp.NowContinuousSuccessCount(), c.success ? c.streak + 1 : 0);
  EXPECT_EQ(rp.BestContinuousSuccessCount(), c.success ? std::max(5, c.streak + 1) : 5);
  EXPECT_TRUE(journal::screens::WasShown("UiManager::ShowLayer(HomeUI)")) << "the board went home";
  EXPECT_TRUE(Ui().IsLayerShow("DailyChallengeUI"));
  EXPECT_TRUE(journal::screens::WasShown("UiManager::ShowLayer(DailyPlayUI, 2026, 3, 14)"));
  // Closing leads back through the home screen to the calendar and to the play dialog of the same
  // date, and the finished game's board must be empty by then.
  EXPECT_TRUE(Board().items().empty());
}

// The three bar levels form a chain, 0 to 0.38, 0.38 to 0.7 and 0.7 to 1.0, so each start value
// has to equal the end value of the row before. The row names become part of the test names, which
// is why they use underscores in place of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyResult,
    testing::Values(DailyCase{"success_at_equal_count_first_task", 0, 5, 5, 2, true, 0, 0.38f, 1},
                    DailyCase{"success_second_task", 1, 6, 5, 5, true, 0.38f, 0.7f, 2},
                    DailyCase{"success_third_task_fills_the_bar", 2, 5, 5, 0, true, 0.7f, 1.0f, 3},
                    DailyCase{"success_fourth_task_shows_no_bar", 3, 5, 5, 0, true, -1, -1, 0},
                    DailyCase{"failure_resets_a_long_streak", 0, 4, 5, 9, false, -1, -1, 0}),
    [](const testing::TestParamInfo<DailyCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ prompts

TEST_F(EndOfGame, RatingAnswers) {
  // rateOff marks the answers that switch the prompt off by themselves. Stars 4 and 5 have it
  // false although the switch ends up on, since there it comes from the store rating made while
  // online; the check below therefore accepts either cause.
  struct Case {
    const char* answer;
    bool rateOff, mail, rating;
  };
  journal::native::Script([](native_sim::Script& s) { s.networkConnected = 1; });
  std::vector<std::string> opened;
  // Stands in for starting a program: the last argument, which holds the address, is recorded and
  // success is reported, so no mail program is started.
  engine::Application::SetSpawner([&](const std::vector<std::string>& argv, std::string&) {
    opened.push_back(argv.back());
    return true;
  });
  for (const Case& c : {Case{"Star1", true, true, false}, Case{"Star3", true, true, false},
                        Case{"Star4", false, false, true}, Case{"Star5", false, false, true},
                        Case{"Next", false, false, false}}) {
    SCOPED_TRACE(c.answer);
    // The switch survives in the stored preferences, so the key is deleted and the instance
    // dropped before each answer. Otherwise the first row would leave the prompt switched off for
    // the rows after it.
    engine::Prefs::DeleteKey(UserData::KeyRate);
    RuntimeParam::ForgetInstance();
    journal::Clear();
    opened.clear();
    RateUI* rate = Ui().ShowLayer<RateUI>();
    ASSERT_TRUE(rate);
    // Looks for a backslash followed by the letter n, as it would stand in a text whose escapes
    // hadn't been turned into real line breaks.
    EXPECT_EQ(TextOf(*rate, "Text").find("\\n"), std::string::npos) << "line breaks, not backslashes";
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(PartOf(*rate, "Star" + std::to_string(k) + "/Image")->activeSelf());
    StepSeconds(1.5);
    TapPart(*rate, c.answer);
    EXPECT_FALSE(Ui().IsLayerShow("RateUI"));
    EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyRate, 0) == 1, c.rateOff || c.rating) << "a store rating online switches it off too";
    // The size is tested first, so the first entry isn't read when nothing was opened. It also
    // makes a second opened address fail the mail rows.
    EXPECT_EQ(opened.size() == 1 && opened[0].starts_with("mailto:"), c.mail) << "the support mail";
    EXPECT_EQ(journal::native::Count("rateAppSystem") > 0, c.rating);
    Step();
  }
}

TEST_F(EndOfGame, RefreshStarFillsUpToItsNumberAndIgnoresTheRest) {
  RateUI* rate = Ui().ShowLayer<RateUI>();
  ASSERT_TRUE(rate);
  auto filled = [&] {
    int n = 0;
    for (int k = 1; k <= 5; ++k) n += PartOf(*rate, "Star" + std::to_string(k) + "/Image")->activeSelf() ? 1 : 0;
    return n;
  };
  // The order goes down as well as up: after 5 the value 0 must empty every star, so a refresh has
  // to clear the stars above its number and not just fill those below.
  for (int n : {3, 5, 0, 2}) {
    rate->RefreshStar(n);
    EXPECT_EQ(filled(), n);
  }
  // Both values lie outside 0 to 5 and must change nothing, which leaves the two stars from the
  // last valid call.
  rate->RefreshStar(6);
  rate->RefreshStar(-1);
  EXPECT_EQ(filled(), 2);
}

TEST_F(EndOfGame, NotificationAnswers) {
  for (const char* answer : {"YesBtn", "NoBtn"}) {
    SCOPED_TRACE(answer);
    journal::Clear();
    NotifyUI* notify = Ui().ShowLayer<NotifyUI>();
    ASSERT_TRUE(notify);
    EXPECT_FALSE(Ui().IsPause());
    EXPECT_EQ(TextOf(*notify, "YesBtn/Text"), LocalLanguage::GetStringById(39));
    StepSeconds(1.2);
    TapPart(*notify, answer);
    EXPECT_FALSE(Ui().IsLayerShow("NotifyUI"));
    // Both answers close the prompt, but the yes button alone opens the device settings, and does
    // so exactly once.
    EXPECT_EQ(journal::native::Count("goToSet"), std::string(answer) == "YesBtn" ? 1 : 0);
    Step();
  }
}

}  // namespace
}  // namespace screens_test
