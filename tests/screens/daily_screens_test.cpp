// The daily-challenge screens on the packed templates: the calendar's months
// (lengths, limits, the selected day), medals, bar and start button by tasks
// done, the month trophy, the first-visit tutorial with the trophy screen's
// flight, trophy clicks, the task list starting a daily game (its own day,
// the streak), the statistics and the rank screen with its recycling list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameType.h"
#include "game/UserData.h"
#include "screens/DailyChallenge/DailyChallengeInfo.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyChallengeTrophy.h"
#include "screens/DailyChallenge/DailyChallengeUI.h"
#include "screens/DailyChallenge/DailyPlayUI.h"
#include "screens/DailyChallenge/DailyRankUI.h"
#include "screens/Layer/InfoUI.h"
#include "screens/ScrollList/ScrollContent.h"
#include "screens/ScrollList/ScrollItem.h"
#include "services/MySdkTool.h"
#include "tests/screens/ScreenFixture.h"

namespace screens_test {
namespace {

namespace C = DailyChallengeUIPaths;

// Today is 10 February 2024 (local time = UTC).
constexpr int kToday = 20240210;

// Drives the daily screens through the layer manager with the clock fixed at kToday, then reads
// their texts, sprites and active flags back from the object tree. Three things are shared by the
// tests and the screens: the store behind Store(), the selected date in RuntimeParam's statics,
// and the counters of the RuntimeParam singleton. A test therefore marks tasks and selects a date
// first and opens a layer afterwards, because a layer builds its view from that state. Frames
// advance when a test steps them, so animations and delays are checked at chosen moments.
class Daily : public ScreenTest {
 protected:
  // The settings follow the base SetUp, so they are the ones in force when a test body starts. The
  // visit flag is set to true to keep the tutorial out of the tests; the first-visit test turns it
  // back to false. The clock takes milliseconds, hence the factor 1000.
  void SetUp() override {
    ScreenTest::SetUp();
    world().SetClock(engine::DateTime{2024, 2, 10, 12, 0, 0}.ToEpochSeconds() * 1000, 0);
    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.SetDailyIsSecondPushChangeUI(true);
    rp.FirstDay = 20240101;
    Select(2024, 2, 10);
  }
  // The selection is static and outlives a test, which is why SetUp sets it again each time.
  static void Select(int year, int month, int day) {
    RuntimeParam::selectYear = year;
    RuntimeParam::selectMonth = month;
    RuntimeParam::selectDay = day;
  }
  // This is the store the screens use themselves, so a task marked here shows up in them.
  static DailyDate& Store() { return *Ui().dailyDate(); }
  // Marks the first k tasks of a day done.
  static void Done(int year, int month, int day, int k) {
    // Each call also raises the DailyCompleteCount of RuntimeParam, even for a task already done;
    // a test that checks that counter has to set it after calling Done. With k = 0 nothing is
    // marked.
    for (int i = 1; i <= k; ++i) Store().SetDayDate(year, month, day, i);
  }
  // Lets a second pass before returning, so it does not suit a test that looks at the first
  // moments of the calendar.
  DailyChallengeUI& Calendar() {
    auto* cal = Ui().ShowLayer<DailyChallengeUI>();
    EXPECT_TRUE(cal);
    StepSeconds(1);
    return *cal;
  }
  // A path that leads nowhere gives null, not a test failure at this point.
  static engine::Text* TextAt(const IUiBase& s, std::string_view path) {
    engine::Object* o = s.root()->Find(path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  }
  static engine::Image* ImageAt(const IUiBase& s, std::string_view path) {
    engine::Object* o = s.root()->Find(path);
    return o ? o->GetComponent<engine::Image>() : nullptr;
  }
  // A missing image and an image without a sprite both give "", which then shows up as a plain
  // text mismatch.
  static std::string SpriteOf(const engine::Image* image) {
    return image && image->sprite() ? image->sprite()->name : "";
  }
  static std::string MonthLabel(const DailyChallengeUI& cal) { return TextAt(cal, C::kMonth)->text(); }
  // The second text of a shown notice, or "" when none is shown.
  static std::string Notice() {
    auto* info = dynamic_cast<InfoUI*>(Ui().Find("InfoUI"));
    // A layer can be found and yet be hidden, so IsShow decides. The text is copied before the
    // notice is hidden, and hiding it makes a second call return "" until another notice appears.
    if (!info || !info->IsShow) return "";
    std::string body = info->content;
    Ui().HideLayer("InfoUI");
    return body;
  }
};

TEST_F(Daily, FebruaryFollowsTheLeapRule) {
  DailyChallengeUI& cal = Calendar();
  // 2100 divides by 100 but not by 400 and has 28 days; 2000 divides by 400 and has 29.
  for (const auto& [year, days] : {std::pair{2024, 29}, {2023, 28}, {2100, 28}, {2000, 29}}) {
    SCOPED_TRACE(year);
    cal.RefreshMonthItem(year, 2);
    int active = 0;
    // Goes over the whole grid, so a cell left active from a longer month would be counted.
    for (int i = 0; i < DailyChallengeUI::kCells; ++i) active += cal.cell(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, days);
    EXPECT_EQ(TextAt(cal, C::kTrophyText)->text(), "0/" + std::to_string(days));
    // Cells count from 0, so the last day of a month sits at days - 1.
    EXPECT_EQ(cal.cell(days - 1)->Find(C::kCellText)->GetComponent<engine::Text>()->text(), std::to_string(days));
  }
  cal.RefreshMonthItem(2024, 4);
  // Cell 30 would be the 31st, which April lacks; cell 29 is its 30th.
  EXPECT_FALSE(cal.cell(30)->activeSelf());
  EXPECT_TRUE(cal.cell(29)->activeSelf());
}

TEST_F(Daily, MonthLimitsRunFromTheFirstLaunchOr2020ToTheCurrentMonth) {
  struct Case {
    int firstDay, year, month;
    bool back;
    int wantYear, wantMonth;  // 0: the notice
    int notice;
  };
  // The lower limit is the earlier of the first launch and January 2020. A first day in June 2019
  // opens the months back to 2019-06, while one in March 2023 still allows 2020-01. The upper
  // limit is the current month, February 2024. December 2023 going forward checks the step into a
  // new year.
  const Case cases[] = {
      {20190615, 2019, 7, true, 2019, 6, 0},  {20190615, 2019, 6, true, 0, 0, 69},
      {20190615, 2019, 1, true, 0, 0, 69},    {0, 2020, 2, true, 2020, 1, 0},
      {0, 2020, 1, true, 0, 0, 69},           {20230301, 2020, 1, true, 0, 0, 69},
      {20230301, 2020, 3, true, 2020, 2, 0},  {20190615, 2024, 1, false, 2024, 2, 0},
      {20190615, 2023, 12, false, 2024, 1, 0}, {20190615, 2024, 2, false, 0, 0, 70},
  };
  DailyChallengeUI& cal = Calendar();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstDay) + " " + std::to_string(c.year) + "-" + std::to_string(c.month));
    RuntimeParam::GetInstance().FirstDay = c.firstDay;
    // Showing a month also makes it the selected one, which is what the comparisons below rely on
    // when a click is refused.
    cal.RefreshMonthItem(c.year, c.month);
    c.back ? cal.LastMonthClick() : cal.NextMonthClick();
    if (c.notice) {
      // Reading the notice hides it too, so the next case starts without one.
      EXPECT_EQ(Notice(), LocalLanguage::GetStringById(c.notice));
      EXPECT_EQ(RuntimeParam::selectYear * 100 + RuntimeParam::selectMonth, c.year * 100 + c.month);
    } else {
      EXPECT_EQ(Notice(), "");
      // Year and month are joined into one number for the comparison, 2019 and 6 into 201906.
      EXPECT_EQ(RuntimeParam::selectYear * 100 + RuntimeParam::selectMonth, c.wantYear * 100 + c.wantMonth);
    }
  }
}

