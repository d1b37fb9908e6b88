// Session analytics with a fake wall clock and the real key-value store:
// start events, lengths, long absences, ad leaves, the return-game report,
// the day change and the lengths carried across restarts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "bridge/ZQSDKCallBackHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/SesionEventManager.h"
#include "tests/framework/utils/user_file_data_support.h"
#include "tests/support/Journal.h"

namespace {

using Reason = SesionEventManager::ToPauseReason;

// The four sinks: the native SDK's TGA, Amazon KDS and Firebase events, and the data tester.
constexpr const char* kSinks[] = {"TGE", "onEventV3", "AoDE", "fiEV"};

// The fixture's day, 2024-05-17, in day ticks.
constexpr int64_t kToday = 638515008000000000LL;
// A tick is 100 ns, so a day is 86,400 s times 10,000,000 ticks. kToday is exactly 739,022 of
// these days counted from 0001-01-01, with no time of day in it.
constexpr int64_t kTicksPerDay = 864000000000LL;

// Drives the real session manager through pauses, frames and process restarts, then judges it from
// two sides: the events recorded by the native simulator and the values left in the store. Both
// are compared as exact text in most tests, so spacing, key order and separators are part of what
// is checked.
class SessionTest : public user_file_data_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    native_sim::RegisterAll();
  }
  // The first call after DestroyInstance begins a session, and its start events can be read
  // straight after it, without a frame in between. While the session lives, the same call just
  // returns it.
  SesionEventManager* Start() { return SesionEventManager::GetInstance(); }
  // The process ends in order and starts again: the store is written and read back.
  SesionEventManager* Relaunch() {
    SesionEventManager::DestroyInstance();
    Step();
    Restart();
    // The records are emptied before Start, so that what a test reads after a relaunch comes from
    // the new session's start and not from the one before.
    journal::Clear();
    native_sim::ClearCalls();
    return Start();
  }
  // A new installation at noon of the fixture's day.
  void Fresh() {
    // The loops over cases call this once per case. The old session goes before the store file is
    // deleted, and the clock returns to noon, so day counts begin at 1 again and the expected
    // clock texts hold for each case.
    SesionEventManager::DestroyInstance();
    Step();
    Store().DeleteFile();
    Crash();
    world().SetClockLocal(2024, 5, 17, 12, 0, 0);
    journal::Clear();
    native_sim::ClearCalls();
  }
  // Frames and the wall clock move together (the quarter second keeps the
  // summed frame times clear of a whole second when they are truncated).
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 90.25 s gives 5415 frames. These are 1805 groups of
    // 16 + 17 + 17 ms, so the wall clock moves by exactly 90,250 ms.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      world().AdvanceClock(16 + (i % 3 != 0 ? 1 : 0));  // 50 ms per 3 frames
      Step();
    }
  }
  // The clock moves without a Step, so the time away reaches the session through the wall clock
  // alone and adds nothing to the summed frame times.
  void Away(double seconds) {
    engine::Runtime::Get().SetApplicationPause(true);
    world().AdvanceClock(static_cast<int64_t>(seconds * 1000));
    engine::Runtime::Get().SetApplicationPause(false);
  }
  // Property texts of one event on one sink, in order.
  static std::vector<std::string> Sent(const std::string& sink, const std::string& event) {
    // The data tester's calls are recorded under another class than those of the other three
    // sinks. The recorded arguments are JSON texts, so each is parsed once to get the plain event
    // name and property text.
    const bool dataTester = sink == std::string("onEventV3");
    std::vector<std::string> texts;
    for (const auto& call : native_sim::CallsOf(dataTester ? "DataTesterHelper" : "ZQSDK", sink))
      if (call.args.size() == 2 && nlohmann::json::parse(call.args[0]) == event)
        texts.push_back(nlohmann::json::parse(call.args[1]).get<std::string>());
    return texts;
  }
  // The same texts on every sink (what most session events promise).
  static std::vector<std::string> SentEverywhere(const std::string& event) {
    // The first sink's texts serve as the reference for all four. A mismatch is reported without
    // stopping the test, and an empty result means that no sink got the event only as long as
    // these comparisons hold.
    auto first = Sent(kSinks[0], event);
    for (const char* sink : kSinks) EXPECT_EQ(Sent(sink, event), first) << sink << " " << event;
    return first;
  }
  // Builds the exact property text, with a space after the colon before numbers but none before
  // the quoted kind. MinText(1200, "resume", 2, 90, 90) starts with {"interval": 1200,"kind":
  // "resume","day_times": 2.
  static std::string MinText(int interval, const char* kind, int dayTimes, int length, int noAds) {
    return "{\"interval\": " + std::to_string(interval) + ",\"kind\": \"" + kind +
           "\",\"day_times\": " + std::to_string(dayTimes) + ",\"session_length\": " + std::to_string(length) +
           ",\"session_length_noads\": " + std::to_string(noAds) + "}";
  }
  std::string Records() { return Store().GetStringForKey(SesionEventManager::ZVB_SESSION_RETURN_GAME, ""); }
  // One stored return, such as restart#638515008000000000#0. The flag is 0 while the return waits
  // to be reported and 1 once it has been; records are joined with ^.
  static std::string Record(const char* kind, int64_t day, char flag) {
    return std::string(kind) + "#" + std::to_string(day) + "#" + flag;
  }
};

