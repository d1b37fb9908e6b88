// The SDK hub: native answers become game effects, the leaderboard poll and
// its reply cache, the banner after the consent answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/RuntimeParam.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"
#include "services/AdEventManager.h"
#include "services/MySdkTool.h"
#include "services/SDKManager.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

using Calls = std::vector<std::string>;
using Rows = std::vector<GameCenterDate>;

// 25 rows, rank i named "P<i>" with score 1000 - i.
std::string TopRowsJson(int first, int last) {
  // Rank 7 becomes {"rank":7,"name":"P7","score":993}. A smaller range gives a partial list, which
  // one of the reply cases cuts open to add further rows.
  std::string out = "[";
  for (int rank = first; rank <= last; ++rank)
    out += (rank > first ? "," : "") + std::string("{\"rank\":") + std::to_string(rank) + ",\"name\":\"P" +
           std::to_string(rank) + "\",\"score\":" + std::to_string(1000 - rank) + "}";
  return out + "]";
}

// The 25 rows as they stand before a reply has filled them. A case in which nothing may change
// compares against these.
Rows FreshRows() {
  Rows rows;
  for (int rank = 1; rank <= 25; ++rank) rows.emplace_back(rank, "name", 0);
  return rows;
}

// Tests script the native answers, start the hub and read the results from the journal and from
// static fields. The scripts must come before Start, since the hub's first frame already asks for
// the leaderboards.
class SdkHub : public testing_world::WorldTest {
 protected:
  // The base prepares the world first. The AdEventManager component is added before a hub exists,
  // as hub callbacks count events that the tests read back with EventTime.
  void SetUp() override {
    WorldTest::SetUp();
    RuntimeParam::GetInstance();
    engine::Object::Create("AdEventManager")->AddComponent<AdEventManager>();
  }
  // The hub of the start scene; its first frame starts it.
  MySdkTool& Start() {
    hub_ = engine::Object::Create("MySdkTool")->AddComponent<MySdkTool>();
    Step();
    return *hub_;
  }
  // The leaderboard cache is static, so it outlives a single reply and would leak from one case
  // into the next. The own row starts with rank -1 and the step with 0.
  static void Forget() {
    MySdkTool::mGameCenterDates = FreshRows();
    MySdkTool::mMyGamecenterDate = GameCenterDate(-1, "name", 0);
    MySdkTool::mGetGameCenterStep = 0;
  }
  // Counts the calls of one of the two natives that a poll uses, which gives the number of polls
  // so far.
  static int Requests() { return journal::native::Count("ZQSDK", "gGCTSc"); }

 private:
  MySdkTool* hub_ = nullptr;
};

// ---------------------------------------------------------------- leaderboard replies