TEST_F(Daily, APastMonthSelectsItsFirstDayAndTheCurrentMonthToday) {
  Select(2024, 2, 5);
  DailyChallengeUI& cal = Calendar();
  EXPECT_EQ(RuntimeParam::selectDay, 5);  // reopened on the day selected before
  // Text 57 stands for February here and 56 for January, with the selected day after it.
  EXPECT_EQ(MonthLabel(cal), LocalLanguage::GetStringById(57) + " 5");
  TapPart(cal, std::string(C::kLeftBtn));
  EXPECT_EQ(RuntimeParam::selectMonth, 1);
  EXPECT_EQ(RuntimeParam::selectDay, 1);
  EXPECT_EQ(MonthLabel(cal), LocalLanguage::GetStringById(56) + " 1");
  // The cell objects are named by day, so "middle/20" is the object that cell(19) returns.
  TapPart(cal, "middle/20");
  EXPECT_EQ(RuntimeParam::selectDay, 20);
  Step();
  // World positions are compared because the frame and the cell need not share a parent.
  const engine::Vec3 frame = cal.root()->Find(C::kSelect)->transform().position();
  EXPECT_NEAR(frame.x, cal.cell(19)->transform().position().x, 1e-5f);
  EXPECT_NEAR(frame.y, cal.cell(19)->transform().position().y, 1e-5f);
  TapPart(cal, std::string(C::kRightBtn));
  EXPECT_EQ(RuntimeParam::selectMonth, 2);
  // Coming back selects today, neither the 5th chosen at the start nor the 20th tapped in January.
  EXPECT_EQ(RuntimeParam::selectDay, 10);
  // The calendar's visit submits the tasks done so far to the daily leaderboard.
  const auto submits = native_sim::CallsOf("ZQSDK", "sbScTC");
  // There is one submit although the month changed twice: opening the calendar sends it, paging
  // does not. The value is "0" because no task is done yet.
  ASSERT_EQ(submits.size(), 1u);
  EXPECT_EQ(submits[0].args.at(0), "0");
}

