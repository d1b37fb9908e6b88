// The desktop simulator of the native side: full-screen ads and the
// application's absence, scripts, the files it writes instead of a phone, the
// privacy page and the leaderboard replies.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/ZQDataTestWrapper.h"
#include "bridge/ZQSDK.h"
#include "bridge/ZQSDKCallBackHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageReceiver.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "tests/bridge/BridgeFixture.h"

namespace {
namespace fs = std::filesystem;
using bridge_fixture::BridgeTest;
using bridge_fixture::EditScript;

// Notes what the application and the receiver's delegates see, one line per event.
std::vector<std::string>* gTimeline = nullptr;

// Turns the application's pause and focus callbacks into timeline entries. It sits on an object in
// the world, so a full-screen ad has to go through the real application state to be noted here;
// the ad delegates write into the same list, which makes the order between the two kinds of event
// checkable.
class AppWatch : public engine::Behaviour {
 public:
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
  // Static so that the delegate lambdas can use it without a component. An entry is the text, an
  // '@' and the frame count, such as "pause@5"; with no timeline set the event is dropped.
  static void Note(const std::string& what) {
    if (gTimeline) gTimeline->push_back(what + "@" + std::to_string(engine::Runtime::Get().frameCount()));
  }
};

// Gives each test its own timeline and lends it to the file-wide pointer between SetUp and
// TearDown, because delegates and components have no other way to reach the running test.
class SimTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    gTimeline = &timeline;
    engine::Object::Create("Watch")->AddComponent<AppWatch>();
    // The leading numbers are the labels the tests compare: 6 for show, 7 for close, 10 for a
    // reward earned and 11 for one not earned, the last two followed by the reward's tag.
    auto* r = ZQSDKCallBackHelper::GetInstance();
    r->delFullScreenAdShow += [] { AppWatch::Note("6"); };
    r->delFullScreenAdClose += [] { AppWatch::Note("7"); };
    r->delRewardVideoShouldEarnReward += [](const std::string& t) { AppWatch::Note("10 " + t); };
    r->delRewardVideoNotEarnReward += [](const std::string& t) { AppWatch::Note("11 " + t); };
    // Whatever the first frame notes is thrown away by the clear that follows, so a test begins
    // with an empty list.
    Step();  // frame 1
    timeline.clear();
  }
  void TearDown() override {
    // Reset before the base class takes the world down, so an event raised during tear-down is
    // dropped instead of landing in a finished test's list.
    gTimeline = nullptr;
    BridgeTest::TearDown();
  }
  std::vector<std::string> timeline;
};