TEST_F(SessionTest, FirstRunEverStoresTheDayAndSendsBothStartEventsWithNothingCounted) {
  Start();
  EXPECT_EQ(Store().GetLongForKey(SesionEventManager::LAST_SESSION_DAY, 0), kToday);
  EXPECT_EQ(SentEverywhere("zvb_session_10_min"), std::vector<std::string>{MinText(0, "restart", 1, 0, 0)});
  EXPECT_EQ(SentEverywhere("zvb_session_30_min"), std::vector<std::string>{MinText(0, "restart", 1, 0, 0)});
  EXPECT_EQ(Records(), Record("restart", kToday, '0'));
  // A length belongs to a stretch that has ended, so a start sends none. The single return just
  // stored is not yet enough for a report either.
  EXPECT_TRUE(SentEverywhere("zvb_session_length").empty());
  EXPECT_TRUE(SentEverywhere("zvb_session_return_game").empty());
}

TEST_F(SessionTest, LeavingSendsTheStretchAndLongAbsencesSendTheMinuteEvents) {
  struct Case {
    double awaySeconds;
    int interval10, interval30;  // -1: not sent
  };
  // 540 s stays under both limits, 1200 s passes the 10-minute limit of 600 s but not the
  // 30-minute one of 1800 s, and 2400 s passes both. The interval sent is the time away in
  // seconds.
  const Case cases[] = {
      {9 * 60, -1, -1},
      {20 * 60, 1200, -1},
      {40 * 60, 2400, 2400},
      {-5 * 60, -1, -1},  // the clock was set back: no time away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.awaySeconds);
    Fresh();
    Start();
    Play(90.25);
    journal::Clear();
    native_sim::ClearCalls();
    // The pause is made by hand instead of through Away, because the length event has to be there
    // at the moment of leaving, before the clock moves on.
    engine::Runtime::Get().SetApplicationPause(true);
    EXPECT_EQ(SentEverywhere("zvb_session_length"),
              std::vector<std::string>{"{\"session_length\": 90,\"session_length_noads\": 90,"
                                       "\"session_interGame_time\": \"05/17/2024 12:00:00\","
                                       "\"session_pause_time\": \"05/17/2024 12:01:30\"}"});
    world().AdvanceClock(static_cast<int64_t>(c.awaySeconds * 1000));
    engine::Runtime::Get().SetApplicationPause(false);
    auto ten = SentEverywhere("zvb_session_10_min");
    auto thirty = SentEverywhere("zvb_session_30_min");
    if (c.interval10 < 0) {
      EXPECT_TRUE(ten.empty());
    } else {
      // The start already sent the day's first event, so this one is number 2. Its lengths are the
      // 90 s played since that event; the time away is in the interval and not in them.
      EXPECT_EQ(ten, std::vector<std::string>{MinText(c.interval10, "resume", 2, 90, 90)});
    }
    if (c.interval30 < 0) {
      EXPECT_TRUE(thirty.empty());
    } else {
      EXPECT_EQ(thirty, std::vector<std::string>{MinText(c.interval30, "resume", 2, 90, 90)});
    }
    // More than 300 s since the start: the returns are reported and marked.
    const char flag = 90 + c.awaySeconds > 300 ? '1' : '0';
    // For 9 minutes away, 90 + 540 = 630 s marks both records, including the one from the start.
    // With the clock set back, 90 - 300 is negative and both keep waiting.
    EXPECT_EQ(Records(), Record("restart", kToday, flag) + "^" + Record("resume", kToday, flag));

    // The next stretch starts at the return and at zero.
    Play(30.25);
    journal::Clear();
    native_sim::ClearCalls();
    engine::Runtime::Get().SetApplicationPause(true);
    auto length = SentEverywhere("zvb_session_length");
    ASSERT_EQ(length.size(), 1u);
    // rfind with position 0 tests for a prefix. The two clock texts that follow in the event
    // differ from case to case and are left out of the comparison.
    EXPECT_EQ(length[0].rfind("{\"session_length\": 30,\"session_length_noads\": 30,", 0), 0u) << length[0];
    engine::Runtime::Get().SetApplicationPause(false);
  }
}