TEST_F(Daily, MedalsBarAndStartButtonFollowTheTasksDone) {
  struct Case {
    int done;
    std::string medal;
    float fill;
    std::string start;
    int startText;
  };
  // Medal and bar reach their top at three tasks, which completes a day; the start button changes
  // only at six, when nothing is left to play.
  const Case cases[] = {{0, "", 0, "Play-kuaiwood", 71},
                        {1, "img_Medal3", 0.38f, "Play-kuaiwood", 71},
                        {2, "img_Medal2", 0.7f, "Play-kuaiwood", 71},
                        {3, "img_Medal", 1, "Play-kuaiwood", 71},
                        {6, "img_Medal", 1, "replayPlay-kuaiwood", 72}};
  // Each case gets a day of its own, 11 + done, so the cases use the days 11 to 14 and 17. They
  // are marked before the calendar opens, so it is built with the medals in place.
  for (const Case& c : cases) Done(2024, 2, 11 + c.done, c.done);
  DailyChallengeUI& cal = Calendar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    const int day = 11 + c.done;
    engine::Object* medal = cal.cell(day - 1)->Find(C::kCellMedal);
    EXPECT_EQ(medal->activeSelf(), c.done != 0);
    if (c.done) {
      EXPECT_EQ(SpriteOf(medal->GetComponent<engine::Image>()), c.medal);
    }
    // DailyItemClick takes the cell index, one less than the day. Bar, count and start button
    // describe the selected day, so the click has to come before they are read.
    cal.DailyItemClick(day - 1);
    EXPECT_FLOAT_EQ(ImageAt(cal, C::kBar)->fillAmount(), c.fill);
    EXPECT_EQ(TextAt(cal, C::kUnsolvedNum)->text(), std::to_string(6 - c.done));
    EXPECT_EQ(SpriteOf(ImageAt(cal, C::kStartBtn)), c.start);
    EXPECT_EQ(TextAt(cal, C::kStartText)->text(), LocalLanguage::GetStringById(c.startText));
  }
  // The loop ended on the day with six done, so this is the outline of the replay label. Colour
  // channels run from 0 to 1 and are scaled by 255 for the comparison.
  const engine::Color replay = TextAt(cal, C::kStartText)->outlineColor();
  EXPECT_NEAR(replay.r * 255, 226, 0.5f);
  EXPECT_NEAR(replay.g * 255, 84, 0.5f);
  cal.StartEvent();  // all six done: nothing to play
  EXPECT_FALSE(Ui().IsLayerShow("DailyPlayUI"));
  cal.DailyItemClick(13);  // three done
  cal.StartEvent();
  ASSERT_TRUE(Ui().IsLayerShow("DailyPlayUI"));
  EXPECT_EQ(Ui().GetLayer<DailyPlayUI>()->day(), 14);
}