TEST_F(SimTest, FullScreenAdsAnswerShowLeaveReturnAndCloseAndRewardsEndInExactlyOneResult) {
  struct Case {
    const char* name;
    bool rewarded;
    int ready;
    bool earned;
    // Traced for three frames away: asked for in frame 2, shown in 4, away from 5, back in 8 (5 +
    // 3), closed in 9. The reward result comes in the same frame as the close but before it. An
    // unready interstitial gives no event, while an unready rewarded ad still gives its 11.
    std::vector<std::string> timeline;  // asked for between frames 2 and 3; 3 frames away
  };
  const std::vector<Case> cases = {
      {"interstitial", false, 1, true, {"6@4", "blur@5", "pause@5", "resume@8", "focus@8", "7@9"}},
      {"interstitial not ready", false, 0, true, {}},
      {"rewarded, earned", true, 1, true, {"6@4", "blur@5", "pause@5", "resume@8", "focus@8", "10 continue@9", "7@9"}},
      {"rewarded, refused", true, 1, false,
       {"6@4", "blur@5", "pause@5", "resume@8", "focus@8", "11 continue@9", "7@9"}},
      {"rewarded, not ready", true, 0, true, {"11 continue@4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both ready defaults get the same value, since each case asks for one kind of ad and the
    // other value plays no part. All four fields are set again every round, so nothing carries
    // over from the case before.
    EditScript([&](native_sim::Script& s) {
      s.adFrames = 3;
      s.interstitialReadyDefault = c.ready;
      s.rewardReadyDefault = c.ready;
      s.rewardEarned = c.earned;
    });
    timeline.clear();
    const int64_t start = engine::Runtime::Get().frameCount();
    // This entry lands at index 0 of the list just cleared; the rebasing loop below starts at 1 to
    // leave it out.
    AppWatch::Note("start");
    // Shown in the frame after start (frame numbers below are relative to it + 1).
    Step();
    if (c.rewarded) ZQSDK::showRewardVideoGroup("continue");
    else ZQSDK::showInterstitialGroup("Over");
    bool cardSeen = false, pausedWhileAway = false;
    // Ten steps run from relative frame 3 to 12, past the close in frame 9, so a late or repeated
    // event would also show up in the comparison.
    for (int i = 0; i < 10; ++i) {
      Step();
      // Gathered frame by frame because the card and the pause are both over by the time the loop
      // ends; looking afterwards would find neither.
      cardSeen = cardSeen || engine::Object::FindByName("NativeSimAd");
      pausedWhileAway = pausedWhileAway || engine::Runtime::Get().applicationPaused();
    }
    // Rebase the frame numbers on the frame the ad was asked for (called "2").
    std::vector<std::string> relative;
    for (size_t i = 1; i < timeline.size(); ++i) {
      auto at = timeline[i].rfind('@');
      // With start at 20, an event in frame 23 becomes 23 - 20 + 1 = 4, so every case can be
      // compared with the same small numbers however many frames ran before it.
      int64_t f = std::stoll(timeline[i].substr(at + 1)) - start + 1;
      relative.push_back(timeline[i].substr(0, at + 1) + std::to_string(f));
    }
    EXPECT_EQ(relative, c.timeline);
    // Card and pause must go together with readiness: an ad that isn't ready may neither build a
    // card nor take the application out of the foreground.
    EXPECT_EQ(cardSeen, c.ready != 0);
    EXPECT_EQ(pausedWhileAway, c.ready != 0);
    EXPECT_FALSE(engine::Object::FindByName("NativeSimAd"));
    EXPECT_TRUE(engine::Application::inForeground());
    EXPECT_FALSE(native_sim::AdShowing());
  }
}

TEST_F(SimTest, ASecondAdWhileOneIsShowingDoesNotShow) {
  EditScript([](native_sim::Script& s) {
    s.adFrames = 2;
    s.interstitialReadyDefault = s.rewardReadyDefault = 1;
  });
  // Both requests are made with no step between them, so the second arrives before the first ad
  // has had a frame to appear. It must still count as a second ad.
  ZQSDK::showInterstitialGroup("Over");
  ZQSDK::showRewardVideoGroup("continue");  // refused at once
  Step(6);
  Step(4);
  int shows = 0, closes = 0, refused = 0, pauses = 0;
  for (const auto& t : timeline) {
    // A match at position 0 means the entry begins with this text, and the bool adds 0 or 1. The
    // '@' belongs to the prefix, so a frame number such as the one in "blur@6" can't be taken for
    // a show.
    pauses += t.rfind("pause@", 0) == 0;
    shows += t.rfind("6@", 0) == 0;
    closes += t.rfind("7@", 0) == 0;
    refused += t.rfind("11 continue@", 0) == 0;
  }
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(pauses, 1);
}

TEST_F(SimTest, AShownAdCoversTheWholeScreenWithItsCardUntilItCloses) {
  // One 9:16 and one taller 9:20 screen, so a card sized for a single shape would leave part of
  // the other uncovered.
  for (auto [w, h] : {std::pair{270, 480}, std::pair{540, 1200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    engine::OffscreenRenderer renderer(w, h);
    ASSERT_TRUE(renderer.ok());
    renderer.Attach();
    auto* game = engine::Object::Create("GameCanvas");
    // A high order for the game's canvas: the ad's card has to be drawn above even this one.
    game->AddComponent<engine::Canvas>()->sortingOrder = 100;
    auto* board = engine::Object::Create("Board", game)->AddComponent<engine::Image>();
    // Anchors from corner to corner stretch the board over the whole canvas. Its green of 0.8 is
    // about 204 out of 255, far from the limit of 60 used below, so any spot left uncovered is
    // noticed.
    board->object()->transform().SetAnchors({0, 0}, {1, 1});
    board->SetColor({0.1f, 0.8f, 0.2f, 1});
    engine::Canvas::RefreshAll();
    EditScript([](native_sim::Script& s) {
      // Long enough that the ad is still up when the pixels are read five frames after the
      // request.
      s.adFrames = 10;
      s.rewardReadyDefault = 1;
    });
    Step();
    const engine::Pixel before = renderer.PixelAt(w / 2, h / 5);
    ZQSDK::showRewardVideoGroup("continue");
    Step(5);
    ASSERT_TRUE(native_sim::AdShowing());
    // Two points just inside opposite corners and one in the upper or lower fifth, so the card
    // must reach the edges and not merely the middle.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{w / 2, h / 5}, std::pair{w - 2, h - 2}}) {
      engine::Pixel p = renderer.PixelAt(x, y);
      EXPECT_LT(p.g, 60) << x << "," << y;  // the dark card, not the green board
    }
    // Pictures are written only when the variable names a folder; a normal run leaves no files.
    if (const char* dir = std::getenv("SKORVAT_SHOTS")) {
      EXPECT_TRUE(renderer.SaveScreenshot(std::string(dir) + "/sim-ad-" + std::to_string(w) + "x" +
                                          std::to_string(h) + ".png"));
    }
    // By the timing of the first test, ten frames away put the close 14 frames after the request;
    // 5 + 12 = 17 frames are past it.
    Step(12);
    EXPECT_FALSE(native_sim::AdShowing());
    EXPECT_EQ(renderer.PixelAt(w / 2, h / 5).g, before.g);
    // The next size makes its own renderer and its own "GameCanvas", so this round's are detached
    // and destroyed first.
    renderer.Detach();
    engine::Object::Destroy(game);
    Step();
  }
}

// ---------------------------------------------------------------- scripts

TEST_F(SimTest, AScriptFileSetsTheAnswers) {
  const fs::path file = world().dir() / "sim.json";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the loader opens the file.
  std::ofstream(file) << R"({
    "sdkVersion": "v2.8.0", "country": "DE", "language": "pt_BR", "versionCode": 42, "versionName": "4.2",
    "gdprRegion": 1, "networkConnected": 0, "notificationEnabled": 0, "anrDialog": 1, "emailBody": "body",
    "interstitialReady": {"Over": 0}, "interstitialReadyDefault": 3, "rewardReady": {"continue": 2},
    "remoteStrings": {"rowTime": "13"}, "remoteLongs": {"intercd": 45},
    "testValues1": {"0": "a"}, "testValues2": {"1": "b"}, "testGroupId": "g7", "testTestId": "t9",
    "consentString": "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA", "installed": {"com.x": 1},
    "dataTesterConfigs": {"speed": 3, "name": "fast"}, "abTestConfigs": {"aatest_zq_all": "B"}
  })";
  EXPECT_TRUE(native_sim::LoadScriptFile(file.string()));
  EXPECT_EQ(ZQSDK::getZQSDKVersion(), "v2.8.0");
  EXPECT_EQ(ZQSDK::getCountryCode(), "DE");
  EXPECT_EQ(ZQSDK::getLocalLanguage(), "pt_BR");
  EXPECT_EQ(ZQSDK::getVersion(), 42);
  EXPECT_EQ(ZQSDK::getVersionName(), "4.2");
  EXPECT_TRUE(ZQSDK::isGDPRRegion());
  EXPECT_EQ(ZQSDK::isNetworkConnected(), 0);
  EXPECT_EQ(ZQSDK::isNotificationEnabled(), 0);
  EXPECT_EQ(ZQSDK::shouldShowAnrDialog(), 1);
  EXPECT_EQ(ZQSDK::getEmailBody(), "body");
  // A placement listed by name wins over the default, even with 0; "Pause" isn't listed and falls
  // back to the default of 3.
  EXPECT_EQ(ZQSDK::isCanShowInterstitialGroup("Over"), 0);
  EXPECT_EQ(ZQSDK::isCanShowInterstitialGroup("Pause"), 3);
  EXPECT_EQ(ZQSDK::isCanShowRewardVideoGroup("continue"), 2);
  EXPECT_EQ(ZQSDK::getFireBaseCfgString("rowTime"), "13");
  EXPECT_EQ(ZQSDK::getFireBaseCfgString("absent"), "");
  EXPECT_EQ(ZQSDK::getFireBaseCfgLong("intercd"), 45);
  EXPECT_EQ(ZQSDK::getFirebaseTestVaule1(0), "a");
  EXPECT_EQ(ZQSDK::getFirebaseTestVaule2(1), "b");
  // The second table holds just index 1, so index 0 gives an empty string and not the value from
  // the first table.
  EXPECT_EQ(ZQSDK::getFirebaseTestVaule2(0), "");
  EXPECT_EQ(ZQSDK::getFirebaseTestGroupID(), "g7");
  EXPECT_EQ(ZQSDK::getFirebaseTestTestID(), "t9");
  EXPECT_EQ(ZQSDK::ifInstallSoftware("com.x"), 1);
  EXPECT_EQ(ZQDataTestWrapper::GetAbConfigToInt("speed", 1), 3);
  // "name" holds the text "fast", which is no number, so the caller's default of 1 comes back.
  EXPECT_EQ(ZQDataTestWrapper::GetAbConfigToInt("name", 1), 1);
  EXPECT_EQ(ZQDataTestWrapper::GetAbConfigToString("name", "slow"), "fast");
  EXPECT_EQ(ZQDataTestWrapper::GetAbConfigToString("absent", "slow"), "slow");
  // The configs come back as compact text with the keys in alphabetical order, not in the order of
  // the script. The entry under "abTestConfigs" isn't among them; the next check reads it through
  // the other wrapper.
  EXPECT_EQ(ZQDataTestWrapper::GetAllAbTestConfigs(), R"({"name":"fast","speed":3})");
  EXPECT_EQ(ZQSABTestWrapper::GetAbConfigToString("aatest_zq_all", ""), "B");
  EXPECT_EQ(engine::JavaBridge::CallStatic<std::string>(native_sim::kConsentStringClass, "getTcfString",
                                                        "()Ljava/lang/String;"),
            "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
}

TEST_F(SimTest, ABrokenScriptIsLoggedAndKeepsTheDefaults) {
  struct Case {
    const char* text;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"{not json", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"adFrames": "many", "country": "FR"})", "\"adFrames\""},
      {R"({"adFrames": 0, "country": "FR"})", "\"adFrames\" must be at least 1"},
      {R"({"countryCode": "FR"})", "unknown key \"countryCode\""},
      {R"({"webViewMessages": [{"value": "x"}]})", "\"webViewMessages\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh capture for each case, so the count of 1 covers that case's load alone.
    engine::LogCapture log;
    EXPECT_FALSE(native_sim::LoadScriptText(c.text));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.logged), 1);
    EXPECT_EQ(native_sim::CurrentScript().adFrames, native_sim::Script{}.adFrames);
  }
  // What did read stays read.
  EXPECT_EQ(ZQSDK::getCountryCode(), "US");
  // A bad value makes the load fail without stopping it: "adFrames" is reported and "country" is
  // still taken. The check above saw "US" although two earlier cases held "FR", so a load starts
  // over from the defaults and doesn't build on the one before.
  native_sim::LoadScriptText(R"({"adFrames": "many", "country": "FR"})");
  EXPECT_EQ(ZQSDK::getCountryCode(), "FR");
  engine::LogCapture log;
  EXPECT_FALSE(native_sim::LoadScriptFile((world().dir() / "absent.json").string()));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "could not be read"), 1);
}