TEST_F(SessionTest, AnAdLeaveSendsNoLengthAndAddsCappedTimeToTheWithAdsCountersOnly) {
  struct Case {
    bool rewarded;
    double awaySeconds;
    float added;
  };
  // An interstitial adds at most 45 s and a rewarded video at most 75 s. The 30 s leave is under
  // the cap and is added whole, and a clock set back adds zero rather than a negative time.
  const Case cases[] = {
      {false, 120, 45},
      {true, 120, 75},
      {false, 30, 30},
      {true, -60, 0},  // the clock was set back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rewarded << " " << c.awaySeconds);
    Fresh();
    auto* session = Start();
    Play(10.25);
    journal::Clear();
    native_sim::ClearCalls();
    if (c.rewarded)
      session->ZQSDKShowRewardVideo("continue");
    else
      session->ZQSDKShowInterstitial("over");
    // The request alone sets the reason, before the ad is on screen and before the game is paused.
    EXPECT_EQ(session->pauseReason(), c.rewarded ? Reason::Reward : Reason::Interstitial);
    session->OnFullScreenAdShow();
    engine::Runtime::Get().SetApplicationPause(true);
    EXPECT_TRUE(SentEverywhere("zvb_session_length").empty());
    world().AdvanceClock(static_cast<int64_t>(c.awaySeconds * 1000));
    engine::Runtime::Get().SetApplicationPause(false);
    // The return itself uses up the reason. The close that comes afterwards must not add the ad
    // time a second time, which the lengths below would show.
    EXPECT_EQ(session->pauseReason(), Reason::None);
    session->OnFullScreenAdClose();
    // All three pairs of counters are checked, since each is kept separately. The longest leave of
    // 120 s is too short for a minute event, so the 10- and 30-minute counters still run from the
    // start. The 0.05 s allow for the summing of frame times.
    EXPECT_NEAR(session->zvbSesionLengthSec(), 10.25 + c.added, 0.05);
    EXPECT_NEAR(session->zvbSesionLengthNoAdsSec(), 10.25, 0.05);
    EXPECT_NEAR(session->zvbSesion10MinLengthSec(), 10.25 + c.added, 0.05);
    EXPECT_NEAR(session->zvbSesion10MinLengthNoAdsSec(), 10.25, 0.05);
    EXPECT_NEAR(session->zvbSesion30MinLengthSec(), 10.25 + c.added, 0.05);
    EXPECT_NEAR(session->zvbSesion30MinLengthNoAdsSec(), 10.25, 0.05);
    // The return is stored with the kind "ads". At most 10.25 + 120 s have passed since the start,
    // so nothing is reported and both flags stay 0.
    EXPECT_EQ(Records(), Record("restart", kToday, '0') + "^" + Record("ads", kToday, '0'));

    // The stretch goes on through the ad and ends at the next real leave.
    engine::Runtime::Get().SetApplicationPause(true);
    // With the reason used up, this pause counts as a real leave. For the interstitial of 120 s it
    // sends 10 + 45 = 55 with ads and 10 without.
    auto length = SentEverywhere("zvb_session_length");
    ASSERT_EQ(length.size(), 1u);
    const std::string expected = "{\"session_length\": " + std::to_string(10 + static_cast<int>(c.added)) +
                                 ",\"session_length_noads\": 10,";
    EXPECT_EQ(length[0].rfind(expected, 0), 0u) << length[0];
    engine::Runtime::Get().SetApplicationPause(false);
  }
}