TEST_F(Daily, AMonthWithEveryDayCompleteShowsItsTrophyLit) {
  // Three tasks are the least that completes a day, and 28 such days complete February 2023. March
  // gets one complete day, to serve as the unlit month.
  for (int d = 1; d <= 28; ++d) Done(2023, 2, d, 3);
  Done(2023, 3, 1, 3);
  DailyChallengeUI& cal = Calendar();
  cal.RefreshMonthItem(2023, 2);
  // A lit trophy has no material of its own; an incomplete month puts the grey one on it, as March
  // shows below.
  EXPECT_FALSE(ImageAt(cal, C::kTrophy)->material());
  EXPECT_FALSE(cal.root()->Find(C::kTrophyText)->activeSelf());
  EXPECT_TRUE(cal.root()->Find(C::kTrophyLight)->activeSelf());
  EXPECT_EQ(SpriteOf(ImageAt(cal, C::kTrophy)), "trophy2");
  StepSeconds(2);
  // The light turns with time: after two seconds it stands at about 45 degrees.
  EXPECT_NEAR(cal.root()->Find(C::kTrophyLight)->transform().localRotationZ(), 45, 1);

  cal.RefreshMonthItem(2023, 3);
  // Asserted, because the next line reads through the pointer.
  ASSERT_TRUE(ImageAt(cal, C::kTrophy)->material());
  EXPECT_EQ(ImageAt(cal, C::kTrophy)->material()->kind(), engine::Material::Kind::Grey);
  EXPECT_EQ(TextAt(cal, C::kTrophyText)->text(), "1/31");
  EXPECT_FALSE(cal.root()->Find(C::kTrophyLight)->activeSelf());
}

