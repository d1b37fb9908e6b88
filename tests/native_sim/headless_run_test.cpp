// A headless start of the whole game with a simulator script: the native
// calls of its first 600 frames, as the simulator recorded them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/MainRun.h"
#include "game/StartScene.h"
#include "native_sim/NativeSim.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace {

// Fixed answers for what the game asks the platform. They shape the golden list: the A/B answer,
// for one, leads to the abtest_0 lines between the first poll and the second.
constexpr const char* kSim = R"({
  "sdkVersion": "v2.9.0.0",
  "consentAnswer": "0#https://privacy.example#https://vendors.example",
  "country": "GB",
  "abAnswerFrame": 45
})";

// One poll of the remote configuration that has not arrived yet (every 60 frames).
std::vector<std::string> Poll() {
  // Six reads for five names: the first name is read as a string and then again as a long, which
  // is the J in the signature. A name added to the polling needs its line only here, as Golden()
  // repeats this block for each poll.
  return {
      R"g(ZQSDK.getFiCS(Ljava/lang/String;)Ljava/lang/String; "ads_crosspromotion_switch_window_android")g",
      R"g(ZQSDK.getFiCL(Ljava/lang/String;)J "ads_crosspromotion_switch_window_android")g",
      R"g(ZQSDK.getFiCL(Ljava/lang/String;)J "ad_crosspromotion_switch_fillback_android")g",
      R"g(ZQSDK.getFiCL(Ljava/lang/String;)J "gm_time_new_android")g",
      R"g(ZQSDK.getFiCL(Ljava/lang/String;)J "gm_time_old_android")g",
      R"g(ZQSDK.getFiCL(Ljava/lang/String;)J "interCD")g",
  };
}