TEST_F(SessionTest, AnAdThatNeverTookTheGameAwayDoesNotSwallowTheNextLeave) {
  struct Case {
    const char* name;
    void (*afterShow)(SesionEventManager&);
  };
  // In each case an ad was requested but the game is still in front when the ad is over. In the
  // last one OnFullScreenAdShow never comes, so a request without a shown ad must not turn the
  // next pause into an ad leave.
  const Case cases[] = {
      {"refused video", [](SesionEventManager& s) {
         s.ZQSDKShowRewardVideo("continue");
         s.OnFullScreenAdShow();
         s.OnRewardVideoNotEarnReward();
       }},
      {"failed interstitial", [](SesionEventManager& s) {
         s.ZQSDKShowInterstitial("pause");
         s.OnInterstitialShowFailed();
       }},
      {"interstitial closed in place", [](SesionEventManager& s) {
         s.ZQSDKShowInterstitial("pause");
         s.OnFullScreenAdShow();
         s.OnFullScreenAdClose();
       }},
      {"no ad on screen", [](SesionEventManager& s) { s.ZQSDKShowRewardVideo("continue"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto* session = Start();
    Play(20.25);
    c.afterShow(*session);
    journal::Clear();
    native_sim::ClearCalls();
    engine::Runtime::Get().SetApplicationPause(true);
    auto length = SentEverywhere("zvb_session_length");
    ASSERT_EQ(length.size(), 1u);
    EXPECT_EQ(length[0].rfind("{\"session_length\": 20,\"session_length_noads\": 20,", 0), 0u) << length[0];
    // Had this been taken for an ad leave, 120 s would have added 45 or 75 s to the with-ads
    // counters. The total of about 140 s stays below the 300 s of a report, so both flags remain
    // 0.
    world().AdvanceClock(120000);
    engine::Runtime::Get().SetApplicationPause(false);
    // A normal return: no ad time, a resume record.
    EXPECT_FLOAT_EQ(session->zvbSesion10MinLengthSec(), session->zvbSesion10MinLengthNoAdsSec());
    EXPECT_EQ(Records(), Record("restart", kToday, '0') + "^" + Record("resume", kToday, '0'));
  }
}

TEST_F(SessionTest, TheNativeAnswersReachThePauseReason) {
  auto* session = Start();
  // The callback helper is created before any answer is sent, and the pause reason is read only
  // after further frames have run.
  ZQSDKCallBackHelper::GetInstance();
  Step(3);
  session->ZQSDKShowRewardVideo("continue");
  ASSERT_TRUE(native_sim::SendAnswer(6, ""));
  ASSERT_TRUE(native_sim::SendAnswer(11, "continue"));
  Step(3);
  EXPECT_EQ(session->pauseReason(), Reason::None);
  session->ZQSDKShowInterstitial("over");
  ASSERT_TRUE(native_sim::SendAnswer(6, ""));
  ASSERT_TRUE(native_sim::SendAnswer(7, ""));
  Step(3);
  EXPECT_EQ(session->pauseReason(), Reason::None);
}

// The close and the refusal both arrive while the game is still paused. Unlike a refusal with the
// game in front, they must not clear the reason, or the return would count as a normal one.
TEST_F(SessionTest, AReturnedRefusalAfterARealAdLeaveKeepsTheAdAccounting) {
  auto* session = Start();
  session->ZQSDKShowRewardVideo("continue");
  session->OnFullScreenAdShow();
  engine::Runtime::Get().SetApplicationPause(true);
  world().AdvanceClock(100000);
  session->OnFullScreenAdClose();  // still away: the return does the accounting
  session->OnRewardVideoNotEarnReward();
  engine::Runtime::Get().SetApplicationPause(false);
  // The 100 s away are capped at the 75 s of a rewarded video. Taking the difference of the two
  // counters leaves out any frame time they share.
  EXPECT_NEAR(session->zvbSesionLengthSec() - session->zvbSesionLengthNoAdsSec(), 75, 1e-3);
  EXPECT_TRUE(SentEverywhere("zvb_session_length").empty());
}

TEST_F(SessionTest, TheSixthStartOfADayReportsItsReturnsAndLaterReportsCountOn) {
  Start();
  // One start and four relaunches make five waiting returns, which send nothing. The clock is not
  // moved by the test here, so it is the sixth return that sets off the report and not the 300 s.
  for (int i = 0; i < 4; ++i) Relaunch();
  EXPECT_TRUE(SentEverywhere("zvb_session_return_game").empty());
  Relaunch();
  EXPECT_EQ(Sent("TGE", "zvb_session_return_game"),
            std::vector<std::string>{"{\"return_game_times\": 6,\"kind_1\": [\"restart\", \"restart\", \"restart\", "
                                     "\"restart\", \"restart\", \"restart\"],\"day_times_array\": [1, 2, 3, 4, 5, 6]}"});
  // The same report in its flat form: the lists become single texts joined with underscores.
  EXPECT_EQ(Sent("AoDE", "zvb_session_return_game"),
            std::vector<std::string>{"{\"return_game_times\": 6,\"kind_1\": \"restart_restart_restart_restart_"
                                     "restart_restart\",\"day_times_array\": \"1_2_3_4_5_6\"}"});
  std::string reported;
  for (int i = 0; i < 6; ++i) reported += (i ? "^" : "") + Record("restart", kToday, '1');
  EXPECT_EQ(Records(), reported);
  // The day's sixth 10-minute event.
  EXPECT_EQ(SentEverywhere("zvb_session_10_min"), std::vector<std::string>{MinText(0, "restart", 6, 0, 0)});

  // A return more than 300 s after that report: grouped to TGA and the data
  // tester, flat to Amazon KDS and Firebase, numbered after the six.
  journal::Clear();
  native_sim::ClearCalls();
  auto* session = SesionEventManager::GetInstance();
  session->ZQSDKShowInterstitial("resume");
  session->OnFullScreenAdShow();
  // 301 s is just over the limit, so a single waiting return is enough for a report this time. Its
  // day number is 7 because the six returns already reported still count.
  Away(301);
  const std::vector<std::string> grouped{
      "{\"return_game_times\": 1,\"kind_1\": [\"ads\"],\"day_times_array\": [7]}"};
  const std::vector<std::string> flat{"{\"return_game_times\": 1,\"kind_1\": \"ads\",\"day_times_array\": \"7\"}"};
  EXPECT_EQ(Sent("TGE", "zvb_session_return_game"), grouped);
  EXPECT_EQ(Sent("onEventV3", "zvb_session_return_game"), grouped);
  EXPECT_EQ(Sent("AoDE", "zvb_session_return_game"), flat);
  EXPECT_EQ(Sent("fiEV", "zvb_session_return_game"), flat);
  // Newly reported records are put in front of those reported earlier.
  EXPECT_EQ(Records(), Record("ads", kToday, '1') + "^" + reported);

  // Within 300 s of the last report nothing is reported.
  journal::Clear();
  native_sim::ClearCalls();
  Away(200);
  EXPECT_TRUE(SentEverywhere("zvb_session_return_game").empty());
}

TEST_F(SessionTest, TheReportGroupsEarlierDaysFirstAndSkipsUnreadableRecords) {
  const int64_t yesterday = kToday - kTicksPerDay;
  // With today already stored as the last day, the start does not count as a day change, which
  // would clear out some of the records prepared below.
  Store().SetLongForKey(SesionEventManager::LAST_SESSION_DAY, kToday);
  Store().SetStringForKey(SesionEventManager::ZVB_SESSION_RETURN_GAME,
                          Record("resume", kToday, '1') + "^" + Record("ads", yesterday, '0') + "^resume#x#0^junk^" +
                              Record("resume", kToday, '0') + "^" + Record("restart", yesterday, '1'));
  engine::LogCapture log;
  auto* session = Start();
  journal::Clear();
  native_sim::ClearCalls();
  Away(400);
  (void)session;
  // Yesterday's ads return is number 2, after the reported restart of that day. Today's three are
  // numbers 2 to 4, after the reported resume; they are the stored one, this start and the return
  // from Away. The total of 5 is one more than the four listed, as an unreadable record is still
  // counted.
  EXPECT_EQ(Sent("TGE", "zvb_session_return_game"),
            std::vector<std::string>{"{\"return_game_times\": 5,\"kind_1\": [\"ads\", \"resume\", \"restart\", "
                                     "\"resume\"],\"day_times_array\": [2, 2, 3, 4]}"});
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "SessionEventManager Error In SendZvbSessionReturnGameEvent"),
            1);
  // After the report yesterday's records and the unreadable ones are gone. Today's three new ones
  // stand before the one reported earlier.
  EXPECT_EQ(Records(), Record("resume", kToday, '1') + "^" + Record("restart", kToday, '1') + "^" +
                           Record("resume", kToday, '1') + "^" + Record("resume", kToday, '1'));
}

TEST_F(SessionTest, MidnightResetsTheDayWithinASecondAndKeepsOnlyReportedRecordsOfWaitingDays) {
  const int64_t yesterday = kToday - kTicksPerDay;
  world().SetClockLocal(2024, 5, 17, 23, 59, 58);
  Store().SetLongForKey(SesionEventManager::LAST_SESSION_DAY, kToday);
  Store().SetStringForKey(SesionEventManager::ZVB_SESSION_RETURN_GAME,
                          Record("resume", yesterday, '1') + "^" + Record("resume", kToday, '1'));
  Start();
  ASSERT_EQ(Store().GetIntForKey(SesionEventManager::ZVB_SESSION_10_MIN_DAYTIME, -1), 1);
  Play(2.0);  // now 00:00:00 of the 18th
  // The day is checked in steps of a second, so one more second makes sure that a check falls
  // after midnight.
  Play(1.0);
  EXPECT_EQ(Store().GetLongForKey(SesionEventManager::LAST_SESSION_DAY, 0), kToday + kTicksPerDay);
  EXPECT_EQ(Store().GetIntForKey(SesionEventManager::ZVB_SESSION_10_MIN_DAYTIME, -1), 0);
  EXPECT_EQ(Store().GetIntForKey(SesionEventManager::ZVB_SESSION_30_MIN_DAYTIME, -1), 0);
  // The 17th still has a waiting restart, and its reported resume is kept because the later report
  // needs it to number that restart as 2. The 16th has nothing waiting, so its record is dropped.
  EXPECT_EQ(Records(), Record("resume", kToday, '1') + "^" + Record("restart", kToday, '0'));
  // A return after midnight records the new day.
  Away(60);
  EXPECT_EQ(Records(), Record("resume", kToday, '1') + "^" + Record("restart", kToday, '0') + "^" +
                           Record("resume", kToday + kTicksPerDay, '0'));
}

TEST_F(SessionTest, MinuteLengthsSurviveARestartOnceAndABadStoredValueCountsAsZero) {
  Start();
  Play(100.5);
  // The last 1-s step stored the lengths of second 100.
  const std::string stored = Store().GetStringForKey(SesionEventManager::ZVB_SESSION_10_MIN_LENSEC, "");
  // stof stops at the #, which gives the with-ads length. The expected events are built from the
  // stored value and not from 100, since frame sums may put the last store slightly off the full
  // second.
  const int seconds = static_cast<int>(std::stof(stored));
  ASSERT_NEAR(seconds, 100, 1) << stored;
  Relaunch();
  EXPECT_EQ(SentEverywhere("zvb_session_10_min"),
            std::vector<std::string>{MinText(0, "restart", 2, seconds, seconds)});
  EXPECT_EQ(SentEverywhere("zvb_session_30_min"),
            std::vector<std::string>{MinText(0, "restart", 2, seconds, seconds)});
  // Right after the start events the counters are stored as zero, so a second
  // restart before the next 1-s step cannot send them again.
  Relaunch();
  EXPECT_EQ(SentEverywhere("zvb_session_10_min"), std::vector<std::string>{MinText(0, "restart", 3, 0, 0)});

  // In turn: a first part that is no number, a missing separator, a decimal comma, and two empty
  // parts.
  for (const char* bad : {"abc#1", "12.5", "1,5#2", "#"}) {
    SCOPED_TRACE(bad);
    // The old session is ended before the store is changed, because a running one writes these
    // same keys every second.
    SesionEventManager::DestroyInstance();
    Step();
    Store().SetStringForKey(SesionEventManager::ZVB_SESSION_10_MIN_LENSEC, bad);
    // A valid value under the other key shows that the two are parsed independently: 7 and 3 must
    // arrive although the 10-minute text is bad.
    Store().SetStringForKey(SesionEventManager::ZVB_SESSION_30_MIN_LENSEC, "7#3");
    journal::Clear();
    native_sim::ClearCalls();
    engine::LogCapture log;
    Start();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "InitAll Parse zvbSesion10Min Fail "), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "InitAll Parse zvbSesion30Min Fail "), 0);
    auto ten = SentEverywhere("zvb_session_10_min");
    ASSERT_EQ(ten.size(), 1u);
    // Only the end of the text is compared, because the day's event number rises with each pass of
    // the loop.
    EXPECT_NE(ten[0].find("\"session_length\": 0,\"session_length_noads\": 0}"), std::string::npos) << ten[0];
    auto thirty = SentEverywhere("zvb_session_30_min");
    ASSERT_EQ(thirty.size(), 1u);
    EXPECT_NE(thirty[0].find("\"session_length\": 7,\"session_length_noads\": 3}"), std::string::npos) << thirty[0];
    // The start has already replaced the bad text, so the next start will not fail on it again.
    EXPECT_EQ(Store().GetStringForKey(SesionEventManager::ZVB_SESSION_10_MIN_LENSEC, ""), "0#0");
  }
}