TEST_F(Daily, TheFirstVisitShowsTheTrophiesThenPointsAtStart) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetDailyIsSecondPushChangeUI(false);
  // Opened directly and not through Calendar(), whose one-second step would run past the first
  // checks.
  auto* cal = Ui().ShowLayer<DailyChallengeUI>();
  ASSERT_TRUE(cal);
  EXPECT_FALSE(cal->canClick());
  // The visit is recorded in memory and in the preferences as soon as the calendar opens, not when
  // the tutorial ends.
  EXPECT_TRUE(rp.DailyIsSecondPushChangeUI());
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyDailyIsSecondPushChangeUI), 1);
  // The trophy screen opens about one second in: it is absent after 0.9 seconds and present after
  // 1.1.
  StepSeconds(0.9);
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeTrophy"));
  StepSeconds(0.2);
  auto* trophies = Ui().GetLayer<DailyChallengeTrophy>();
  ASSERT_TRUE(trophies && trophies->IsShow);
  EXPECT_TRUE(cal->startTutorial());
  // While the tutorial runs, the trophy screen takes neither the back action nor clicks; it leaves
  // by itself.
  EXPECT_FALSE(trophies->CanBackToClose());
  EXPECT_FALSE(trophies->canClick());
  Step();
  EXPECT_FALSE(cal->root()->Find(C::kSelect)->activeSelf());
  engine::Object* bg = trophies->root()->Find(DailyChallengeTrophyPaths::kBg);
  StepSeconds(0.7);  // grown in and centred
  EXPECT_NEAR(bg->transform().localScale().x, 1, 1e-3f);
  EXPECT_NEAR(bg->transform().localPosition().y, 0, 1e-2f);
  StepSeconds(0.7);  // shrinking towards the trophy button
  EXPECT_LT(bg->transform().localScale().x, 1);
  // The pointer at the start button waits until the flight is over.
  EXPECT_FALSE(cal->root()->Find(C::kTutorial)->activeSelf());
  StepSeconds(0.4);
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeTrophy"));
  EXPECT_TRUE(cal->root()->Find(C::kTutorial)->activeSelf());
  EXPECT_TRUE(cal->handLoopRunning());

  // The hand presses every half second.
  engine::Image* hand = ImageAt(*cal, C::kTutorialHand);
  // Sampling at the same interval as the presses gives two alternating sprites, so the first look
  // equals the third and the second equals the fourth.
  std::vector<std::string> looks;
  for (int i = 0; i < 4; ++i) {
    StepSeconds(0.5);
    looks.push_back(SpriteOf(hand));
  }
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_EQ(looks[0], looks[2]);
  EXPECT_EQ(looks[1], looks[3]);

  // Only the start button answers, and it ends the tutorial.
  EXPECT_FALSE(cal->canClick());
  TapPart(*cal, std::string(C::kStartBtn));
  EXPECT_TRUE(Ui().IsLayerShow("DailyPlayUI"));
  // Ending the tutorial has to stop the hand loop, hide the pointer and give the other buttons
  // back; the checks below cover these together.
  EXPECT_FALSE(cal->handLoopRunning());
  EXPECT_FALSE(cal->root()->Find(C::kTutorial)->activeSelf());
  EXPECT_TRUE(cal->canClick());
  EXPECT_FALSE(cal->startTutorial());

  // The second visit has no tutorial.
  Ui().HideLayer("DailyPlayUI");
  Ui().HideLayer("DailyChallengeUI");
  Step();
  DailyChallengeUI& again = Calendar();
  EXPECT_TRUE(again.canClick());
  EXPECT_FALSE(again.root()->Find(C::kTutorial)->activeSelf());
  // Two seconds are well past the moment at which a first visit opens the trophy screen.
  StepSeconds(2);
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeTrophy"));
}

TEST_F(Daily, TrophyClicksOpenAnIncompleteMonthOrSayItIsLater) {
  // Completes January 2024, so the screen has one lit trophy beside the unlit ones.
  for (int d = 1; d <= 31; ++d) Done(2024, 1, d, 3);
  // A month in another year is selected, so that a click which changes the selection can be told
  // from one which does not.
  Select(2023, 7, 1);
  DailyChallengeUI& cal = Calendar();
  auto* trophies = Ui().ShowLayer<DailyChallengeTrophy>(false);
  ASSERT_TRUE(trophies);
  StepSeconds(1);
  namespace T = DailyChallengeTrophyPaths;
  // The objects are numbered from 0, so 0 is January and 1 is February, whereas TrophyClick below
  // takes the month from 1.
  auto trophyImage = [&](int i) {
    return ImageAt(*trophies, std::string(T::kTrophyPrefix) + std::to_string(i) + "/" + std::string(T::kImage));
  };
  EXPECT_FALSE(trophyImage(0)->material());
  ASSERT_TRUE(trophyImage(1)->material());
  // The screen opens on the current year, not on the selected 2023.
  EXPECT_EQ(TextAt(*trophies, T::kYear)->text(), "2024");

  // Month 5 lies after the current February, so the click is answered with the same notice as
  // paging too far forward.
  trophies->TrophyClick(5);
  EXPECT_EQ(Notice(), LocalLanguage::GetStringById(70));
  trophies->TrophyClick(1);  // complete: nothing happens
  EXPECT_TRUE(trophies->IsShow);
  EXPECT_EQ(RuntimeParam::selectYear, 2023);
  // February is open and incomplete: the click closes the trophies, selects the month and, as it
  // is the current one, today's date. The calendar beneath is refreshed as well, as its label
  // shows.
  trophies->TrophyClick(2);
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeTrophy"));
  EXPECT_EQ(RuntimeParam::selectYear * 100 + RuntimeParam::selectMonth, 202402);
  EXPECT_EQ(RuntimeParam::selectDay, 10);
  EXPECT_EQ(MonthLabel(cal), LocalLanguage::GetStringById(57) + " 10");
}

