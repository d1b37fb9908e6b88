// The ad placement policy: cool-down, switches, the steps of an interstitial
// and of the rewarded continue, the ad-event counters, the A/B slots and the
// remote configuration, as the native simulator saw them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "services/AdControl.h"
#include "services/AdEventManager.h"
#include "services/MySdkTool.h"
#include "services/SDKManager.h"
#include "services/SesionEventManager.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

using Calls = std::vector<std::string>;
// Argument part of the JNI signature as the journal prints it. The tests add the return type and
// the quoted argument, which gives for example ZQSDK.iCSIG(Ljava/lang/String;)I "daily_fail".
constexpr const char* kS = "(Ljava/lang/String;)";

// Every counter pair, N -> {event_N, event_r_N}.
std::map<int, std::pair<int, int>> CounterPairs() {
  std::map<int, std::pair<int, int>> out;
  // A pair is kept as soon as one half is nonzero, so a step that wrote just one of its two keys
  // would show up as {1, 0} and fail the comparison. An empty map means that nothing was counted.
  for (int n = 1; n <= AdEventManager::kCounters; ++n)
    if (int t = AdEventManager::EventTime(n), r = AdEventManager::EventResume(n); t || r) out[n] = {t, r};
  return out;
}

// Fixture with the objects the ad policy needs at run time and a native side that answers "ready"
// for both kinds of ad. Tests change AdControl's static switches and the native script, call the
// policy and then read the journal of native calls, events and screens.
class AdPolicy : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    events_ = engine::Object::Create("AdEventManager")->AddComponent<AdEventManager>();
    RuntimeParam::GetInstance();
    SesionEventManager::GetInstance();  // made at start by the game
    // Ready is the default, so a test that expects a refusal has to cause it itself.
    Ready(1, 1);
    // Comes last, so that calls made while the objects were created do not enter the counts of the
    // test.
    journal::Clear();
  }
  AdControl& Ads() { return AdControl::GetInstance(); }
  AdEventManager& Events() { return *events_; }
  // Counts the calls of one ZQSDK method since the journal was last cleared.
  static int Native(const char* method) { return journal::native::Count("ZQSDK", method); }
  // Sets the answers for placements without an entry of their own; an entry in interstitialReady
  // wins over the default. Other settings of the script stay as they are.
  static void Ready(int interstitial, int reward) {
    journal::native::Script([=](native_sim::Script& s) {
      s.interstitialReadyDefault = interstitial;
      s.rewardReadyDefault = reward;
    });
  }

 private:
  AdEventManager* events_ = nullptr;
};

// ---------------------------------------------------------------- cool-down

TEST_F(AdPolicy, TheCoolDownHoldsInterstitialsUntilItsSecondsHavePassed) {
  // Set by hand, so the limit does not depend on a remote value.
  AdControl::InterCD = 30;
  struct Case {
    float advance;  // seconds stepped before the case
    bool passes;
  };
  // The clock starts at 0 and nothing has closed: 29.9 s holds, 30 s passes.
  for (const Case& c : {Case{29.9f, false}, Case{0.1f, true}}) {
    // One frame as long as the whole advance. The clock reads 29.9 s in the first case and 29.9 +
    // 0.1 = 30 s in the second, so the limit itself already passes.
    Step(1, c.advance);
    SCOPED_TRACE(engine::Time::time());
    journal::Clear();
    engine::LogCapture log;
    Ads().ReachInterstitial(AdType::Pause);
    // One reach makes two native calls, rhPmtIl and trPmtInl. While the cool-down holds neither
    // goes out, and the log line is the only trace.
    EXPECT_EQ(Native("rhPmtIl"), c.passes ? 1 : 0);
    EXPECT_EQ(Native("trPmtInl"), c.passes ? 1 : 0);
    EXPECT_EQ(log.Contains("reachinterstitial Pause cd not allow"), !c.passes);
    // The fetch does not look at the cool-down: the should report goes out either way.
    EXPECT_TRUE(Ads().IsFetchBigAd(AdType::Pause));
    EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_interstitial_should"), 1);
    // The show checks the cool-down by itself: a fetch that answered true just before does not get
    // an ad through. When held, it opens no break screen and sends no event.
    Ads().ShowBigAd(AdType::Pause);
    EXPECT_EQ(journal::screens::Count("UiManager::ShowLayer(ADBreak)"), c.passes ? 1 : 0);
    EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_interstitial"), c.passes ? 1 : 0);
  }
}