// ---------------------------------------------------------------- files instead of a phone

TEST_F(SimTest, AnalyticsGoToAJsonLinesFileAndMailsSharesRatingsAndPagesToTheOutbox) {
  ZQSDK::TGAEvent("zvb_login", R"({"a": 1})");
  ZQSDK::firebaseEventBatch("zvb_banner");
  ZQDataTestWrapper::OnEventV3("zvb_login", "{}");
  ZQSDK::gameLoadFinish();
  std::ifstream in(fs::path(engine::Folders::PersistentDataPath()) / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["class"], "ZQSDK");
  EXPECT_EQ(lines[0]["method"], "TGE");
  // Arguments are kept as the strings that were passed; the event's JSON stays one text and isn't
  // unpacked into an object.
  EXPECT_EQ(lines[0]["args"], nlohmann::json::array({"zvb_login", R"({"a": 1})"}));
  // The call was made without parameters, and the line still carries a second argument, an empty
  // string.
  EXPECT_EQ(lines[1]["args"], nlohmann::json::array({"zvb_banner", ""}));
  EXPECT_EQ(lines[2]["class"], "DataTesterHelper");
  EXPECT_EQ(lines[3]["method"], "gLFi");

  ZQSDK::mailWithMultiAttach("help@x.example", "S", "B", {"/a", "/b"});
  ZQSDK::shareApp("Play", "", "pkg", "id1");
  ZQSDK::rateAppSystem("pkg", "id1");
  ZQSDK::openUrl("https://x.example/terms");
  const fs::path outbox = fs::path(engine::Folders::PersistentDataPath()) / "outbox";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(outbox)) names.push_back(e.path().filename().string());
  // A directory is listed in no fixed order. The zero-padded counter at the front makes name order
  // equal call order, and it runs on across the different kinds of file.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"0001-mail.json", "0002-share.json", "0003-rating.json",
                                             "0004-page.json"}));
  std::ifstream mail(outbox / "0001-mail.json");
  auto m = nlohmann::json::parse(mail);
  EXPECT_EQ(m["address"], "help@x.example");
  EXPECT_EQ(m["attachments"], nlohmann::json::array({"/a", "/b"}));
}