TEST_F(Daily, ATaskTapStartsADailyGameOfTheListsOwnDay) {
  Done(2024, 1, 5, 1);
  // The selection differs from the list's day, so the checks at the end can tell which of the two
  // the game took.
  Select(2024, 2, 3);
  Calendar();
  auto* list = Ui().ShowLayer<DailyPlayUI>(2024, 1, 5);
  ASSERT_TRUE(list);
  StepSeconds(1);
  namespace L = DailyPlayUIPaths;
  const std::string row1 = std::string(L::kRowPrefix) + "1", row2 = std::string(L::kRowPrefix) + "2";
  // Task 1 is done and shows the replay label, text 72, while row 2 still offers its reward.
  EXPECT_EQ(SpriteOf(ImageAt(*list, row1 + "/right")), "btn_vip_play_2");
  EXPECT_EQ(TextAt(*list, row1 + "/right/btnTxt")->text(), LocalLanguage::GetStringById(72));
  EXPECT_EQ(TextAt(*list, row2 + "/middleTxt1")->text(), LocalLanguage::GetStringById(74) + " 2");
  EXPECT_EQ(TextAt(*list, row2 + "/right/rewardtxt")->text(), LocalLanguage::GetStringById(75) + " 1");
  int num = 0, count = 0;
  // The tasks of this day are drawn at random, so the expected number and count are read from the
  // store.
  Store().GetDailyNumCount(2024, 1, 5, 2, num, count);
  EXPECT_EQ(TextAt(*list, row2 + "/middleTxt2")->text(),
            LocalLanguage::GetStringById(73) + " " + std::to_string(num) + " x " + std::to_string(count));
  EXPECT_EQ(TextAt(*list, row2 + "/itemNum")->text(), std::to_string(num));

  list->BtnEvent(list->root()->Find(row1));  // done: nothing
  EXPECT_TRUE(list->IsShow);
  // Starting the game closes the list and the calendar under it.
  TapPart(*list, row2);
  EXPECT_FALSE(Ui().IsLayerShow("DailyPlayUI"));
  EXPECT_FALSE(Ui().IsLayerShow("DailyChallengeUI"));
  EXPECT_EQ(RuntimeParam::NowGameType, GameType::DailyChallenge);
  EXPECT_EQ(RuntimeParam::dailyTargetIndex, 2);
  EXPECT_EQ(RuntimeParam::dailyTargetNumber, num);
  EXPECT_EQ(RuntimeParam::dailyTargetCount, count);
  EXPECT_EQ(RuntimeParam::GetInstance().NowDifficult, 1);
  // The selection has moved from 3 February to 5 January, the day the list was opened for.
  EXPECT_EQ(RuntimeParam::selectYear * 10000 + RuntimeParam::selectMonth * 100 + RuntimeParam::selectDay, 20240105);

  // When the daily result leads back, the calendar opens on the day played.
  DailyChallengeUI& back = Calendar();
  EXPECT_EQ(MonthLabel(back), LocalLanguage::GetStringById(56) + " 5");
  // Five are still open: starting task 2 does not mark it done.
  EXPECT_EQ(TextAt(back, C::kUnsolvedNum)->text(), "5");
}

