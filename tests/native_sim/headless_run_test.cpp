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

constexpr const char* kSim = R"({
  "sdkVersion": "v2.9.0.0",
  "consentAnswer": "0#https://privacy.example#https://vendors.example",
  "country": "GB",
  "abAnswerFrame": 45
})";

std::vector<std::string> Golden() {
  const std::string reg = "ZQSDK.sbUCBFns(ILjava/lang/String;Ljava/lang/String;)V ";
  auto r = [&](int type, const char* method) {
    return reg + std::to_string(type) + " \"ZQSDKCallBackHelper\" \"" + method + "\"";
  };
  // The start-up properties, the consent registration and the other
  // registrations, the heartbeat, the A/B answers, the login events, the
  // load report, the first board and the tutorial's first step.
  return {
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
      "ZQSDK.getSDKVersion()Ljava/lang/String;",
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
      R"g(ZQSDK.YAME(Ljava/lang/String;Ljava/lang/String;)V "HEART" "")g",
      R"g(ZQSDK.setTGUP(Ljava/lang/String;)V "{\"DataTester_ID\": \"sim-ssid\"}")g",
      R"g(DataTesterHelper.profileSet(Ljava/lang/String;)V "{\"DataTester_ID\": \"sim-ssid\"}")g",
      R"g(DataTesterHelper.getAbConfigToString(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String; "aatest_all" "")g",
      R"g(ZQSDK.gCnCd()Ljava/lang/String;)g",
      R"g(ZQABTest.getAbConfigToString(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String; "aatest_zq_all" "")g",
      R"g(ZQSDK.gCnCd()Ljava/lang/String;)g",
      "NotificationTool.ReceiveResult(Ljava/lang/String;)V <three texts>",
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
      R"g(ZQSDK.TGE(Ljava/lang/String;Ljava/lang/String;)V "zvb_tutorial" "{\"Step\": 1001}")g",
      R"g(DataTesterHelper.onEventV3(Ljava/lang/String;Ljava/lang/String;)V "zvb_tutorial" "{\"Step\": 1001}")g",
      R"g(ZQSDK.AoDE(Ljava/lang/String;Ljava/lang/String;)V "zvb_tutorial" "{\"Step\": 1001}")g",
      R"g(ZQSDK.iNCn()I)g",
      R"g(ZQSDK.sdShArDg()I)g",
  };
}

TEST(HeadlessRun, TheFirst600FramesMakeTheGoldenNativeCalls) {
  testing_world::World world;
  const std::string data = testing_world::PackedDataDir().string();
  ASSERT_FALSE(data.empty()) << "SKORVAT_DATA is not set";
  engine::Platform::Init({.dataDir = data, .writableRoot = world.dir().string(), .lang = "en_US", .settingsOverlay = ""});
  native_sim::RegisterAll();
  const auto script = world.dir() / "sim.json";
  std::ofstream(script) << kSim;
  ASSERT_TRUE(native_sim::LoadScriptFile(script.string()));
  engine::Screen::SetSize(540, 960);
  MainRun::SetSeedOverride(7);
  engine::EventSystem::Get();
  engine::Audio::Init(engine::Audio::Backend::Null);
  ASSERT_TRUE(StartScene::Load());
  world.Step(600);

  // The notification texts are the text files' business: here only their form.
  std::vector<std::string> calls;
  for (auto c : native_sim::Calls()) {
    if (c.className == native_sim::kNotificationToolClass && c.args.size() == 1 &&
        std::count(c.args[0].begin(), c.args[0].end(), '|') == 2)
      c.args[0] = "<three texts>";
    calls.push_back(c.Text());
  }
  EXPECT_EQ(calls, Golden());
  engine::Audio::Shutdown();
}

}  // namespace