// Builds the expected list strictly in call order, since the test compares position by position.
// Poll() is added 1 + 4 + 5 = 10 times, which is 600 frames at one poll every 60; a longer run
// needs more polls here. In the raw strings a backslash stays a backslash, so \" inside a JSON
// argument stands for two characters, just as the recorder prints it.
std::vector<std::string> Golden() {
  const std::string reg = "ZQSDK.sbUCBFns(ILjava/lang/String;Ljava/lang/String;)V ";
  // Writes one registration line for the usual receiver. r(68, "SetGDPRCallBack") gives the
  // signature, then 68 "ZQSDKCallBackHelper" "SetGDPRCallBack"; these are ordinary strings, so \"
  // is a plain quote here. Type 69 is spelled out in full below because its receiver is another
  // one.
  auto r = [&](int type, const char* method) {
    return reg + std::to_string(type) + " \"ZQSDKCallBackHelper\" \"" + method + "\"";
  };
  // The start-up properties, the consent registration and the other
  // registrations, the SDK hub's start (the A/B slots, the ad groups, the
  // first leaderboard request), the banner after the consent answer, the
  // heartbeat, the A/B answers, the remote configuration polled every second,
  // the second leaderboard request at 5 s, the login events, the load report,
  // the first board, the tutorial's first step and the third leaderboard
  // request at 10 s.
  std::vector<std::string> g;
  // Appends to g through the reference, so the order of the add() calls is the order of the
  // expected calls.
  auto add = [&g](const std::vector<std::string>& lines) { g.insert(g.end(), lines.begin(), lines.end()); };
  // Start-up, up to the first poll. One property or event goes to several receivers in a row with
  // the same payload, so a change to one usually touches three or four neighbouring lines.
  // Repeated lines are meant: gtLLua is called twice, and gCnCd once after each A/B query. The
  // login times are fixed texts, so the clock the game reads must not be the real one.
  add({
      R"g(ZQSDK.YAMSUP(Ljava/lang/String;)V "{\"gm_fb\": \"new\"}")g",
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"gm_fb\": \"new\"}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"gm_fb\": \"new\"}")g",
      R"g(ZQSDK.AoDUPr(Ljava/lang/String;)V "{\"gm_fb\": \"new\"}")g",
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"zvb_first_login_date\": \"2024-05-17 12:00:00\"}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"zvb_first_login_date\": \"2024-05-17 12:00:00\"}")g",
      R"g(ZQSDK.AoDUPr(Ljava/lang/String;)V "{\"zvb_first_login_date\": \"2024-05-17 12:00:00\"}")g",
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "AAH" "")g",
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"zvb_last_login_date\": \"2024-05-17 12:00:00\"}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"zvb_last_login_date\": \"2024-05-17 12:00:00\"}")g",
      R"g(ZQSDK.AoDUPr(Ljava/lang/String;)V "{\"zvb_last_login_date\": \"2024-05-17 12:00:00\"}")g",
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"ADS\": 0}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"ADS\": 0}")g",
      R"g(ZQSDK.AoDUPr(Ljava/lang/String;)V "{\"ADS\": 0}")g",
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"gamedays\": 1}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"gamedays\": 1}")g",
      R"g(ZQSDK.AoDUPr(Ljava/lang/String;)V "{\"gamedays\": 1}")g",
      R"g(ZQSDK.setTGEPP(Ljava/lang/String;)V "{\"channel\": \"Android\"}")g",
      R"g(DataTesterHelper.setHeaderInfo(Ljava/lang/String;)V "{\"channel\": \"Android\"}")g",
      R"g(ZQSDK.AoDPEPr(Ljava/lang/String;)V "{\"channel\": \"Android\"}")g",
      R"g(ZQSDK.TGE(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_10_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(DataTesterHelper.onEventV3(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_10_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(ZQSDK.AoDE(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_10_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(ZQSDK.fiEV(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_10_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(ZQSDK.TGE(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_30_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(DataTesterHelper.onEventV3(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_30_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(ZQSDK.AoDE(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_30_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(ZQSDK.fiEV(Ljava/lang/String;Ljava/lang/String;)V "zvb_session_30_min" "{\"interval\": 0,\"kind\": \"restart\",\"day_times\": 1,\"session_length\": 0,\"session_length_noads\": 0}")g",
      R"g(ZQSDK.gtLLua()Ljava/lang/String;)g",
      R"g(ZQSDK.gtLLua()Ljava/lang/String;)g",
      r(68, "SetGDPRCallBack"),
      R"g(ZQSDK.getSDKVersion()Ljava/lang/String;)g",
      r(67, "BannerShowCallBack"),
      r(70, "BannerFailedCallBack"),
      r(73, "BannerClickCallBack"),
      r(6, "OnBigAdStartCallBack"),
      r(7, "OnBigAdCloseCallBack"),
      r(50, "OnBigAdClickCallBack"),
      r(54, "OnFullScreenAdLoadSuccessCallBack"),
      r(53, "OnFullScreenAdLoadFailedCallBack"),
      r(10, "OnRewardedVideoFinishCallBack"),
      r(11, "OnRewardedVideoFailCallBack"),
      r(23, "OnFacebookLoginSuccessCallBack"),
      r(24, "OnFacebookLoginFailedCallBack"),
      r(48, "OnFacebookLoadHeadImageSuccessCallback"),
      r(49, "OnFacebookLoadHeadImageFailedCallback"),
      r(75, "OnGoogleLoginSuccessCallBack"),
      r(76, "OnGoogleLoginFailedCallBack"),
      r(57, "OnFirebaseDownloadFileSuccessCallBack"),
      r(58, "OnFirebaseDownloadFileFailedCallBack"),
      r(59, "OnFirebaseGetMetaDataSuccessCallBack"),
      r(60, "OnFirebaseGetMetaDataFailedCallBack"),
      r(61, "OnFirebaeIsNeedDownloadFileCallBack"),
      r(81, "OnActiveRankClaimRewardCallBack"),
      r(82, "OnActiveRankGetActiveTimeCallBack"),
      r(83, "OnActiveRankJoinCallBack"),
      r(84, "OnActiveRankUploadScoreCallBack"),
      r(86, "OnNewIntentCallBack"),
      R"g(ZQSDK.sbUCBFns(ILjava/lang/String;Ljava/lang/String;)V 69 "MySdkTool" "OnGetGameCenterScoresCallBack")g",
      R"g(ZQSDK.setIsNeUr(I)V 1)g",
      R"g(ZQSDK.gFiTGId()Ljava/lang/String;)g",
      R"g(ZQSDK.gFiTTId()Ljava/lang/String;)g",
      R"g(ZQSDK.gFiTV1(I)Ljava/lang/String; 1)g",
      R"g(ZQSDK.gFiTV2(I)Ljava/lang/String; 1)g",
      R"g(ZQSDK.gFiTV1(I)Ljava/lang/String; 2)g",
      R"g(ZQSDK.gFiTV2(I)Ljava/lang/String; 2)g",
      R"g(ZQSDK.gFiTV1(I)Ljava/lang/String; 3)g",
      R"g(ZQSDK.gFiTV2(I)Ljava/lang/String; 3)g",
      R"g(ZQSDK.gFiTV1(I)Ljava/lang/String; 4)g",
      R"g(ZQSDK.gFiTV2(I)Ljava/lang/String; 4)g",
      R"g(ZQSDK.gFiTV1(I)Ljava/lang/String; 5)g",
      R"g(ZQSDK.gFiTV2(I)Ljava/lang/String; 5)g",
      R"g(ZQSDK.gFiTV1(I)Ljava/lang/String; 6)g",
      R"g(ZQSDK.gFiTV2(I)Ljava/lang/String; 6)g",
      R"g(ZQSDK.iAznVo(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V "00112233445566778899aabbccddeeff" "00000000-0000-4000-8000-000000000001" "00000000-0000-4000-8000-000000000002" "00000000-0000-4000-8000-000000000003")g",
      R"g(ZQSDK.iBNav([Ljava/lang/String;III)V ["0a1b2c3d4e5f6071"] 1 1 0)g",
      R"g(ZQSDK.iIG([Ljava/lang/String;)V ["1b2c3d4e5f607182"])g",
      R"g(ZQSDK.gGCTSc(Ljava/lang/String;)V "skorvat_board_daily_tasks")g",
      R"g(ZQSDK.gPySc(Ljava/lang/String;)V "skorvat_board_daily_tasks")g",
      R"g(GDPRTcfTools.getTcfString()Ljava/lang/String;)g",
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "HEART" "")g",
      R"g(ZQSDK.rhPmtBr(Ljava/lang/String;)V "banner")g",
      R"g(ZQSDK.shB()V)g",
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "AX" "")g",
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "AY" "")g",
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "AAA" "")g",
      R"g(ZQSDK.TGE(Ljava/lang/String;Ljava/lang/String;)V "zvb_A" "")g",
      R"g(DataTesterHelper.onEventV3(Ljava/lang/String;Ljava/lang/String;)V "zvb_A" "")g",
      R"g(ZQSDK.AoDE(Ljava/lang/String;Ljava/lang/String;)V "zvb_A" "")g",
      R"g(ZQSDK.fiEBt(Ljava/lang/String;Ljava/lang/String;)V "zvb_banner" "")g",
      R"g(ZQSDK.fiEBt(Ljava/lang/String;Ljava/lang/String;)V "zvb_banner_should" "")g",
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"DataTester_ID\": \"sim-ssid\"}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"DataTester_ID\": \"sim-ssid\"}")g",
      R"g(DataTesterHelper.getAbConfigToString(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String; "aatest_all" "")g",
      R"g(ZQSDK.gCnCd()Ljava/lang/String;)g",
      R"g(ZQABTest.getAbConfigToString(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String; "aatest_zq_all" "")g",
      R"g(ZQSDK.gCnCd()Ljava/lang/String;)g",
  });
  add(Poll());
  // The A/B answer goes out as the number 0 to three receivers and as the text "0" to the fourth.
  // The mark in the last line has to match, letter for letter, the one the test puts in place of
  // the notification texts.
  add({
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"abtest_0\": 0}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"abtest_0\": 0}")g",
      R"g(ZQSDK.AoDUPr(Ljava/lang/String;)V "{\"abtest_0\": 0}")g",
      R"g(ZQSDK.fiSUP(Ljava/lang/String;Ljava/lang/String;)V "abtest_0" "0")g",
      "NotificationTool.ReceiveResult(Ljava/lang/String;)V <three texts>",
  });
  // Four quiet seconds with nothing but polling. With the poll above that makes five, which puts
  // the next leaderboard request at 5 s.
  for (int i = 0; i < 4; ++i) add(Poll());
  // The receivers differ from event to event, so one block can't be copied for another.
  // zvb_game_login has a payload and goes through fiEV and then fiE; zvb_first_login has none and
  // goes through fiE alone; zvb_tutorial uses neither.
  add({
      R"g(ZQSDK.gGCTSc(Ljava/lang/String;)V "skorvat_board_daily_tasks")g",
      R"g(ZQSDK.gPySc(Ljava/lang/String;)V "skorvat_board_daily_tasks")g",
      R"g(ZQSDK.ZQgVe()I)g",
      R"g(ZQSDK.TGE(Ljava/lang/String;Ljava/lang/String;)V "zvb_game_login" "{\"version_code\": \"1\"}")g",
      R"g(DataTesterHelper.onEventV3(Ljava/lang/String;Ljava/lang/String;)V "zvb_game_login" "{\"version_code\": \"1\"}")g",
      R"g(ZQSDK.AoDE(Ljava/lang/String;Ljava/lang/String;)V "zvb_game_login" "{\"version_code\": \"1\"}")g",
      R"g(ZQSDK.fiEV(Ljava/lang/String;Ljava/lang/String;)V "zvb_game_login" "{\"version_code\": \"1\"}")g",
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "AU" "")g",
      R"g(ZQSDK.fiE(Ljava/lang/String;)V "zvb_game_login")g",
      R"g(ZQSDK.TGE(Ljava/lang/String;Ljava/lang/String;)V "zvb_first_login" "")g",
      R"g(DataTesterHelper.onEventV3(Ljava/lang/String;Ljava/lang/String;)V "zvb_first_login" "")g",
      R"g(ZQSDK.AoDE(Ljava/lang/String;Ljava/lang/String;)V "zvb_first_login" "")g",
      R"g(ZQSDK.fiE(Ljava/lang/String;)V "zvb_first_login")g",
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "AV" "")g",
      R"g(ZQSDK.gLFi()V)g",
      R"g(ZQSDK.ZQVba(J)V 6)g",
      R"g(ZQSDK.aDStLl()V)g",
      R"g(ZQSDK.iRVG([Ljava/lang/String;)V ["2c3d4e5f60718293"])g",
      R"g(ZQSDK.TGE(Ljava/lang/String;Ljava/lang/String;)V "zvb_tutorial" "{\"Step\": 1001}")g",
      R"g(DataTesterHelper.onEventV3(Ljava/lang/String;Ljava/lang/String;)V "zvb_tutorial" "{\"Step\": 1001}")g",
      R"g(ZQSDK.AoDE(Ljava/lang/String;Ljava/lang/String;)V "zvb_tutorial" "{\"Step\": 1001}")g",
      R"g(ZQSDK.iNCn()I)g",
      R"g(ZQSDK.sdShArDg()I)g",
  });
  // Polls six to ten. Nothing else is called in this stretch, as no bot or tap moves the tutorial
  // past its first step.
  for (int i = 0; i < 5; ++i) add(Poll());
  add({
      R"g(ZQSDK.gGCTSc(Ljava/lang/String;)V "skorvat_board_daily_tasks")g",
      R"g(ZQSDK.gPySc(Ljava/lang/String;)V "skorvat_board_daily_tasks")g",
  });
  return g;
}