TEST_F(AdPolicy, OnlyAnInterstitialCloseRestartsTheCoolDown) {
  AdControl::InterCD = 30;
  // The component that receives the close callback, called directly here in place of a real ad
  // closing.
  auto* hub = engine::Object::Create("MySdkTool")->AddComponent<MySdkTool>();
  // 40 s is past the 30 s limit, so the test starts with interstitials allowed and a restart of
  // the cool-down can be seen.
  Step(1, 40.0f);
  ASSERT_FALSE(Ads().InCoolDown());

  // The close callback carries no type. It tells the kinds apart by NowBigAdType, where None
  // stands for a rewarded video, so whoever shows an ad has to set that field first.
  AdControl::NowBigAdType = AdType::None;  // a rewarded video closes
  hub->OnAdCloseCallBack();
  EXPECT_FALSE(Ads().InCoolDown());

  AdControl::NowBigAdType = AdType::Show20;  // an interstitial closes
  hub->OnAdCloseCallBack();
  // The close is stamped with the clock, 40 s, so the next interstitial is allowed from 40 + 30 =
  // 70 s on: 69.5 s still holds, 70 s passes.
  EXPECT_FLOAT_EQ(Ads().lastInterTime(), 40.0f);
  EXPECT_TRUE(Ads().InCoolDown());
  Step(1, 29.5f);
  EXPECT_TRUE(Ads().InCoolDown());
  Step(1, 0.5f);
  EXPECT_FALSE(Ads().InCoolDown());
}

// ---------------------------------------------------------------- switches

TEST_F(AdPolicy, SwitchedOffPlacementsAnswerFalseAndSendNothingDailyOnesHaveNoSwitch) {
  // The static switches of the six placements that have one. Both groups are tried below: first
  // these, then the daily ones.
  for (bool* s : {&AdControl::CanShowAdBigEnd, &AdControl::CanShowAdOpen, &AdControl::CanShowAdPause,
                  &AdControl::CanShowAdResume, &AdControl::CanShowAdNumer15, &AdControl::CanShowAdNumer20})
    *s = false;
  // Guards the check two lines down, which would mean nothing if the flag had been used up before.
  ASSERT_TRUE(Ads().IsFirstFetchOpenAd());
  EXPECT_FALSE(Ads().IsFetchBigAd(AdType::Open));
  EXPECT_FALSE(Ads().IsFirstFetchOpenAd()) << "Open is tried once per run, switched off or not";
  // Two rounds, because a refusal must repeat. Only Open has a one-time flag.
  for (int round = 0; round < 2; ++round)
    for (AdType t : {AdType::Over, AdType::Pause, AdType::Resume, AdType::Show15, AdType::Show20}) {
      EXPECT_FALSE(Ads().IsFetchBigAd(t)) << AdControl::MemberName(t);
      // NowBigAdType is set even by a fetch that is refused, so it names the placement last asked
      // for and does not prove that an ad was shown.
      EXPECT_EQ(AdControl::NowBigAdType, t);
    }
  // The switch is checked before anything else: the native side is not asked, and no counter, code
  // or event records the attempt.
  EXPECT_EQ(Native("iCSIG"), 0);
  EXPECT_TRUE(CounterPairs().empty());
  EXPECT_EQ(journal::events::Count("SendTGAEvent", "zvb_interstitial_should"), 0);

  for (AdType t : {AdType::DailyShow15, AdType::DailySuccess, AdType::DailyFail})
    EXPECT_TRUE(Ads().IsFetchBigAd(t)) << AdControl::MemberName(t);
  // The journal has not been cleared since SetUp, so these exact lists also show that the refused
  // placements above sent nothing.
  EXPECT_EQ(journal::native::Of("ZQSDK", "iCSIG"),
            (Calls{std::string("ZQSDK.iCSIG") + kS + "I \"daily_game15\"",
                   std::string("ZQSDK.iCSIG") + kS + "I \"daily_success\"",
                   std::string("ZQSDK.iCSIG") + kS + "I \"daily_fail\""}));
  // Z, AA and AB are the "should" codes of the three daily placements, in the order of the loop.
  EXPECT_EQ(journal::native::Of("YAMEvent"), (Calls{"YAMEvent(Z, )", "YAMEvent(AA, )", "YAMEvent(AB, )"}));
}