TEST_F(SimTest, VibrationAndNotificationsAreRecorded) {
  ZQSDK::vibrate(6, 1);
  engine::JavaBridge::CallStatic(native_sim::kNotificationToolClass, "ReceiveResult", "(Ljava/lang/String;)V",
                                 {std::string("a|b|c")});
  EXPECT_EQ(journal::native::Count("ZQSDK", "ZQVba"), 1);
  EXPECT_EQ(native_sim::NotificationTexts(), std::vector<std::string>{"a|b|c"});
}

TEST_F(SimTest, TheRecordKeepsTheNewestCallsWithinItsLimit) {
  // With a limit of 3, the five calls 0 to 4 push out the two oldest and leave 2, 3 and 4, oldest
  // first.
  native_sim::SetRecordLimit(3);
  for (int i = 0; i < 5; ++i) ZQSDK::setIsNewUser(i);
  std::vector<std::string> kept;
  for (const auto& c : native_sim::Calls()) kept.push_back(c.args.at(0));
  EXPECT_EQ(kept, (std::vector<std::string>{"2", "3", "4"}));
}

// ---------------------------------------------------------------- by-name answers

class PageReceiver : public engine::Behaviour, public engine::MessageReceiver {
 public:
  std::vector<std::string> got;
  // Notes each message as "method(value)", so one comparison checks name, value and order
  // together.
  bool ReceiveMessage(const std::string& method, const std::string& value) override {
    got.push_back(method + "(" + value + ")");
    return true;
  }
};