TEST_F(Daily, DailyStartsCountTheStreakByDay) {
  struct Case {
    int last, before, after;
  };
  // A first start gives 1, and a start on the day after the last one adds 1. A second start on the
  // same day leaves the streak alone, and a gap resets it to 1. A last day that lies after today,
  // as when the clock was set back, also keeps the streak.
  const Case cases[] = {{0, 0, 1}, {20240209, 4, 5}, {kToday, 4, 4}, {20240201, 4, 1}, {20240301, 4, 4}};
  RuntimeParam& rp = RuntimeParam::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    rp.SetLastDailyChallengeDay(c.last);
    rp.SetContinuousDailyChallengeDay(c.before);
    rp.SetDailyStartCount(7);
    auto* list = Ui().ShowLayer<DailyPlayUI>(2024, 2, 10);
    ASSERT_TRUE(list);
    StepSeconds(1);
    // Starting a task leaves it undone, so row 3 of the same day can be used for each case.
    list->BtnEvent(list->root()->Find(std::string(DailyPlayUIPaths::kRowPrefix) + "3"));
    EXPECT_EQ(rp.ContinuousDailyChallengeDay(), c.after);
    // The last day becomes today in each case, even where it was stored as a later date.
    EXPECT_EQ(rp.LastDailyChallengeDay(), kToday);
    EXPECT_EQ(rp.DailyStartCount(), 8);
    Step();
  }
}

TEST_F(Daily, StatisticsShowNineNumbersAndTheSuccessRate) {
  struct Rate {
    int complete, start;
    std::string text;
  };
  // The percentage is cut off, not rounded: 2 of 3 is 66.6 and shows 66%, 3 of 7 is 42.8 and shows
  // 42%. Zero starts give 0% and must not lead to a division by zero.
  for (const Rate& r : {Rate{2, 3, "66%"}, Rate{3, 7, "42%"}, Rate{0, 0, "0%"}, Rate{0, 5, "0%"}, Rate{5, 5, "100%"},
                        Rate{1, 3, "33%"}})
    EXPECT_EQ(DailyChallengeInfo::SuccessRate(r.complete, r.start), r.text) << r.complete << "/" << r.start;

  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetDailyCompleteCount(2);
  rp.SetDailyStartCount(3);
  rp.SetContinuousDailyChallengeDay(4);
  rp.SetNowContinuousSuccessCount(1);
  rp.SetBestContinuousSuccessCount(6);
  rp.SetBestScore(1234);
  for (int d = 1; d <= 31; ++d) Done(2024, 1, d, 3);
  // Marking January raised the counter by 31 times 3, or 93, so it is set back to the 2 wins that
  // the rate of 66% is based on.
  rp.SetDailyCompleteCount(2);
  auto* info = Ui().ShowLayer<DailyChallengeInfo>();
  ASSERT_TRUE(info);
  Step();
  std::vector<std::string> values;
  for (int i = 1; i <= 9; ++i)
    values.push_back(TextAt(*info, std::string(DailyChallengeInfoPaths::kRowPrefix) + std::to_string(i) + "/txt2")->text());
  EXPECT_EQ(values, (std::vector<std::string>{std::to_string(rp.Best20Count()), "1234", "1", "3", "2", "66%", "4", "1",
                                              "6"}));
  EXPECT_EQ(TextAt(*info, "Scroll View/Viewport/Content/item6/txt1")->text(), LocalLanguage::GetStringById(85));
  Ui().HideLayer("DailyChallengeInfo");

  // More wins than starts (an old save): the starts are raised to match.
  rp.SetDailyStartCount(1);
  Ui().ShowLayer<DailyChallengeInfo>();
  // The stored counter itself is raised from 1 to 2 as the screen opens, which keeps the rate from
  // going above 100%.
  EXPECT_EQ(rp.DailyStartCount(), 2);
}