// Uses no bot, so the calls come from the start-up and from what the game does by itself over
// time. Nothing clears the recorder on the way, so the calls made while the scene loads are
// compared too.
TEST(HeadlessRun, TheFirst600FramesMakeTheGoldenNativeCalls) {
  // Declared first and therefore destroyed last, after the audio shutdown at the end of the test.
  testing_world::World world;
  const std::string data = testing_world::PackedDataDir().string();
  ASSERT_FALSE(data.empty()) << "SKORVAT_DATA is not set";
  // The packed data is the input; what the game saves goes under the world's directory. That
  // directory must hold no earlier save, or the first-login lines and "gamedays": 1 would not
  // match.
  engine::Platform::Init({.dataDir = data, .writableRoot = world.dir().string(), .lang = "en_US", .settingsOverlay = ""});
  // Has to come before StartScene::Load(), because the golden list begins with calls made during
  // start-up.
  native_sim::RegisterAll();
  const auto script = world.dir() / "sim.json";
  // A temporary stream, closed at the end of the statement, so the script is fully written before
  // it is loaded on the next line.
  std::ofstream(script) << kSim;
  ASSERT_TRUE(native_sim::LoadScriptFile(script.string()));
  engine::Screen::SetSize(540, 960);
  // Fixes the game's random choices, so that the first board and the calls around it are the same
  // in each run.
  MainRun::SetSeedOverride(7);
  engine::EventSystem::Get();
  engine::Audio::Init(engine::Audio::Backend::Null);
  ASSERT_TRUE(StartScene::Load());
  // Ten seconds at 60 frames a second, just far enough to take in the third leaderboard request
  // that closes the golden list.
  world.Step(600);

  // The notification texts are the text files' business: here only their form.
  std::vector<std::string> calls;
  // Takes each call by value: the replacement below changes this copy and not the recorder's own
  // list.
  for (auto c : native_sim::Calls()) {
    // Two bars separate three texts: "a|b|c" is replaced, while "a|b" stays as it is and then
    // fails the comparison, so the form is still tested. The size is checked before args[0] is
    // touched. The mark replaces the whole argument, which is why the golden line has no quotes
    // around it.
    if (c.className == native_sim::kNotificationToolClass && c.args.size() == 1 &&
        std::count(c.args[0].begin(), c.args[0].end(), '|') == 2)
      c.args[0] = "<three texts>";
    calls.push_back(c.Text());
  }
  // Compares number, order and text at once. A single extra or missing call shifts all that
  // follow, so the first difference is the one to look at. The check is not fatal, so the audio is
  // shut down after a mismatch too.
  EXPECT_EQ(calls, Golden());
  engine::Audio::Shutdown();
}

}  // namespace