TEST_F(AdPolicy, TheFetchAnswersWhatTheSimulatorHasReady) {
  // Per-placement answers that override the fixture's default of 1: 0 refuses Pause, 3 accepts
  // Over, whose native name is bigend.
  journal::native::Script([](native_sim::Script& s) { s.interstitialReady = {{"pause", 0}, {"bigend", 3}}; });
  EXPECT_FALSE(Ads().IsFetchBigAd(AdType::Pause));
  EXPECT_TRUE(Ads().IsFetchBigAd(AdType::Over)) << "any nonzero answer is ready";
  // The should event records the wish for an ad and not the answer, so Pause is reported although
  // its fetch was refused.
  EXPECT_EQ(journal::events::Sent("SendTGAEvent", "zvb_interstitial_should"),
            (std::vector<Calls>{{"zvb_interstitial_should", "[location]", "[pause]"},
                                {"zvb_interstitial_should", "[location]", "[bigend]"}}));
  // The batch call carries no location, so both placements leave the same text.
  EXPECT_EQ(journal::native::Of("firebaseEventBatch"),
            (Calls{"firebaseEventBatch(zvb_interstitial_should, )", "firebaseEventBatch(zvb_interstitial_should, )"}));
}

TEST_F(AdPolicy, NoneHasNoNameAndIsNeitherReachedNorShown) {
  engine::LogCapture log;
  // The empty name is what stops None from reaching the native side below; the log line tells that
  // a caller passed it.
  EXPECT_EQ(AdControl::GetAdTypeStr(AdType::None), "");
  EXPECT_TRUE(log.Contains("QRD Log:unkown adtype None"));
  Ads().ReachInterstitial(AdType::None);
  EXPECT_EQ(Native("rhPmtIl"), 0);
  // Its should message counts only the "any" counter and sends nothing.
  SDKManager::SendBigadFetchMsg(AdType::None);
  // Counter 20 is the total over the placements' should messages. None has no counter of its own,
  // so the total stands alone, and its empty code keeps the Yandex event back.
  EXPECT_EQ(CounterPairs(), (std::map<int, std::pair<int, int>>{{20, {1, 1}}}));
  EXPECT_EQ(journal::native::Count("YAMEvent"), 0);
}

// ---------------------------------------------------------------- the show

TEST_F(AdPolicy, ShowBigAdReportsAndOpensTheBreakAtOnceAndShowsHalfASecondLater) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Does everything but the native show within this call. The show itself waits half a second,
  // with the break screen already open.
  Ads().ShowBigAd(AdType::Show15);
  EXPECT_EQ(AdControl::NowBigAdType, AdType::Show15);
  // L and AM are the "shown" and "show start" codes of Show15; AAB is sent ahead of them.
  EXPECT_EQ(journal::native::Of("YAMEvent"), (Calls{"YAMEvent(AAB, )", "YAMEvent(L, )", "YAMEvent(AM, )"}));
  EXPECT_EQ(journal::events::Sent("SendTGAEvent", "zvb_interstitial"),
            (std::vector<Calls>{{"zvb_interstitial", "[location]", "[game15]"}}));
  // The ADS property carries the running total of shows, the same number as AllAdShowCount, and
  // both are counted before the native side has shown anything.
  EXPECT_EQ(journal::events::UserProperty("ADS"), "1");
  EXPECT_EQ(rp.AllAdShowCount(), 1);
  EXPECT_EQ(journal::screens::Count("UiManager::ShowLayer(ADBreak)"), 1);
  // Counter 2 belongs to Show15 and counter 10 is the total of shown interstitials.
  EXPECT_EQ(CounterPairs(), (std::map<int, std::pair<int, int>>{{2, {1, 1}}, {10, {1, 1}}}));

  // Just short of the half second: the native show must not have been called yet, and IsAdShow
  // must still be false.
  world().StepSeconds(0.45);
  EXPECT_EQ(Native("shIG"), 0);
  EXPECT_FALSE(AdControl::IsAdShow);
  // Steps frame by frame until the call appears, six frames at most, so the test does not depend
  // on the exact frame in which the delay runs out.
  for (int f = 0; f < 6 && Native("shIG") == 0; ++f) Step();
  EXPECT_EQ(journal::native::Of("ZQSDK", "shIG"),
            Calls{"ZQSDK.shIG(Ljava/lang/String;)Ljava/lang/String; \"game15\""});
  // Set along with the native show and not when the break opened.
  EXPECT_TRUE(AdControl::IsAdShow);
  EXPECT_EQ(rp.ShowInterstitialCount(), 1);
  // The count is written to the preferences at once, under the same number as in memory.
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyShowInterstitialCount, 0), 1);
  // The session manager learns that the coming pause is caused by an ad, not by the player
  // leaving.
  EXPECT_EQ(SesionEventManager::GetInstance()->pauseReason(), SesionEventManager::ToPauseReason::Interstitial);
}