TEST_F(SimTest, ThePrivacyPageAnswersItsRegisteredObjectPath) {
  EditScript([](native_sim::Script& s) {
    s.webViewMessages = {{"OnJsCall", "OpenEmail"}, {"DeletePlayerData", "now"}};
  });
  auto* root = engine::Object::Create("Canvas");
  // The inner call makes "Home" under "Canvas" first, which gives the page the path
  // "Canvas/Home/Web" registered below; the simulator has to find it by that path.
  auto* page = engine::Object::Create("Web", engine::Object::Create("Home", root))->AddComponent<PageReceiver>();
  namespace Bridge = engine::JavaBridge;
  auto view = Bridge::NewObject(native_sim::kWebViewClass, "()V");
  Bridge::CallMethod(view, "registCallBackGameObjectName", "(Ljava/lang/String;)V", {std::string("Canvas/Home/Web")});
  Bridge::CallMethod(view, "openPrivacyWeb", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     {std::string("#"), std::string("1"), std::string("#"), std::string("#")});
  EXPECT_TRUE(page->got.empty());  // by name, through the inbox
  Step();
  EXPECT_EQ(page->got, (std::vector<std::string>{"OnJsCall(OpenEmail)", "DeletePlayerData(now)"}));
  EXPECT_EQ(journal::native::Count("WebViewTools", "openPrivacyWeb"), 1);
}

