/*
 * Runs the analytics sends and compares the native calls they leave in the journal with exact
 * lists, so a missing, additional or reordered call fails. SDKManager turns keys and text values
 * into one JSON property text and passes it on to the channels of that kind of send; FanOut builds
 * the expected calls for the widest kind of event. The journal is shared state that keeps growing,
 * so it is cleared before a send whose calls are compared alone. Later tests cover the sends of a
 * first day's start, the five-game score and the table of Yandex placement codes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Prefs.h"
#include "game/MainRun.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "services/MainAnalytics.h"
#include "services/SDKManager.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

using Calls = std::vector<std::string>;

// Does not clear the journal itself. Some tests compare the full list straight away, so setting up
// the world must not leave native calls behind.
class AnalyticsChannels : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Scripted before the test body, so it already holds when a test creates MainRun.
    journal::native::Script([](native_sim::Script& s) { s.abAnswerFrame = -1; });
  }
};

// TGA, the data tester and Amazon KDS get the same name and property text.
Calls FanOut(const std::string& name, const std::string& text) {
  // The order counts, because the tests compare whole lists.
  return {"TGAEvent(" + name + ", " + text + ")", "ZQDataTestWrapper::OnEventV3(" + name + ", " + text + ")",
          "AmazonKDSEvent(" + name + ", " + text + ")"};
}

// A value as the caller passes it and the property text it must become under the key k.
struct TypingCase {
  std::string value;
  std::string text;
};

TEST_F(AnalyticsChannels, TextValuesAreTypedByParsing) {
  // A value that reads as JSON keeps its JSON type: 12 is a number, "12" with its own quotes a
  // string, 1e3 becomes 1000. Plain words such as yes are sent as strings, with inner quotes
  // escaped.
  const std::vector<TypingCase> cases = {
      {"12", R"({"k": 12})"},        {"\"12\"", R"({"k": "12"})"}, {"yes", R"({"k": "yes"})"},
      {"true", R"({"k": true})"},    {"null", R"({"k": null})"},   {"1e3", R"({"k": 1000})"},
      {"-3", R"({"k": -3})"},        {"a\"b", R"({"k": "a\"b"})"}, {"[1, 2]", R"({"k": [1, 2]})"},
  };
  for (const auto& c : cases) {
    journal::Clear();
    SDKManager::SendTGAEvent("e", {"k"}, {c.value});
    EXPECT_EQ(journal::native::All(), FanOut("e", c.text)) << c.value;
  }
}

TEST_F(AnalyticsChannels, TgaFanOutWithPairsMissingValuesAndAnUnreadableValue) {
  engine::LogCapture log;
  // Three keys but two values: the key without a value is dropped and the event still goes out
  // with the pairs that are complete.
  SDKManager::SendTGAEvent("zvb_x", {"a", "b", "c"}, {"1", "x"});
  EXPECT_EQ(journal::native::All(), FanOut("zvb_x", R"({"a": 1,"b": "x"})"));
  EXPECT_TRUE(log.Contains(R"(TgaEvent:zvb_x,   {"a": 1,"b": "x"})"));

  journal::Clear();
  // Without a single pair the property text is empty, not {}.
  SDKManager::SendTGAEvent("zvb_y", {"a"}, {});
  EXPECT_EQ(journal::native::All(), FanOut("zvb_y", ""));

  journal::Clear();
  SDKManager::SendTGAEvent("zvb_z", {"a"}, {"[1, [2]"});
  SDKManager::SendYandexEvent("Q", {"a"}, {"\"\\u12\""});
  EXPECT_TRUE(journal::native::All().empty()) << "an event whose properties cannot be read is not sent";
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "not sent"), 2);
}

// One send and the complete list of native calls it may cause, in order.
struct ChannelCase {
  const char* what;
  std::function<void()> send;
  Calls calls;
};

TEST_F(AnalyticsChannels, EachSendReachesItsChannels) {
  // The rows differ in channels and in typing. A TGA user property "3" is parsed to the number 3,
  // while a Firebase user property passes its text unchanged. The small fan-out leaves Amazon out
  // and takes a value that already has a type, so Text("12") stays a string where SDKManager would
  // send a number. Tutorial step 2 is sent as 1003.
  const std::vector<ChannelCase> cases = {
      {"yandex with properties", [] { SDKManager::SendYandexEvent("A", {"location"}, {"continue"}); },
       {R"(YAMEvent(A, {"location": "continue"}))"}},
      {"yandex code", [] { SDKManager::SendYandexEvent("HEART"); }, {"YAMEvent(HEART, )"}},
      {"firebase with properties", [] { SDKManager::SendFirebaseEvent("zvb_privacy", {"button"}, {"privacy"}); },
       {R"(firebaseEvent(zvb_privacy, {"button": "privacy"}))"}},
      {"firebase plain", [] { SDKManager::SendFirebaseEvent("zvb_first_login"); }, {"firebaseEvent(zvb_first_login)"}},
      {"firebase batch", [] { SDKManager::AmazonSendFirebaseMergeEvent("zvb_banner"); },
       {"firebaseEventBatch(zvb_banner, )"}},
      {"user property", [] { SDKManager::SendTGAUserProperties("ADS", "3"); },
       {R"(setTGAUserProperties({"ADS": 3}))", R"(ZQDataTestWrapper::ProfileSet({"ADS": 3}))",
        R"(AmazonKDSUserProperty({"ADS": 3}))"}},
      {"user property once: Amazon has no once form", [] { SDKManager::SendTGAUserPropertiesOnce("tour_complete", "1"); },
       {R"(setTGAUserPropertiesOnce({"tour_complete": 1}))", R"(ZQDataTestWrapper::ProfileSetOnce({"tour_complete": 1}))",
        R"(AmazonKDSUserProperty({"tour_complete": 1}))"}},
      {"public property", [] { SDKManager::SendTGAPublicProperties("channel", "Android"); },
       {R"(setTGAEventPublicProperties({"channel": "Android"}))",
        R"(ZQDataTestWrapper::SetHeaderInfo({"channel": "Android"}))",
        R"(AmazonKDSPublicEventProperty({"channel": "Android"}))"}},
      {"yandex profile", [] { SDKManager::SendYandexUserProperties("gm_fb", "new"); },
       {R"(YAMSetUserProfile({"gm_fb": "new"}))"}},
      {"firebase user property as given", [] { SDKManager::SendFirebaseUserProperties("abtest_0", "30"); },
       {"firebaseSetUserProperty(abtest_0, 30)"}},
      {"game over", [] { SDKManager::SendEventGameOver(); },
       {"TGAEvent(zvb_daygametime, )", "ZQDataTestWrapper::OnEventV3(zvb_daygametime, )",
        "AmazonKDSEvent(zvb_daygametime, )", "firebaseEvent(zvb_daygametime)"}},
      {"tutorial step", [] { SDKManager::SendTutorialEvent(2); }, FanOut("zvb_tutorial", R"({"Step": 1003})")},
      {"small fan-out: TGA and data tester only", [] { MainAnalytics::TGAEvent("zvb_abtest", ""); },
       {"TGAEvent(zvb_abtest, )", "ZQDataTestWrapper::OnEventV3(zvb_abtest, )"}},
      {"small fan-out types by value",
       [] { MainAnalytics::TGAEvent("e", "k", Json::JsonProperty::Text("12")); },
       {R"(TGAEvent(e, {"k": "12"}))", R"(ZQDataTestWrapper::OnEventV3(e, {"k": "12"}))"}},
  };
  for (const auto& c : cases) {
    journal::Clear();
    c.send();
    // Compares all native calls and not just the analytics ones, so a send that strays to another
    // channel fails here.
    EXPECT_EQ(journal::native::All(), c.calls) << c.what;
  }
}

TEST_F(AnalyticsChannels, TutorialStepsStopOnceTheTutorialWasFinished) {
  // The stored mark of a finished tutorial. With it even the first step sends nothing.
  engine::Prefs::SetInt(UserData::KeyTutorial, 1);
  SDKManager::SendTutorialEvent(0);
  EXPECT_TRUE(journal::native::All().empty());
}

// Picks the analytics calls out of everything the start does natively. A channel whose calls begin
// differently has to be added here, or the start test would pass over it unnoticed.
bool IsAnalytics(const std::string& call) {
  for (const char* op : {"TGAEvent(", "setTGA", "Amazon", "YAM", "firebase", "ZQDataTestWrapper::"})
    if (call.starts_with(op)) return true;
  return false;
}

// The start of a first day: the start-up properties, the first heartbeat and,
// 5 s in, the login events.
TEST_F(AnalyticsChannels, StartAndLoginReachEveryChannelOfTheCatalogue) {
  // Must be set before MainRun exists, because the login dates expected below come from this
  // clock.
  world().SetClockLocal(2025, 3, 9, 8, 30, 15);
  engine::Object::Create("MainRun")->AddComponent<MainRun>();
  // Just past the 5 s at which the login events are sent.
  world().StepSeconds(5.1);
  Calls sent;
  for (const auto& c : journal::native::All())
    if (IsAnalytics(c)) sent.push_back(c);
  auto user = [](const std::string& text) {
    return Calls{"setTGAUserProperties(" + text + ")", "ZQDataTestWrapper::ProfileSet(" + text + ")",
                 "AmazonKDSUserProperty(" + text + ")"};
  };
  // The session start events go to the four session channels.
  auto session = [](const std::string& event) {
    // A first session: nothing has been played yet, so the lengths and the interval are 0, and it
    // is the first of the day.
    const std::string text =
        R"({"interval": 0,"kind": "restart","day_times": 1,"session_length": 0,"session_length_noads": 0})";
    return Calls{"TGAEvent(" + event + ", " + text + ")", "ZQDataTestWrapper::OnEventV3(" + event + ", " + text + ")",
                 "AmazonKDSEvent(" + event + ", " + text + ")", "firebaseEvent(" + event + ", " + text + ")"};
  };
  Calls expected = {R"(YAMSetUserProfile({"gm_fb": "new"}))"};
  // Built from the running version, so a version change does not break the test.
  const std::string version = R"({"version_code": ")" + SDKManager::GetNowVersion() + "\"}";
  // The parts are joined in the order in which the start sends them. A new send has to be added at
  // its own place and not at the end. The login event reaches Firebase twice, once with the
  // version and once plain.
  for (const Calls& part : {user(R"({"gm_fb": "new"})"), user(R"({"zvb_first_login_date": "2025-03-09 08:30:15"})"),
                            Calls{"YAMEvent(AAH, )"}, user(R"({"zvb_last_login_date": "2025-03-09 08:30:15"})"),
                            user(R"({"ADS": 0})"), user(R"({"gamedays": 1})"), session("zvb_session_10_min"),
                            session("zvb_session_30_min"), Calls{"YAMEvent(HEART, )"},
                            // The first remote-configuration poll of an installation reports its cool-down.
                            user(R"({"abtest_0": 0})"), Calls{"firebaseSetUserProperty(abtest_0, 0)"},
                            FanOut("zvb_game_login", version),
                            Calls{"firebaseEvent(zvb_game_login, " + version + ")", "YAMEvent(AU, )",
                                  "firebaseEvent(zvb_game_login)"},
                            FanOut("zvb_first_login", ""), Calls{"firebaseEvent(zvb_first_login)", "YAMEvent(AV, )"}})
    expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(sent, expected);
}

// A number of completed games and the slot into which the latest score must go.
struct ScoreCase {
  int completeGames;
  int slot;  // 1..5
};

TEST_F(AnalyticsChannels, FiveGameScoreFillsTheSlotOfTheGameCountAndWeighsTheSlots) {
  // The slot is the remainder of the count by 5, with 0 read as 5: 6 gives 1, 14 gives 4, and both
  // 0 and 5 give 5. The five slots are thus refilled in a circle.
  const std::vector<ScoreCase> cases = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {0, 5}, {6, 1}, {14, 4}};
  for (const auto& c : cases) {
    for (const auto& key : {UserData::KeyLatelyScore1, UserData::KeyLatelyScore2, UserData::KeyLatelyScore3,
                            UserData::KeyLatelyScore4, UserData::KeyLatelyScore5})
      engine::Prefs::DeleteKey(key);
    // Comes after the keys are deleted, so the new instance starts from empty slots and does not
    // carry over the score of the previous case.
    RuntimeParam::ForgetInstance();
    RuntimeParam& fresh = RuntimeParam::GetInstance();
    fresh.SetCompleteGameCount(c.completeGames);
    fresh.NowScore = 1000;
    journal::Clear();
    SDKManager::Send5GameScore();
    const int stored[5] = {fresh.LatelyScore1(), fresh.LatelyScore2(), fresh.LatelyScore3(), fresh.LatelyScore4(),
                           fresh.LatelyScore5()};
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(stored[s - 1], s == c.slot ? 1000 : 0) << c.completeGames << " slot " << s;
    // Only one slot holds 1000, so the weighted sum shows its weight directly: slot 1 gives (6 -
    // 1) * 100 = 500, slot 5 gives 100.
    const int weighted = (6 - c.slot) * 100;  // 0.5, 0.4, 0.3, 0.2, 0.1 by slot
    EXPECT_EQ(journal::native::Of("setTGAUserProperties"),
              Calls{"setTGAUserProperties({\"game_5_score\": " + std::to_string(weighted) + "})"})
        << c.completeGames;
  }
  // Every slot filled: the weighted sum, truncated.
  RuntimeParam& all = RuntimeParam::GetInstance();
  // Four slots are filled by hand and the send puts NowScore into the fifth, since the count is 5.
  // The weights add up to 1.5, so 7 * 1.5 = 10.5 is sent as 10.
  all.SetLatelyScore1(7);
  all.SetLatelyScore2(7);
  all.SetLatelyScore3(7);
  all.SetLatelyScore4(7);
  all.SetCompleteGameCount(5);
  all.NowScore = 7;
  journal::Clear();
  SDKManager::Send5GameScore();
  EXPECT_EQ(journal::native::Of("setTGAUserProperties"), Calls{R"(setTGAUserProperties({"game_5_score": 10}))"});
}

TEST_F(AnalyticsChannels, KeepEventSendsTheRecords) {
  // Only the best score is set. The other record is still sent, as 0, and each goes out in a call
  // of its own.
  RuntimeParam::GetInstance().SetBestScore(4321);
  journal::Clear();
  SDKManager::SendKeepEvent();
  EXPECT_EQ(journal::native::Of("setTGAUserProperties"),
            (Calls{R"(setTGAUserProperties({"bestscore": 4321}))", R"(setTGAUserProperties({"best20": 0}))"}));
}

// The codes of one placement, one for each moment of an ad's life.
struct CodeRow {
  AdType type;
  const char* should;
  const char* shown;
  const char* showStart;
  const char* click;
  const char* close;
};

// A plain TEST without the world, as the codes are a pure lookup.
TEST(YandexCodes, EveryPlacementHasItsFiveCodes) {
  using M = MainAnalytics::AdMoment;
  // The codes do not run on evenly, for example AI, J, AK in the click column, so each has to be
  // taken from the table. None has empty codes, which the senders treat as nothing to send.
  const std::vector<CodeRow> rows = {
      {AdType::Open, "W", "N", "AO", "AF", "AAL"},          {AdType::Over, "T", "I", "AL", "AC", "AAI"},
      {AdType::Pause, "X", "O", "AP", "AG", "AAM"},         {AdType::Resume, "Y", "P", "AQ", "AH", "AAN"},
      {AdType::Show15, "U", "L", "AM", "AD", "AAJ"},        {AdType::Show20, "V", "M", "AN", "AE", "AAK"},
      {AdType::DailyShow15, "Z", "Q", "AR", "AI", "AAO"},   {AdType::DailySuccess, "AA", "R", "AS", "J", "AAP"},
      {AdType::DailyFail, "AB", "S", "AT", "AK", "AAQ"},    {AdType::None, "", "", "", "", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    EXPECT_STREQ(MainAnalytics::YandexAdCode(r.type, M::Should), r.should);
    EXPECT_STREQ(MainAnalytics::YandexAdCode(r.type, M::Shown), r.shown);
    EXPECT_STREQ(MainAnalytics::YandexAdCode(r.type, M::ShowStart), r.showStart);
    EXPECT_STREQ(MainAnalytics::YandexAdCode(r.type, M::Click), r.click);
    EXPECT_STREQ(MainAnalytics::YandexAdCode(r.type, M::Close), r.close);
  }
  // A number without a placement answers like None, with an empty text. EXPECT_STREQ tells that
  // apart from a null pointer, so callers may use the result directly.
  EXPECT_STREQ(MainAnalytics::YandexAdCode(static_cast<AdType>(10), M::Should), "");
}

}  // namespace