TEST_F(AdPolicy, AnInterstitialTheNativeSideCannotShowLeavesNoAdBehind) {
  // The call to shIG is still made, but it fails.
  journal::native::Script([](native_sim::Script& s) { s.failingMethods = {"shIG"}; });
  Ads().ShowBigAd(AdType::Pause);
  // Longer than the half-second delay, so the failing show has been tried by now. Checked earlier,
  // the expectations would hold without testing anything.
  world().StepSeconds(0.6);
  EXPECT_FALSE(AdControl::IsAdShow) << "no soft pause on return for an ad that never showed";
  EXPECT_EQ(SesionEventManager::GetInstance()->pauseReason(), SesionEventManager::ToPauseReason::None);
}

// ---------------------------------------------------------------- counters

TEST_F(AdPolicy, EachStepCountsBothKeysOfItsPair) {
  using Pairs = std::map<int, std::pair<int, int>>;
  // One step of the ad-event counters with the complete set of pairs it may touch; a pair that is
  // missing from the map must stay at zero.
  struct Case {
    const char* name;
    std::function<void(AdEventManager&)> step;
    Pairs counted;
  };
  // Interstitials count their placement and a total: 10 for shown, 20 for should. None has only
  // the total. Videos count one pair chosen by the game type and have no total. Banners count 27
  // when shown or 28 when failed, and 29 either way, as each outcome is also an attempt.
  const Case cases[] = {
      {"Over shown", [](AdEventManager& e) { e.OnInterShow(AdType::Over); }, {{1, {1, 1}}, {10, {1, 1}}}},
      {"DailyFail shown", [](AdEventManager& e) { e.OnInterShow(AdType::DailyFail); }, {{9, {1, 1}}, {10, {1, 1}}}},
      {"Open should", [](AdEventManager& e) { e.OnInterShould(AdType::Open); }, {{14, {1, 1}}, {20, {1, 1}}}},
      {"Resume should", [](AdEventManager& e) { e.OnInterShould(AdType::Resume); }, {{16, {1, 1}}, {20, {1, 1}}}},
      {"None shown", [](AdEventManager& e) { e.OnInterShow(AdType::None); }, {{10, {1, 1}}}},
      {"video shown, normal", [](AdEventManager& e) { e.OnVideoShow(GameType::Normal); }, {{21, {1, 1}}}},
      {"video shown, daily", [](AdEventManager& e) { e.OnVideoShow(GameType::DailyChallenge); }, {{22, {1, 1}}}},
      {"video fill, normal", [](AdEventManager& e) { e.OnVideoFill(GameType::Normal); }, {{23, {1, 1}}}},
      {"video fill, daily", [](AdEventManager& e) { e.OnVideoFill(GameType::DailyChallenge); }, {{24, {1, 1}}}},
      {"video should, normal", [](AdEventManager& e) { e.OnVideoShould(GameType::Normal); }, {{25, {1, 1}}}},
      {"video should, daily", [](AdEventManager& e) { e.OnVideoShould(GameType::DailyChallenge); }, {{26, {1, 1}}}},
      {"banner shown", [](AdEventManager& e) { e.OnBannerShow(); }, {{27, {1, 1}}, {29, {1, 1}}}},
      {"banner failed", [](AdEventManager& e) { e.OnBannerFaild(); }, {{28, {1, 1}}, {29, {1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases share a total, such as 10 or 29, so each starts from deleted keys. This is
    // enough as a reset, because the counters are read back from the preferences.
    for (int n = 1; n <= AdEventManager::kCounters; ++n) {
      engine::Prefs::DeleteKey("event_" + std::to_string(n));
      engine::Prefs::DeleteKey("event_r_" + std::to_string(n));
    }
    c.step(Events());
    EXPECT_EQ(CounterPairs(), c.counted);
  }
  // The pairs live on under their keys: a second count adds to the stored one.
  engine::Prefs::SetInt("event_r_29", 7);
  Events().OnBannerShow();
  EXPECT_EQ(engine::Prefs::GetInt("event_29", 0), 2);
  EXPECT_EQ(engine::Prefs::GetInt("event_r_29", 0), 8);
  EXPECT_STREQ(AdEventManager::Suffix(1), "InterEnd");
  EXPECT_STREQ(AdEventManager::Suffix(29), "BannerShould");
}

// ---------------------------------------------------------------- rewarded continue

TEST_F(AdPolicy, NoContinueLeftMeansNoVideoWhateverTheSdkSays) {
  Ready(1, 1);
  EXPECT_TRUE(Ads().IsFetchReward());
  // The SDK still says ready here, so the refusal comes from the continue count alone.
  AdControl::CanContinueCount = 0;
  EXPECT_FALSE(Ads().IsFetchReward());
  AdControl::CanContinueCount = 2;
  // The opposite case: continues are left, but no video is ready. Both conditions are needed for a
  // true answer.
  Ready(1, 0);
  EXPECT_FALSE(Ads().IsFetchReward());
}

TEST_F(AdPolicy, AVideoThatCannotBeShownEndsRefused) {
  // arrange breaks one condition of the show; shown tells whether the video still starts.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool shown;
  };
  // The cases fail at different depths: the second and third stop before the native show, while
  // the fourth calls it and is turned down there. Game type 7 has no continue placement, so there
  // is no name to ask for.
  const Case cases[] = {
      {"ready", [] {}, true},
      {"not ready", [] { Ready(1, 0); }, false},
      {"no placement name", [] { RuntimeParam::NowGameType = static_cast<GameType>(7); }, false},
      {"the native show fails", [] { journal::native::Script([](native_sim::Script& s) { s.failingMethods = {"shRVG"}; }); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what an earlier case arranged. The script, the game type and the ad flags outlive a
    // case, so without this block the outcome would depend on the order of the rows.
    journal::native::Script([](native_sim::Script& s) { s.failingMethods.clear(); });
    Ready(1, 1);
    RuntimeParam::NowGameType = GameType::Normal;
    RuntimeParam& rp = RuntimeParam::GetInstance();
    // -1 marks "no answer yet". A refusal writes 0, so the two can be told apart afterwards.
    rp.RewardState = -1;
    AdControl::IsAdShow = false;
    // The count adds up over the cases, so each compares with its own starting value.
    const int videos = rp.ShowVideoCount();
    c.arrange();
    journal::Clear();
    Ads().ShowReward();
    // None marks the current ad as a rewarded video, which keeps its close from restarting the
    // interstitial cool-down. It is set for refused videos too.
    EXPECT_EQ(AdControl::NowBigAdType, AdType::None);
    EXPECT_EQ(rp.RewardState, c.shown ? -1 : 0) << "refused at once, or left to the native answer";
    EXPECT_EQ(AdControl::IsAdShow, c.shown);
    EXPECT_EQ(rp.ShowVideoCount(), videos + (c.shown ? 1 : 0));
    // The bool compares as 0 or 1: one native call when the video is shown or when the native side
    // itself fails, none when the policy refuses earlier.
    EXPECT_EQ(journal::native::Count("ZQSDK", "shRVG"), c.shown || std::string(c.name) == "the native show fails");
    if (c.shown) {
      EXPECT_EQ(journal::events::Sent("SendTGAEvent", "zvb_video"),
                (std::vector<Calls>{{"zvb_video", "[location]", "[continue]"}}));
      EXPECT_EQ(journal::events::Sent("SendYandexEvent", "A"), (std::vector<Calls>{{"A", "[location]", "[continue]"}}));
    }
  }
  // The game type is static, and the last cases have changed it.
  RuntimeParam::NowGameType = GameType::Normal;
}

TEST_F(AdPolicy, TheContinuePlacementsAreNamedByTheGameType) {
  // Reaching and triggering take no placement argument. The name is looked up from the current
  // game type at the time of the call.
  for (auto [type, name] : {std::pair{GameType::Normal, "continue"}, std::pair{GameType::DailyChallenge, "continue_daily"}}) {
    RuntimeParam::NowGameType = type;
    journal::Clear();
    Ads().ReachRewardVideo();
    Ads().TriggerRewardVideo();
    const std::string arg = std::string(" \"") + name + "\"";
    EXPECT_EQ(journal::native::Of("ZQSDK", "rhPmtReo"), Calls{std::string("ZQSDK.rhPmtReo") + kS + "V" + arg});
    EXPECT_EQ(journal::native::Of("ZQSDK", "trPmtReo"), Calls{std::string("ZQSDK.trPmtReo") + kS + "V" + arg});
  }
  RuntimeParam::NowGameType = GameType::Normal;
  // Called twice on purpose: the second call must not initialise the group again.
  Ads().InitReward();
  Ads().InitReward();
  EXPECT_EQ(journal::native::Count("ZQSDK", "iRVG"), 1) << "the rewarded group once per run";
}

// ---------------------------------------------------------------- A/B slots

TEST_F(AdPolicy, TheSlotsSetTheSwitchesOnlyWhenBothTextsAreThere) {
  // The two texts that slot 1 returns and the state its switch must end in.
  struct Case {
    const char* value1;
    const char* value2;
    bool on;
  };
  // With either text empty the switch ends on, whatever the other says. With both present the
  // first decides: "1" is on, while "0", "x" and "2" are off. The second text only has to be
  // there, as 1/0 shows by ending on.
  const Case cases[] = {{"1", "", true}, {"", "5", true}, {"0", "5", false},
                        {"x", "5", false}, {"1", "0", true}, {"2", "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value1) + "/" + c.value2);
    // Starts from the opposite of the expected state, so a call that left the switch alone would
    // fail in every case.
    AdControl::CanShowAdBigEnd = !c.on;
    journal::native::Script([&](native_sim::Script& s) {
      s.testValues1 = {{"1", c.value1}};
      s.testValues2 = {{"1", c.value2}};
    });
    SDKManager::GetAdFirebase();
    EXPECT_EQ(AdControl::CanShowAdBigEnd, c.on);
  }
  // Each slot sets its own switch.
  journal::native::Script([](native_sim::Script& s) {
    // On and off alternate, so two neighbouring slots mixed up would show. The order is BigEnd,
    // Open, Resume, Pause, 15, 20, with Resume ahead of Pause.
    s.testValues1 = {{"1", "1"}, {"2", "0"}, {"3", "1"}, {"4", "0"}, {"5", "1"}, {"6", "0"}};
    s.testValues2 = {{"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}, {"6", "0"}};
  });
  SDKManager::GetAdFirebase();
  EXPECT_TRUE(AdControl::CanShowAdBigEnd);
  EXPECT_FALSE(AdControl::CanShowAdOpen);
  EXPECT_TRUE(AdControl::CanShowAdResume);
  EXPECT_FALSE(AdControl::CanShowAdPause);
  EXPECT_TRUE(AdControl::CanShowAdNumer15);
  EXPECT_FALSE(AdControl::CanShowAdNumer20);
}

TEST_F(AdPolicy, TheGroupIdPicksTheExtraDifficulties) {
  // A group id as text and the two difficulty flags it leads to.
  struct Case {
    const char* group;
    bool connect, num;
  };
  // Starting from both on, so that "leaves them" shows.
  const Case cases[] = {{"", false, false},  {"0", false, false}, {"2", false, false}, {"3", true, false},
                        {"4", false, true},  {"5", true, true},   {"7", true, true},   {"abc", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // Both flags are on before each case, so a false below means that the call switched the flag
    // off. Group 3 keeps only connect, 4 only num, 5 and 7 both; an empty or unreadable id ends
    // with neither.
    UserData::AddDifficultConnect = UserData::AddDifficultNum = true;
    journal::native::Script([&](native_sim::Script& s) { s.testGroupId = c.group; });
    SDKManager::GetAdFirebase();
    EXPECT_EQ(UserData::AddDifficultConnect, c.connect);
    EXPECT_EQ(UserData::AddDifficultNum, c.num);
  }
}

TEST_F(AdPolicy, TheSdkLearnsWhetherThePlayerIsNew) {
  // The tutorial has not been finished yet, so the player counts as new and 1 is sent. Once it is
  // off the same call sends 0: the state is read on each call and not remembered.
  SDKManager::GetAdFirebase();
  RuntimeParam::GetInstance().SetTutorialOff(true);
  SDKManager::GetAdFirebase();
  EXPECT_EQ(journal::native::Of("ZQSDK", "setIsNeUr"), (Calls{"ZQSDK.setIsNeUr(I)V 1", "ZQSDK.setIsNeUr(I)V 0"}));
}

// ---------------------------------------------------------------- remote configuration

TEST_F(AdPolicy, TheRemoteCoolDownIsReportedOnlyWhenItChanged) {
  // Changes the value the next poll will read.
  auto remote = [](int64_t interCD) {
    journal::native::Script([=](native_sim::Script& s) { s.remoteLongs["interCD"] = interCD; });
  };
  auto reported = [] { return journal::native::Count("ZQSDK", "fiSUP"); };
  struct Step {
    int64_t interCD;
    int reports;  // abtest_0 reports so far
  };
  // Reports follow changes and not polls: 30 is reported once, 45 once, and 0 is a value like any
  // other and is reported too.
  for (const Step& s : {Step{30, 1}, Step{30, 1}, Step{45, 2}, Step{45, 2}, Step{0, 3}}) {
    remote(s.interCD);
    // False means that the configuration has not arrived yet. Values are applied all the same, and
    // the next call polls again.
    EXPECT_FALSE(SDKManager::GetFirebaseValue());
    EXPECT_EQ(AdControl::InterCD, s.interCD) << "stored on every poll";
    EXPECT_EQ(engine::Prefs::GetInt("intercd", -1), s.interCD);
    EXPECT_EQ(reported(), s.reports) << s.interCD;
  }
  // The cool-down travels as text, both in this native call and in the user property.
  EXPECT_EQ(journal::native::Of("ZQSDK", "fiSUP").back(),
            "ZQSDK.fiSUP(Ljava/lang/String;Ljava/lang/String;)V \"abtest_0\" \"0\"");
  EXPECT_EQ(journal::events::UserProperty("abtest_0"), "0");
}

TEST_F(AdPolicy, AFreshInstallationReportsTheCoolDownUnlessItIsMinusOne) {
  // With nothing stored yet, -1 counts as unchanged, so the first poll stays silent.
  journal::native::Script([](native_sim::Script& s) { s.remoteLongs["interCD"] = -1; });
  SDKManager::GetFirebaseValue();
  EXPECT_EQ(journal::native::Count("ZQSDK", "fiSUP"), 0);
}

TEST_F(AdPolicy, RemoteRowTimesApplyToTheirPlayersWithinBounds) {
  // The two remote times and the row time that must be in force after the poll.
  struct Case {
    bool newUser;
    int64_t timeNew, timeOld;
    int rowTime;
  };
  // New players take the first time, the others the second. The bounds 4 and 60 are themselves
  // allowed; 3, 61 and -5 are outside and leave the 13 in place.
  const Case cases[] = {{true, 8, 20, 8},   {false, 8, 20, 20}, {true, 0, 20, 13}, {true, 3, 20, 13},
                        {true, 61, 20, 13}, {true, 4, 20, 4},   {false, 8, 60, 60}, {false, 8, -5, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.newUser) + " " + std::to_string(c.timeNew) + " " + std::to_string(c.timeOld));
    // None of the remote values is 13, so finding it afterwards proves that the remote time was
    // not applied.
    UserData::NormalProgressTime = 13;
    RuntimeParam::GetInstance().SetIsNewUser(c.newUser);
    journal::native::Script([&](native_sim::Script& s) {
      s.remoteLongs["gm_time_new_android"] = c.timeNew;
      s.remoteLongs["gm_time_old_android"] = c.timeOld;
    });
    engine::LogCapture log;
    SDKManager::GetFirebaseValue();
    EXPECT_EQ(UserData::NormalProgressTime, c.rowTime);
    // Only the time meant for this player is checked: a value out of bounds for the other group
    // would give no warning.
    const int64_t applied = c.newUser ? c.timeNew : c.timeOld;
    // Zero is treated as "not set" and skipped silently; other values out of bounds give exactly
    // one warning.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "outside 4..60"), applied != 0 && (applied < 4 || applied > 60));
  }
}

TEST_F(AdPolicy, TheConfigurationArrivesWithItsWindowSwitchAndIsNotReadAgain) {
  // A remote value with the switch state before and after the poll.
  struct Case {
    int64_t value;
    bool before, after;
  };
  // -1 switches off and 1 switches on. 5 is neither and changes nothing, which takes two rows to
  // show, one from each state.
  for (const Case& c : {Case{-1, true, false}, Case{1, false, true}, Case{5, false, false}, Case{5, true, true}}) {
    AdControl::CanShowPushAdWindow = AdControl::CanShowPushAdBig = c.before;
    journal::native::Script([&](native_sim::Script& s) {
      s.remoteLongs["ads_crosspromotion_switch_window_android"] = c.value;
      s.remoteLongs["ad_crosspromotion_switch_fillback_android"] = c.value;
    });
    SDKManager::GetFirebaseValue();
    EXPECT_EQ(AdControl::CanShowPushAdWindow, c.after) << c.value;
    EXPECT_EQ(AdControl::CanShowPushAdBig, c.after) << c.value;
  }
  // A text under the window switch's key is the sign that the configuration has arrived. The
  // number set for the same key by the loop was not enough.
  journal::native::Script([](native_sim::Script& s) {
    s.remoteStrings["ads_crosspromotion_switch_window_android"] = "1";
    s.remoteLongs["interCD"] = 20;
  });
  EXPECT_TRUE(SDKManager::GetFirebaseValue());
  EXPECT_EQ(AdControl::InterCD, 20) << "the values of the arriving poll are applied";
  // Clears the calls of the arriving poll, so the empty list below shows that the second call asks
  // the native side nothing and answers true from what it remembers.
  journal::Clear();
  EXPECT_TRUE(SDKManager::GetFirebaseValue());
  EXPECT_TRUE(journal::native::Texts().empty());
}

// ---------------------------------------------------------------- start

TEST_F(AdPolicy, TheStartInitialisesTheAdsWithTheSettingsIdsAndNeverLogsThem) {
  // Three different ids, so each native call can be matched with the setting it must have read.
  // They have to be set before InitBigAd.
  engine::Settings::Set(AdControl::kSettingBannerUnit, "aaaaaaaaaaaaaaa1");
  engine::Settings::Set(AdControl::kSettingInterstitialUnit, "aaaaaaaaaaaaaaa2");
  engine::Settings::Set(AdControl::kSettingAmazonAppKey, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb1");
  // Opened before the start, so the whole initialisation is captured for the check at the end.
  engine::LogCapture log;
  Ads().InitBigAd();
  EXPECT_TRUE(AdControl::IsBannerInited);
  EXPECT_EQ(journal::native::Count("ZQSDK", "setIsNeUr"), 1) << "the A/B slots first";
  const Calls banner = journal::native::Of("ZQSDK", "iBNav");
  // Asserts the size first, because the next line indexes the list and must not run on an empty
  // one.
  ASSERT_EQ(banner.size(), 1u);
  // The banner id is passed as a one-element JSON list, followed by the numbers 1 1 0.
  EXPECT_NE(banner[0].find("[\"aaaaaaaaaaaaaaa1\"] 1 1 0"), std::string::npos) << banner[0];
  ASSERT_EQ(journal::native::Of("ZQSDK", "iIG").size(), 1u);
  EXPECT_NE(journal::native::Of("ZQSDK", "iIG")[0].find("aaaaaaaaaaaaaaa2"), std::string::npos);
  ASSERT_EQ(journal::native::Of("ZQSDK", "iAznVo").size(), 1u);
  EXPECT_NE(journal::native::Of("ZQSDK", "iAznVo")[0].find("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb1"), std::string::npos);
  for (const char* id : {"aaaaaaaaaaaaaaa1", "aaaaaaaaaaaaaaa2", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb1"})
    EXPECT_FALSE(log.Contains(id)) << id;
}

}  // namespace