TEST_F(SessionTest, LengthsAreStoredEverySecondAsInvariantText) {
  Start();
  Play(2.5);
  const std::string text = Store().GetStringForKey(SesionEventManager::ZVB_SESSION_10_MIN_LENSEC, "");
  auto hash = text.find('#');
  ASSERT_NE(hash, std::string::npos) << text;
  // After 2.5 s the last store was at second 2, so the text holds about 2.0 and not 2.5.
  EXPECT_NEAR(std::stof(text.substr(0, hash)), 2.0, 0.02) << text;
  EXPECT_EQ(text.find(','), std::string::npos);
}

TEST(SessionFormats, DayTicksDateTextAndFloats) {
  EXPECT_EQ(SesionEventManager::DayTicks(1, 1, 1), 0);
  // The Unix epoch lies 719,162 days after 0001-01-01. The 2024 pair below spans February 29,
  // hence two days instead of one.
  EXPECT_EQ(SesionEventManager::DayTicks(1970, 1, 1), 621355968000000000LL);
  EXPECT_EQ(SesionEventManager::DayTicks(2024, 5, 17), kToday);
  EXPECT_EQ(SesionEventManager::DayTicks(2024, 3, 1) - SesionEventManager::DayTicks(2024, 2, 28), 2 * kTicksPerDay);

  // This test does not use the fixture, so it brings its own world for the clock. The last
  // argument is the offset from UTC in seconds, and the text must show the local time in both
  // directions, with month first, two-digit fields and a 24-hour clock.
  testing_world::World world;
  world.SetClockLocal(2026, 12, 26, 9, 45, 3, 3 * 3600);
  EXPECT_EQ(SesionEventManager::NowText(), "12/26/2026 09:45:03");
  world.SetClockLocal(2027, 1, 2, 23, 5, 9, -5 * 3600);
  EXPECT_EQ(SesionEventManager::NowText(), "01/02/2027 23:05:09");

  // Each float must come back exactly, not just nearly. Six significant digits would turn
  // 123456.78 into 123457.
  for (float v : {0.0f, 1.5f, 100.01667f, 123456.78f}) {
    const std::string text = SesionEventManager::FloatText(v);
    EXPECT_EQ(std::stof(text), v) << text;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
  }
}

}  // namespace