TEST_F(Daily, TheRankScreenShowsTheOwnRowAndTheListOfTopRows) {
  // Three and two done tasks make the 5 expected as the own score below; the cached score is 99,
  // so the two cannot be mixed up.
  Done(2024, 2, 1, 3);
  Done(2024, 2, 2, 2);
  struct Case {
    int rank;
    std::string medal;  // "" hidden
  };
  // Ranks 1 to 3 have a medal, rank 4 has a number but no medal, and -1 hides both.
  for (const Case& c : {Case{1, "img_gold medal"}, Case{2, "img_Silver medal"}, Case{3, "img_Bronze Medal"},
                        Case{4, ""}, Case{-1, ""}}) {
    SCOPED_TRACE(c.rank);
    // The cached record is set before the screen opens, because the own row is filled from it. The
    // name carries markup on purpose.
    MySdkTool::mMyGamecenterDate = GameCenterDate(c.rank, "<b>Ann</b>", 99);
    auto* rank = Ui().ShowLayer<DailyRankUI>();
    ASSERT_TRUE(rank);
    Step(2);
    namespace R = DailyRankUIPaths;
    EXPECT_EQ(rank->root()->Find(R::kMyIndex)->activeSelf(), c.rank >= 0);
    if (c.rank >= 0) {
      EXPECT_EQ(TextAt(*rank, R::kMyIndex)->text(), std::to_string(c.rank));
    }
    EXPECT_EQ(TextAt(*rank, R::kMyName)->text(), "<b>Ann</b>");
    // With rich text off, the tags in a player's name appear as plain characters and cannot style
    // the row.
    EXPECT_FALSE(TextAt(*rank, R::kMyName)->supportRichText());
    EXPECT_EQ(TextAt(*rank, R::kMyScore)->text(), "5");  // the store's count, not the cached score
    EXPECT_EQ(rank->root()->Find(R::kMyMedal)->activeSelf(), !c.medal.empty());
    if (!c.medal.empty()) {
      EXPECT_EQ(SpriteOf(ImageAt(*rank, R::kMyMedal)), c.medal);
    }

    auto* list = rank->root()->Find(R::kList)->GetComponent<ScrollContent>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->dataCount(), 25);
    ASSERT_FALSE(list->liveItems().empty());
    // The list keeps objects for a part of its 25 entries and reuses them, so a row's rank comes
    // from its current Index, not from its place among the live items.
    for (const ScrollItem* row : list->liveItems()) {
      const int r = row->Index() + 1;
      engine::Object* o = row->object();
      EXPECT_EQ(o->Find(R::kRowIndex)->GetComponent<engine::Text>()->text(), std::to_string(r));
      // A recycled row must also switch its medal off again when it moves from the top three to a
      // later rank.
      EXPECT_EQ(o->Find(R::kRowMedal)->activeSelf(), r <= 3) << r;
      EXPECT_FALSE(o->Find(R::kRowName)->GetComponent<engine::Text>()->supportRichText());
    }
    // The end of the list holds ranks 16 to 25.
    list->GotoItem(24);
    // The set sorts the ranks, so its two ends are the lowest and the highest rank among the live
    // rows.
    std::set<int> tail;
    for (const ScrollItem* row : list->liveItems())
      tail.insert(std::stoi(row->object()->Find(R::kRowIndex)->GetComponent<engine::Text>()->text()));
    EXPECT_EQ(*tail.begin(), 16);
    EXPECT_EQ(*tail.rbegin(), 25);
    // Hidden at the end of a case, so that the next one opens the screen anew with its own rank.
    Ui().HideLayer("DailyRankUI");
    Step();
  }
}

}  // namespace
}  // namespace screens_test