TEST_F(SdkHub, LeaderboardRepliesFillTheCacheByTheirShape) {
  auto& hub = Start();
  Rows top = FreshRows();
  // A row sits at index rank - 1. Cached names keep the quotes of the JSON text, so P1 is stored
  // with its quotation marks and the expected value needs them too.
  for (int rank = 1; rank <= 25; ++rank) top[rank - 1] = GameCenterDate(rank, "\"P" + std::to_string(rank) + "\"", 1000 - rank);
  Rows firstTen = FreshRows();
  for (int rank = 1; rank <= 10; ++rank) firstTen[rank - 1] = top[rank - 1];
  Rows hashName = FreshRows();
  hashName[2] = GameCenterDate(3, "\"a#b\"", 9);
  const GameCenterDate noOwn(-1, "name", 0);
  struct Case {
    const char* name;
    std::string reply;
    Rows rows;
    GameCenterDate own;
    int step;
    bool error;
  };
  // The number before the first "#" is added to the step, and only a positive one lets the rest
  // count. An array fills the rows and an object sets the own row. Wrongly typed, incomplete or
  // too large values skip their row quietly, but rank 26 ends the reading with an error: the ten
  // rows before it stay and the row after it is not taken. In the own row, "12" is read as 12, "x"
  // becomes 0 and the absent name keeps its default.
  const Case cases[] = {
      {"25 rows", "1#" + TopRowsJson(1, 25), top, noOwn, 1, false},
      {"the own row", R"(1#{"rank":7,"score":120,"name":"Ann"})", FreshRows(), GameCenterDate(7, "\"Ann\"", 120), 1, false},
      {"a failure", "0#" + TopRowsJson(1, 25), FreshRows(), noOwn, 0, false},
      {"a negative success number", "-1#" + TopRowsJson(1, 25), FreshRows(), noOwn, -1, false},
      {"rank 26 after 10 good rows", "1#" + TopRowsJson(1, 10).substr(0, TopRowsJson(1, 10).size() - 1) +
                                         R"(,{"rank":26,"name":"X","score":1},{"rank":11,"name":"Y","score":2}])",
       firstTen, noOwn, 1, true},
      {"not JSON", "1#[{\"rank\":1,", FreshRows(), noOwn, 1, true},
      {"no \"#\"", TopRowsJson(1, 25), FreshRows(), noOwn, 0, false},
      {"a \"#\" inside a name", R"(1#[{"rank":3,"name":"a#b","score":9}])", hashName, noOwn, 1, false},
      {"rows of the wrong kinds are skipped",
       R"(1#[{"rank":3,"name":"a#b","score":9},{"rank":4,"name":5,"score":1},{"rank":"5","name":"c","score":1},)"
       R"({"rank":6,"name":"d","score":1.5},{"rank":7,"name":"e"},7,{"rank":8,"name":"f","score":99999999999}])",
       hashName, noOwn, 1, false},
      {"an own row with numbers as text", R"(2#{"rank":"12","score":"x"})", FreshRows(), GameCenterDate(12, "name", 0), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    // Made anew in each case, so it counts only the errors of this reply.
    engine::LogCapture log;
    hub.OnGetGameCenterScoresCallBack(c.reply);
    EXPECT_EQ(MySdkTool::GetGameCenterDate(), c.rows);
    EXPECT_EQ(MySdkTool::GetMyGameCenterDate(), c.own);
    EXPECT_EQ(MySdkTool::mGetGameCenterStep, c.step);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.error);
  }
  EXPECT_EQ(MySdkTool::GetGameCenterDate(99), MySdkTool::GetGameCenterDate(24)) << "past the end: the last row";
}

TEST_F(SdkHub, TheLeaderboardsArePolledFiveTimesFiveSecondsApartUntilAReplyCounts) {
  Start();
  std::vector<double> at;
  // 2400 frames are 40 s. Five requests take up the first 20 s, and the rest shows that no sixth
  // follows.
  for (int f = 0; f < 40 * 60; ++f) {
    // Comparing the count before and after one frame gives the time of each request. The first was
    // sent inside Start, before this loop, and is therefore put in by hand below.
    const int before = Requests();
    Step();
    if (Requests() > before) at.push_back(engine::Time::time());
  }
  at.insert(at.begin(), 1.0 / 60);  // the first request went out in the hub's first frame
  ASSERT_EQ(Requests(), 5);
  ASSERT_EQ(at.size(), 5u);
  // A request can only go out on a frame, so each may be up to one frame off its multiple of five
  // seconds.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[0], 5.0 * static_cast<double>(i), 1.0 / 60 + 1e-6) << i;
  EXPECT_EQ(journal::native::Count("ZQSDK", "gPySc"), 5);
  EXPECT_EQ(journal::native::Count("ZQSDK", "gcahLP"), 0) << "the start call signed in already";
}

TEST_F(SdkHub, APollThatIsAnsweredStopsAndFillsTheCache) {
  journal::native::Script([](native_sim::Script& s) {
    // The replies are used up in this order, two for each poll. The first poll gets two zeros and
    // changes nothing. The second gets the rows and the own row, each adding 1, so the step goes
    // from 0 to 2 and the polling ends.
    s.leaderboardReplies = {"0#", "0#[]", "1#" + TopRowsJson(1, 25), R"(1#{"rank":4,"score":77,"name":"Me"})"};
  });
  Start();
  // 30 s leave room for further polls five seconds apart, so a count of 2 means the polling really
  // stopped.
  world().StepSeconds(30);
  EXPECT_EQ(Requests(), 2) << "the first pair of replies counted nothing";
  EXPECT_EQ(MySdkTool::mGetGameCenterStep, 2);
  EXPECT_EQ(MySdkTool::GetGameCenterDate(0), GameCenterDate(1, "\"P1\"", 999));
  EXPECT_EQ(MySdkTool::GetMyGameCenterDate(), GameCenterDate(4, "\"Me\"", 77));
}

// ---------------------------------------------------------------- the banner and consent

TEST_F(SdkHub, AConsentAnswerWithoutDialogShowsTheBannerOnceTheBannerIsReady) {
  // No answer comes by itself, so the test can give its own at a chosen moment.
  journal::native::Script([](native_sim::Script& s) { s.consentAnswer = std::nullopt; });
  Start();
  journal::Clear();
  // Set before the answer arrives: the answer has to be remembered until the banner is ready, and
  // the banner then shows on the next frame.
  AdControl::IsBannerInited = false;
  MySdkTool::OnShowGDPRDialogCallBack(0, "https://p.example", "https://v.example");
  Step(30);
  EXPECT_EQ(journal::native::Count("ZQSDK", "shB"), 0) << "not before the banner is initialised";
  AdControl::IsBannerInited = true;
  Step();
  EXPECT_EQ(journal::native::Of("ZQSDK", "rhPmtBr"), Calls{"ZQSDK.rhPmtBr(Ljava/lang/String;)V \"banner\""});
  EXPECT_EQ(journal::native::Count("ZQSDK", "shB"), 1);
  // The wait must end with the first show. If it did not, these frames would show the banner
  // again.
  Step(120);
  EXPECT_EQ(journal::native::Count("ZQSDK", "shB"), 1);
  EXPECT_FALSE(RuntimeParam::GetInstance().IsGetGDPRCallBack);
  // The simulator answers the show: counters and the banner's reports, the first ones once.
  EXPECT_EQ(AdEventManager::EventTime(27), 1);
  EXPECT_EQ(AdEventManager::EventTime(29), 1);
  EXPECT_EQ(journal::native::Of("YAMEvent"), (Calls{"YAMEvent(AX, )", "YAMEvent(AY, )", "YAMEvent(AAA, )"}));
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_A"), 1);
}

TEST_F(SdkHub, AConsentAnswerThatNeedsTheDialogNeverShowsTheBanner) {
  // The leading 1 says that a dialog is needed, and "#" separates the two links after it. The
  // answer arrives without a direct call of the callback.
  journal::native::Script([](native_sim::Script& s) { s.consentAnswer = "1#https://p.example#https://v.example"; });
  Start();
  Step(120);
  EXPECT_TRUE(RuntimeParam::GetInstance().IsGetGDPRCallBack);
  EXPECT_EQ(journal::native::Count("ZQSDK", "shB"), 0);
  EXPECT_EQ(journal::native::Count("GDPRTcfTools", "getTcfString"), 1) << "the consent string is read after every answer";
}

// The mark is kept in the prefs, not in the hub, so a second hub must not send the channel again.
TEST_F(SdkHub, TheChannelIsSentOncePerInstallation) {
  Start();
  engine::Object::Create("MySdkTool2")->AddComponent<MySdkTool>();
  EXPECT_EQ(journal::native::Of("ZQSDK", "setTGEPP"), Calls{R"(ZQSDK.setTGEPP(Ljava/lang/String;)V "{\"channel\": \"Android\"}")"});
  EXPECT_EQ(engine::Prefs::GetInt("tgaeventchannel", 0), 1);
}

// ---------------------------------------------------------------- full-screen ads

TEST_F(SdkHub, RewardAnswersSetTheRewardStateThroughTheReceiver) {
  Start();
  for (auto [type, state] : {std::pair{10, 1}, std::pair{11, 0}}) {
    // -1 is neither of the expected states, so a 0 afterwards proves that the answer wrote it.
    RuntimeParam::GetInstance().RewardState = -1;
    ASSERT_TRUE(native_sim::SendAnswer(type, "continue"));
    Step(3);
    EXPECT_EQ(RuntimeParam::GetInstance().RewardState, state) << type;
  }
}

TEST_F(SdkHub, TheFirstRewardedCloseOfTheRunSendsAAGOnlyOnce) {
  auto& hub = Start();
  // With None the close is handled as that of a rewarded ad. AAG comes only with the first such
  // close, and AAD with both. The last one depends on the game type: AAE in a normal game, AAF in
  // the daily challenge. A Resume ad sends AAN alone.
  AdControl::NowBigAdType = AdType::None;
  journal::Clear();
  hub.OnAdCloseCallBack();
  RuntimeParam::NowGameType = GameType::DailyChallenge;
  hub.OnAdCloseCallBack();
  // The game type is static, so it is put back for whatever runs next.
  RuntimeParam::NowGameType = GameType::Normal;
  EXPECT_EQ(journal::native::Of("YAMEvent"),
            (Calls{"YAMEvent(AAG, )", "YAMEvent(AAD, )", "YAMEvent(AAE, )", "YAMEvent(AAD, )", "YAMEvent(AAF, )"}));
  AdControl::NowBigAdType = AdType::Resume;
  journal::Clear();
  hub.OnAdCloseCallBack();
  EXPECT_EQ(journal::native::Of("YAMEvent"), Calls{"YAMEvent(AAN, )"});
}

TEST_F(SdkHub, AnAdOnScreenCoversTheBoardWithTheSoftPause) {
  auto& hub = Start();
  UiManager::GetInstance()->Run();
  journal::Clear();
  // The callback only queues the layer. The count is still 0 when it returns and is 1 after two
  // frames.
  hub.OnAdStartCallBack();
  EXPECT_EQ(journal::screens::Count("UiManager::ShowLayer(SoftPauseUI)"), 0) << "queued for the next frame";
  Step(2);
  EXPECT_EQ(journal::screens::Count("UiManager::ShowLayer(SoftPauseUI)"), 1);
}

TEST_F(SdkHub, AnInterstitialClickIsCountedAndReportedThreeWays) {
  auto& hub = Start();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Over makes the click an interstitial one, reported with its place, its number today and its
  // number in total. With None, further down, the same callback reports a video click with its
  // place only, and the interstitial total stays at 1.
  AdControl::NowBigAdType = AdType::Over;
  journal::Clear();
  hub.OnAdClickCallBack();
  EXPECT_EQ(journal::native::Of("YAMEvent"), Calls{"YAMEvent(AC, )"});
  EXPECT_EQ(journal::events::Sent("SendTGAEvent", "zvb_interstitial_click"),
            (std::vector<Calls>{{"zvb_interstitial_click", "[location]", "[bigend]"},
                                {"zvb_interstitial_click", "[click_times_day]", "[1]"},
                                {"zvb_interstitial_click", "[click_times_all]", "[1]"}}));
  EXPECT_EQ(rp.ClickInterstitialCount(), 1);
  AdControl::NowBigAdType = AdType::None;
  journal::Clear();
  hub.OnAdClickCallBack();
  EXPECT_EQ(journal::events::Sent("SendTGAEvent", "zvb_video_click"),
            (std::vector<Calls>{{"zvb_video_click", "[location]", "[continue]"}}));
  EXPECT_EQ(rp.AllClickAdCount(), 1) << "a video click is not an interstitial click";
}

TEST_F(SdkHub, TheConsentCopyReportsItsButtonWithoutSpaces) {
  std::string bits(200, '1');
  MySdkTool::SendPrivacyEvent(bits);
  // GDPRTcfTools ignores a 0 at this position, so the two readers can name different buttons for
  // the same string.
  bits[179] = '0';  // examined by this copy
  MySdkTool::SendPrivacyEvent(bits);
  // Positions 106 and 107 become "01". The 0 at 179 is still there, so this also shows that the
  // screen is decided before the refusals.
  bits[107] = '1';
  bits[106] = '0';
  MySdkTool::SendPrivacyEvent(bits);
  EXPECT_EQ(journal::events::Sent("SendTGAEvent", "zvb_GDPR_1"),
            (std::vector<Calls>{{"zvb_GDPR_1", "[button_1]", "[AcceptAll]"},
                                {"zvb_GDPR_1", "[button_1]", "[Confirmchoice]"},
                                {"zvb_GDPR_1", "[button_1]", "[Continue]"}}));
  // Four bits do not reach position 106, and the checked access throws instead of reading past the
  // end.
  EXPECT_THROW(MySdkTool::SendPrivacyEvent("0101"), std::out_of_range);
}

}  // namespace