TEST_F(SimTest, LeaderboardRequestsGetTheScriptedRepliesInOrder) {
  EditScript([](native_sim::Script& s) { s.leaderboardReplies = {"1#[{\"rank\":1}]", "2#{\"rank\":9}"}; });
  auto* hub = engine::Object::Create("Hub")->AddComponent<PageReceiver>();
  // Names the object and method that replies are sent to, so it comes before the requests.
  ZQSDK::setGetGameCenterScoresCallBack_android("Hub", "OnGetGameCenterScoresCallBack");
  // Both kinds of request draw from one list of replies: this one takes the first entry, the next
  // takes the second, and the third finds the list used up and sends nothing.
  ZQSDK::getGameCenterTopScores("daily");
  ZQSDK::getPlayerScore("daily");
  ZQSDK::getPlayerScore("daily");  // no reply left
  Step();
  EXPECT_EQ(hub->got, (std::vector<std::string>{"OnGetGameCenterScoresCallBack(1#[{\"rank\":1}])",
                                                "OnGetGameCenterScoresCallBack(2#{\"rank\":9})"}));
}

TEST_F(SimTest, TheConsentAnswerFollowsItsRegistration) {
  // Set after the receiver has already registered during SetUp, so that registration keeps its
  // default answer and this one waits for the next.
  EditScript([](native_sim::Script& s) { s.consentAnswer = "1#https://p.example#https://v.example"; });
  std::vector<std::string> got;
  auto* r = ZQSDKCallBackHelper::GetInstance();
  r->delGDPR += [&](int32_t f, const std::string& p, const std::string& v) {
    got.push_back(std::to_string(f) + " " + p + " " + v);
  };
  // The receiver's own registration at wake-up was answered with the default (empty) answer.
  Step(2);
  // The default answer arrives as 0 with two empty strings, which the lambda joins into "0" and
  // two spaces.
  EXPECT_EQ(got, std::vector<std::string>{"0  "});
  // Registering again is what triggers the scripted answer. It is split at '#' into the number 1
  // and two addresses, and it adds a second entry without replacing the first.
  ZQSDK::setShowGDPRDialogCallBack_android("ZQSDKCallBackHelper", "SetGDPRCallBack");
  Step(2);
  EXPECT_EQ(got, (std::vector<std::string>{"0  ", "1 https://p.example https://v.example"}));
}

}  // namespace
