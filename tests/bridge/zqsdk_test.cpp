// The static bridge against the desktop simulator: the wire form of every
// operation, the registrations at wake-up, the version gate, yes/no results,
// the mail opener and the failure rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/ZQDataTestWrapper.h"
#include "bridge/ZQSDK.h"
#include "bridge/ZQSDKCallBackHelper.h"
#include "bridge/ZQSDKParse.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JavaBridge.h"
#include "tests/bridge/BridgeFixture.h"

namespace {
using bridge_fixture::BridgeTest;

// Start of a recorded registration: class, method, the descriptor for an int and two strings
// returning nothing, and a space before the arguments.
constexpr const char* kRegister = "ZQSDK.sbUCBFns(ILjava/lang/String;Ljava/lang/String;)V ";

// Builds the journal text of one registration. Numbers stand bare and strings stand in quotes, so
// type 6 with "Show" ends in 6 "ZQSDKCallBackHelper" "Show".
std::string Registration(int type, const std::string& method) {
  return kRegister + std::to_string(type) + " \"ZQSDKCallBackHelper\" \"" + method + "\"";
}

// The registrations the receiver sends when it wakes, with the one version
// query between the first and the second.
std::vector<std::string> GoldenWakeUp() {
  // The rows follow the order in which the receiver registers, not the order of the numbers. The
  // whole list is compared at once, so moving a registration in the receiver means moving its row
  // here.
  const std::vector<std::pair<int, const char*>> rows = {
      {67, "BannerShowCallBack"},
      {70, "BannerFailedCallBack"},
      {73, "BannerClickCallBack"},
      {6, "OnBigAdStartCallBack"},
      {7, "OnBigAdCloseCallBack"},
      {50, "OnBigAdClickCallBack"},
      {54, "OnFullScreenAdLoadSuccessCallBack"},
      {53, "OnFullScreenAdLoadFailedCallBack"},
      {10, "OnRewardedVideoFinishCallBack"},
      {11, "OnRewardedVideoFailCallBack"},
      {23, "OnFacebookLoginSuccessCallBack"},
      {24, "OnFacebookLoginFailedCallBack"},
      {48, "OnFacebookLoadHeadImageSuccessCallback"},
      {49, "OnFacebookLoadHeadImageFailedCallback"},
      {75, "OnGoogleLoginSuccessCallBack"},
      {76, "OnGoogleLoginFailedCallBack"},
      {57, "OnFirebaseDownloadFileSuccessCallBack"},
      {58, "OnFirebaseDownloadFileFailedCallBack"},
      {59, "OnFirebaseGetMetaDataSuccessCallBack"},
      {60, "OnFirebaseGetMetaDataFailedCallBack"},
      {61, "OnFirebaeIsNeedDownloadFileCallBack"},
      {81, "OnActiveRankClaimRewardCallBack"},
      {82, "OnActiveRankGetActiveTimeCallBack"},
      {83, "OnActiveRankJoinCallBack"},
      {84, "OnActiveRankUploadScoreCallBack"},
      {86, "OnNewIntentCallBack"},
  };
  // Type 68 is registered before the version is asked for and the 26 rows come after it, which
  // makes 28 recorded calls in a full wake-up.
  std::vector<std::string> out = {Registration(68, "SetGDPRCallBack"), "ZQSDK.getSDKVersion()Ljava/lang/String;"};
  for (auto [type, method] : rows) out.push_back(Registration(type, method));
  return out;
}

// Sets the version the simulator reports; no value makes it answer with a Java null string. It has
// to run before the code that asks for the version.
void UseVersion(const std::optional<std::string>& version) {
  bridge_fixture::EditScript([&](native_sim::Script& s) { s.sdkVersion = version; });
}

// The error text up to the colon; the gate appends the wanted version without its leading "v".
const char* kGateError = "-----isZQSDKVersionUpperEqual-----Invalid params on [isZQSDKVersionUpperEqual]:";

// ---------------------------------------------------------------- registrations

TEST_F(BridgeTest, TheReceiverRegistersTheSameWireSequenceWhicheverWayTheGateAnswers) {
  // Name forms (at least 2.8.7.0), handler forms (older), and an unreadable version.
  for (const char* version : {"v2.9.0.0", "2.8.6.9", "2.8.x"}) {
    SCOPED_TRACE(version);
    // The registrations are sent only as the receiver wakes, so each round needs a new one. The
    // resets come first, then the simulator is registered again and given its version, and only
    // then does GetInstance create the receiver.
    engine::Runtime::Get().Reset();
    engine::StaticResets::ResetAll();
    native_sim::RegisterAll();
    UseVersion(version);
    engine::LogCapture log;
    ZQSDKCallBackHelper::GetInstance();
    EXPECT_EQ(journal::native::Texts(), GoldenWakeUp());
    // The unreadable version logs one error, which matches the single version query in the
    // expected sequence, and the registrations that follow are still the same.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, kGateError), std::string(version) == "2.8.x" ? 1 : 0);
    EXPECT_EQ(native_sim::RegisteredReceiver(86), "ZQSDKCallBackHelper.OnNewIntentCallBack");
  }
}

// The helper registers show, close and click in turn. Show goes out as type 6, the null close
// handler stops the helper before types 7 and 50, and the failure is logged once. Nothing is
// thrown to the caller, so the banner helper still sends type 67.
TEST_F(BridgeTest, AMissingHandlerStopsItsHelperAndTheNextHelperStillRegisters) {
  engine::LogCapture log;
  ZQSDK::setAdShowCloseClickCallBack("Hub", {"Show", [](const std::string&) {}}, {"Close", nullptr},
                                     {"Click", [](const std::string&) {}});
  ZQSDK::setBannerShowCallBack("Hub", {"Banner", [](const std::string&) {}});
  EXPECT_EQ(journal::native::Texts(), (std::vector<std::string>{kRegister + std::string("6 \"Hub\" \"Show\""),
                                                   kRegister + std::string("67 \"Hub\" \"Banner\"")}));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Error when HarluneIAPSDK.setAdShowCloseClickCallBack:"), 1);
}

// With the Java class gone every call to it fails. Each registration catches its own failure, so
// the two types of the reward helper give two log lines instead of stopping at the first.
TEST_F(BridgeTest, AFailingRegistrationIsLoggedAndTheHelperGoesOnWithItsNextType) {
  engine::JavaBridge::UnregisterClass(ZQSDK::kJavaClass);
  engine::LogCapture log;
  ZQSDK::setRewardVedioCallBack("Hub", {"Done", [](const std::string&) {}}, {"Fail", [](const std::string&) {}});
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Error when HarluneIAPSDK.subscribeCallBackFunctions:"), 2);
  // The other operations are not caught here.
  EXPECT_THROW(ZQSDK::showBanner(), engine::JavaException);
}

// ---------------------------------------------------------------- version gate

TEST_F(BridgeTest, TheVersionGateComparesTheSharedPartsAsNumbers) {
  struct Case {
    std::optional<std::string> installed;
    std::string wanted;
    bool result;
    bool error;
  };
  const std::vector<Case> cases = {
      {"v2.8.7", "v2.8.7.0", true, false},     // three parts compared, all equal
      {"2.8.6.9", "v2.8.7.0", false, false},   // smaller at the third part
      {"2.9", "2.8.7.0", true, false},         // greater at the second part
      {"v2.8.7.0", "v2.8.7.0", true, false},   //
      {"3", "v2.8.7.0", true, false},          // one part
      {"2.10.0", "2.9.9", true, false},        // numbers, not text
      {" 2 .+8.7", "2.8.7", true, false},      // blanks and a sign read
      {"2.8.x", "v2.8.7.0", false, true},      // the installed part does not read
      {"2.8.7", "2.8.y", false, true},         // nor the wanted one
      {"", "v2.8.7.0", false, true},           // one empty part
      {"2..7", "2.8.7", false, true},          // an empty part in between
      {"v2.8.7.0", "v2.8.7.0.x", true, false}, // parts past the shorter one are never read
      {std::nullopt, "v2.8.7.0", false, true}, // a Java null string reads as ""
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.installed.value_or("<null>") + " vs " + c.wanted);
    UseVersion(c.installed);
    engine::LogCapture log;
    EXPECT_EQ(ZQSDK::isZQSDKVersionUpperEqual(c.wanted), c.result);
    // The message carries the wanted version without its "v", whichever of the two versions failed
    // to read.
    std::string bare = c.wanted[0] == 'v' ? c.wanted.substr(1) : c.wanted;
    // The whole list of errors is compared, so a readable pair must log nothing and an unreadable
    // one exactly one line.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              c.error ? std::vector<std::string>{kGateError + bare} : std::vector<std::string>{});
  }
}

// The gate catches the Java failure itself, logs it like an unreadable version and answers false.
// The plain version query does not catch it, so a direct caller has to be ready for the exception.
TEST_F(BridgeTest, TheVersionGateAnswersFalseWhenTheQueryItselfFails) {
  engine::JavaBridge::UnregisterClass(ZQSDK::kJavaClass);
  engine::LogCapture log;
  EXPECT_FALSE(ZQSDK::isZQSDKVersionUpperEqual("v2.8.7.0"));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, std::string(kGateError) + "2.8.7.0"), 1);
  EXPECT_THROW(ZQSDK::getZQSDKVersion(), engine::JavaException);
}

// ---------------------------------------------------------------- the integer rule

TEST(AnswerIntegers, DecimalThirtyTwoBitWithBlanksAndOneSign) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // Blanks may surround the number, but not stand between the sign and the digits: " 12 " reads
  // and "- 1" does not. Both ends of the 32-bit range read, and one step past either is refused
  // instead of wrapping or being cut to the limit. Digits of other scripts are refused too; only 0
  // to 9 count.
  const std::vector<Case> cases = {
      {"0", true, 0},          {"42", true, 42},         {"-7", true, -7},      {"+7", true, 7},
      {" 12 ", true, 12},      {"\t3\r\n", true, 3},     {"007", true, 7},      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},                  {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},                {"", false, 0},        {" ", false, 0},
      {"+", false, 0},         {"--1", false, 0},        {"+-1", false, 0},     {"1 2", false, 0},
      {"1.0", false, 0},       {"1e3", false, 0},        {"0x10", false, 0},    {"١٢", false, 0},
      {"１２", false, 0},      {"12a", false, 0},        {"- 1", false, 0},
  };
  for (const auto& c : cases) {
    // The start value 123 shows that a refused text leaves the output untouched, so a caller keeps
    // whatever default it put there.
    int32_t v = 123;
    EXPECT_EQ(zqsdk_parse::TryParseInt32(c.text, v), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(v, c.ok ? c.value : 123) << "'" << c.text << "'";
  }
}

// ---------------------------------------------------------------- results

TEST_F(BridgeTest, YesNoResultsAreTrueOnlyForOneWhileIntResultsComeAsReturned) {
  // The values 2 and -1 separate a test for exactly one from a test for not zero: with 2 the
  // region check is false, while the two int results come back as 2.
  for (int32_t native : {0, 1, 2, -1}) {
    bridge_fixture::EditScript([&](native_sim::Script& s) {
      s.gdprRegion = native;
      s.interstitialReadyDefault = native;
      s.networkConnected = native;
    });
    EXPECT_EQ(ZQSDK::isGDPRRegion(), native == 1) << native;
    EXPECT_EQ(ZQSDK::isCanShowInterstitialGroup("Over"), native);
    EXPECT_EQ(ZQSDK::isNetworkConnected(), native);
  }
}

TEST_F(BridgeTest, TheInternalPathIsAbsoluteWithoutATrailingSlash) {
  std::string path = ZQSDK::GetInternalPath();
  EXPECT_EQ(path, engine::Folders::InternalFilesPath());
  // A fatal check, because front and back are undefined on an empty string.
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.back(), '/');
}

// ---------------------------------------------------------------- the wire form of every operation

TEST_F(BridgeTest, EveryOperationIsOneStaticCallWithItsContractDescriptor) {
  const std::string S = "Ljava/lang/String;";
  struct Case {
    std::function<void()> call;
    std::string wire;
  };
  // Each row pairs a call with its journal text: class, method, descriptor, then the arguments
  // after a space. Some arguments change or vanish on the way. The count given to the interstitial
  // and reward initialisers is not sent, vibrate(6, 1) sends only the 6 as a long, and booleans
  // travel as the ints 1 and 0. The event batch without a value sends an empty string, while
  // firebaseEvent without one calls a different Java method.
  const std::vector<Case> cases = {
      {[] { ZQSDK::initAmazonVideo("k", "b", "i", "r"); }, "ZQSDK.iAznVo(" + S + S + S + S + ")V \"k\" \"b\" \"i\" \"r\""},
      {[] { ZQSDK::initBannerNav({"u1", "u2"}, 2, 1, 1); }, "ZQSDK.iBNav([" + S + "III)V [\"u1\",\"u2\"] 2 1 1"},
      {[] { ZQSDK::initInterstitialGroup({"i"}, 1); }, "ZQSDK.iIG([" + S + ")V [\"i\"]"},
      {[] { ZQSDK::initRewardVideoGroup({"r"}, 1); }, "ZQSDK.iRVG([" + S + ")V [\"r\"]"},
      {[] { ZQSDK::showBanner(); }, "ZQSDK.shB()V"},
      {[] { ZQSDK::hideBanner(); }, "ZQSDK.hdB()V"},
      {[] { ZQSDK::isCanShowInterstitialGroup("Over"); }, "ZQSDK.iCSIG(" + S + ")I \"Over\""},
      {[] { ZQSDK::isCanShowRewardVideoGroup("continue"); }, "ZQSDK.iCSRVG(" + S + ")I \"continue\""},
      {[] { ZQSDK::reachPlacementBanner("banner"); }, "ZQSDK.rhPmtBr(" + S + ")V \"banner\""},
      {[] { ZQSDK::reachPlacementInterstitial("Over"); }, "ZQSDK.rhPmtIl(" + S + ")V \"Over\""},
      {[] { ZQSDK::reachPlacementRewardVideo("continue"); }, "ZQSDK.rhPmtReo(" + S + ")V \"continue\""},
      {[] { ZQSDK::triggerPlacementInterstitial("Over"); }, "ZQSDK.trPmtInl(" + S + ")V \"Over\""},
      {[] { ZQSDK::triggerPlacementRewardVideo("continue"); }, "ZQSDK.trPmtReo(" + S + ")V \"continue\""},
      {[] { ZQSDK::firebaseEvent("e"); }, "ZQSDK.fiE(" + S + ")V \"e\""},
      {[] { ZQSDK::firebaseEvent("e", "{\"a\": 1}"); }, "ZQSDK.fiEV(" + S + S + ")V \"e\" \"{\\\"a\\\": 1}\""},
      {[] { ZQSDK::firebaseEventBatch("e"); }, "ZQSDK.fiEBt(" + S + S + ")V \"e\" \"\""},
      {[] { ZQSDK::firebaseSetUserProperty("n", "v"); }, "ZQSDK.fiSUP(" + S + S + ")V \"n\" \"v\""},
      {[] { ZQSDK::TGAEvent("e", "p"); }, "ZQSDK.TGE(" + S + S + ")V \"e\" \"p\""},
      {[] { ZQSDK::setTGAEventPublicProperties("p"); }, "ZQSDK.setTGEPP(" + S + ")V \"p\""},
      {[] { ZQSDK::setTGAUserProperties("p"); }, "ZQSDK.setTGUP(" + S + ")V \"p\""},
      {[] { ZQSDK::setTGAUserPropertiesOnce("p"); }, "ZQSDK.setTGUPO(" + S + ")V \"p\""},
      {[] { ZQSDK::AmazonKDSPublicEventProperty("p"); }, "ZQSDK.AoDPEPr(" + S + ")V \"p\""},
      {[] { ZQSDK::AmazonKDSEvent("e", "p"); }, "ZQSDK.AoDE(" + S + S + ")V \"e\" \"p\""},
      {[] { ZQSDK::AmazonKDSUserProperty("p"); }, "ZQSDK.AoDUPr(" + S + ")V \"p\""},
      {[] { ZQSDK::YAMEvent("AAD", ""); }, "ZQSDK.YAME(" + S + S + ")V \"AAD\" \"\""},
      {[] { ZQSDK::YAMSetUserProfile("p"); }, "ZQSDK.YAMSUP(" + S + ")V \"p\""},
      {[] { ZQSDK::addDayStartLevel(); }, "ZQSDK.aDStLl()V"},
      {[] { ZQSDK::addDayCompleteLevel(); }, "ZQSDK.aDClLl()V"},
      {[] { ZQSDK::gameLoadFinish(); }, "ZQSDK.gLFi()V"},
      {[] { ZQSDK::sendLevelEventToFB(); }, "ZQSDK.sLlETFb()V"},
      {[] { ZQSDK::getFireBaseCfgString("k"); }, "ZQSDK.getFiCS(" + S + ")" + S + " \"k\""},
      {[] { ZQSDK::getFireBaseCfgLong("k"); }, "ZQSDK.getFiCL(" + S + ")J \"k\""},
      {[] { ZQSDK::setIsNewUser(1); }, "ZQSDK.setIsNeUr(I)V 1"},
      {[] { ZQSDK::getFirebaseTestVaule1(3); }, "ZQSDK.gFiTV1(I)" + S + " 3"},
      {[] { ZQSDK::getFirebaseTestVaule2(4); }, "ZQSDK.gFiTV2(I)" + S + " 4"},
      {[] { ZQSDK::getFirebaseTestGroupID(); }, "ZQSDK.gFiTGId()" + S},
      {[] { ZQSDK::getFirebaseTestTestID(); }, "ZQSDK.gFiTTId()" + S},
      {[] { ZQSDK::isGDPRRegion(); }, "ZQSDK.isGDPRRegion()I"},
      {[] { ZQSDK::setGDPRResult(2); }, "ZQSDK.sGRRlt(I)V 2"},
      {[] { ZQSDK::getCountryCode(); }, "ZQSDK.gCnCd()" + S},
      {[] { ZQSDK::showCFSecond(); }, "ZQSDK.showCFSecond()V"},
      {[] { ZQSDK::authenticateLocalPlayer(); }, "ZQSDK.gcahLP()V"},
      {[] { ZQSDK::submitScoreToCatagory(77, "board"); }, "ZQSDK.sbScTC(I" + S + ")V 77 \"board\""},
      {[] { ZQSDK::showGameCenter(); }, "ZQSDK.shGC()V"},
      {[] { ZQSDK::getGameCenterTopScores("board"); }, "ZQSDK.gGCTSc(" + S + ")V \"board\""},
      {[] { ZQSDK::getPlayerScore("board"); }, "ZQSDK.gPySc(" + S + ")V \"board\""},
      {[] { ZQSDK::getEmailBody(); }, "ZQSDK.gElBd()" + S},
      {[] { ZQSDK::getVersionName(); }, "ZQSDK.ZQgVeN()" + S},
      {[] { ZQSDK::mailWithMultiAttach("a@b.c", "s", "b", {"/f1"}); },
       "ZQSDK.mlWMA(" + S + S + S + "[" + S + ")V \"a@b.c\" \"s\" \"b\" [\"/f1\"]"},
      {[] { ZQSDK::rateAppSystem("pkg", "id"); }, "ZQSDK.sRaAp(" + S + S + ")V \"pkg\" \"id\""},
      {[] { ZQSDK::shareApp("t", "", "pkg", "id"); }, "ZQSDK.saA(" + S + S + S + S + ")V \"t\" \"\" \"pkg\" \"id\""},
      {[] { ZQSDK::openUrl("https://x.example/terms"); }, "ZQSDK.ZQOnU(" + S + ")V \"https://x.example/terms\""},
      {[] { ZQSDK::GetInternalPath(); }, "ZQSDK.GInPth()" + S},
      {[] { ZQSDK::setFirebaseReplaceDataComplete(); }, "ZQSDK.sFiRpDC()V"},
      {[] { ZQSDK::getVersion(); }, "ZQSDK.ZQgVe()I"},
      {[] { ZQSDK::getLocalLanguage(); }, "ZQSDK.gtLLua()" + S},
      {[] { ZQSDK::isNetworkConnected(); }, "ZQSDK.iNCn()I"},
      {[] { ZQSDK::isNotificationEnabled(); }, "ZQSDK.ZQINcaE()I"},
      {[] { ZQSDK::goToSet(); }, "ZQSDK.ZQGTSe()V"},
      {[] { ZQSDK::shouldShowAnrDialog(); }, "ZQSDK.sdShArDg()I"},
      {[] { ZQSDK::vibrate(6, 1); }, "ZQSDK.ZQVba(J)V 6"},
      {[] { ZQSDK::clearZQSDKAllData(); }, "ZQSDK.crAlDt()V"},
      {[] { ZQSDK::startNotificationNew(1, 2, 3, 4, {"t"}, {"c"}); },
       "ZQSDK.ZQStNcaN(IIII[" + S + "[" + S + ")V 1 2 3 4 [\"t\"] [\"c\"]"},
      {[] { ZQSDK::requestExternalStorage(); }, "ZQSDK.ZQRqES()V"},
      {[] { ZQSDK::ifInstallSoftware("pkg"); }, "ZQSDK.iIlS(" + S + ")I \"pkg\""},
      {[] { ZQSDK::getZQSDKVersion(); }, "ZQSDK.getSDKVersion()" + S},
      {[] { ZQSDK::subscribeCallBackFunctions(69, "Hub", "OnScores"); }, kRegister + std::string("69 \"Hub\" \"OnScores\"")},
      // The data tester and the A/B test.
      {[] { ZQDataTestWrapper::Init("app", "android", true); },
       "DataTesterHelper.init(" + S + S + "I)V \"app\" \"android\" 1"},
      {[] { ZQDataTestWrapper::PullAbTestConfigs(); }, "DataTesterHelper.pullAbTestConfigs()V"},
      {[] { ZQDataTestWrapper::GetAbConfigToString("k", "d"); },
       "DataTesterHelper.getAbConfigToString(" + S + S + ")" + S + " \"k\" \"d\""},
      {[] { ZQDataTestWrapper::GetAbConfigToInt("k", 5); }, "DataTesterHelper.getAbConfigToInt(" + S + "I)I \"k\" 5"},
      {[] { ZQDataTestWrapper::GetAbConfigToDouble("k", 0.5); },
       "DataTesterHelper.getAbConfigToDouble(" + S + "D)D \"k\" 0.5"},
      {[] { ZQDataTestWrapper::SetFloatingButtonVisible(false); }, "DataTesterHelper.setFloatingButtonVisible(I)V 0"},
      {[] { ZQDataTestWrapper::OnEventV3("e", "{}"); }, "DataTesterHelper.onEventV3(" + S + S + ")V \"e\" \"{}\""},
      {[] { ZQDataTestWrapper::SetHeaderInfo("{}"); }, "DataTesterHelper.setHeaderInfo(" + S + ")V \"{}\""},
      {[] { ZQDataTestWrapper::ProfileSet("{}"); }, "DataTesterHelper.profileSet(" + S + ")V \"{}\""},
      {[] { ZQDataTestWrapper::ProfileSetOnce("{}"); }, "DataTesterHelper.profileSetOnce(" + S + ")V \"{}\""},
      {[] { ZQDataTestWrapper::GetAllAbTestConfigs(); }, "DataTesterHelper.getAllAbTestConfigs()" + S},
      {[] { ZQDataTestWrapper::GetSsid(); }, "DataTesterHelper.getSsid()" + S},
      {[] { ZQSABTestWrapper::GetAbConfigToInt("k", 2); }, "ZQABTest.getAbConfigToInt(" + S + "I)I \"k\" 2"},
      {[] { ZQSABTestWrapper::GetAbConfigToString("aatest_zq_all", ""); },
       "ZQABTest.getAbConfigToString(" + S + S + ")" + S + " \"aatest_zq_all\" \"\""},
  };
  for (const auto& c : cases) {
    // Cleared before each case, so the comparison also fails when an operation makes a second
    // native call, such as an extra query.
    journal::native::Clear();
    c.call();
    EXPECT_EQ(journal::native::Texts(), std::vector<std::string>{c.wire});
  }
}

// The overloads without a placement call the same Java method name with an empty parameter list;
// they do not pass an empty string. Only the interstitial form has a result, and it is empty here
// because nothing is ready to show.
TEST_F(BridgeTest, TheShowOperationsAndTheirOverloadsWithoutPlacement) {
  bridge_fixture::EditScript([](native_sim::Script& s) {
    s.interstitialReadyDefault = 0;  // nothing shows, so nothing answers
    s.rewardReadyDefault = 0;
  });
  const std::string S = "Ljava/lang/String;";
  EXPECT_EQ(ZQSDK::showInterstitialGroup("Over"), "");
  ZQSDK::showInterstitialGroup();
  ZQSDK::showRewardVideoGroup("continue");
  ZQSDK::showRewardVideoGroup();
  EXPECT_EQ(journal::native::Texts(), (std::vector<std::string>{"ZQSDK.shIG(" + S + ")" + S + " \"Over\"", "ZQSDK.shIG()" + S,
                                                   "ZQSDK.shRVG(" + S + ")V \"continue\"", "ZQSDK.shRVG()V"}));
}

// Seven calls leave six lines: the banner set-up logs only when its last argument is 0, so the
// second call is silent. The order of the lines is the order of the calls.
TEST_F(BridgeTest, DebugTextsFollowTheirCalls) {
  engine::LogCapture log;
  ZQSDK::initBannerNav({"u"}, 1, 1, 0);
  ZQSDK::initBannerNav({"u"}, 1, 1, 1);
  ZQSDK::reachPlacementBanner("banner");
  ZQSDK::reachPlacementInterstitial("Over");
  ZQSDK::reachPlacementRewardVideo("continue");
  ZQSDK::triggerPlacementInterstitial("Over");
  ZQSDK::triggerPlacementRewardVideo("continue");
  std::vector<std::string> bridgeLines;
  // Other parts may log at this level too, so only lines that start with the bridge's prefix are
  // kept. That prefix is 15 characters long, which is what the substr cuts off.
  for (const auto& t : log.Texts(engine::LogLevel::Info))
    if (t.find("[ZQSDK bridge] ") == 0) bridgeLines.push_back(t.substr(15));
  EXPECT_EQ(bridgeLines, (std::vector<std::string>{"reachbanner init not autoshow", "reachbanner banner",
                                                   "reachinterstitial Over", "reachreward continue",
                                                   "triggerinterstitial Over", "triggereward continue"}));
}

// A Java method is found by its name together with its full descriptor, result type included.
// Asking for isGDPRRegion with a boolean result therefore fails although a method of that name
// exists with an int result.
TEST_F(BridgeTest, ACallWhoseDescriptorIsNotTheContractsFailsAsAMissingMethodAndIsNotRecorded) {
  namespace Bridge = engine::JavaBridge;
  const std::vector<std::tuple<std::string, std::string, engine::JavaArgs>> wrong = {
      {"ZQVba", "(I)V", {int32_t{6}}},                 // vibrate with an int
      {"ZQVba", "(JI)V", {int64_t{6}, int32_t{1}}},    // with its count
      {"isGDPRRegion", "()Z", {}},                     // a boolean result
      {"iCSIG", "(Ljava/lang/String;)J", {std::string("Over")}},
      {"noSuchMethod", "()V", {}},
  };
  for (const auto& [method, descriptor, args] : wrong) {
    // The exception is caught by hand because the test also checks which Java error it carries, so
    // a failure of another kind does not pass.
    try {
      Bridge::CallStatic(ZQSDK::kJavaClass, method, descriptor, args);
      ADD_FAILURE() << method << descriptor << " was found";
    } catch (const engine::JavaException& e) {
      EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError") << method << descriptor;
    }
  }
  // The lookup fails before anything is written to the journal, so a wrong call leaves no trace
  // there.
  EXPECT_TRUE(journal::native::Texts().empty());
}

// ---------------------------------------------------------------- the mail opener

TEST_F(BridgeTest, TheMailOpenerEscapesSubjectAndBodyButNotTheAddress) {
  std::vector<std::vector<std::string>> spawned;
  // Stands in for starting a program: it keeps the argument list and reports success, so no mail
  // program opens during the test.
  engine::Application::SetSpawner([&](const std::vector<std::string>& argv, std::string&) {
    spawned.push_back(argv);
    return true;
  });
  // A blank becomes "+", so a real plus sign has to become %2b to stay distinct. Letters, digits
  // and - _ . ~ * ( ) pass unchanged; the other characters become lower-case hex, one escape for
  // each UTF-8 byte, so "é" gives the two escapes %c3%a9.
  const std::vector<std::pair<std::string, std::string>> escapes = {
      {"a b", "a+b"},
      {"x&y=z", "x%26y%3dz"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {"AZaz09-_.~*()", "AZaz09-_.~*()"},
      {"\x01\t\n\x7f", "%01%09%0a%7f"},
      {"é日", "%c3%a9%e6%97%a5"},
      {"", ""},
  };
  for (const auto& [raw, escaped] : escapes) EXPECT_EQ(ZQSDK::EscapeMailText(raw), escaped) << raw;

  // The arguments are body, address and subject in that order, while the link puts the subject
  // before the body. The "+" in the address stays as it is, because the address is not escaped.
  ZQSDK::emailTo("x&y=z", "help+me@x.example", "a b");
  // Fatal, because the next line reads the first recorded start.
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "mailto:help+me@x.example?subject=a+b&body=x%26y%3dz"}));
  EXPECT_TRUE(journal::native::Texts().empty());  // no Java call
}

// The spawner reports failure by returning false and filling in the error text. The mail opener
// turns that into one log line and returns normally, so a caller gets no sign that no mail was
// opened.
TEST_F(BridgeTest, AMailThatCannotOpenIsLoggedAndGoesNoFurther) {
  engine::Application::SetSpawner([](const std::vector<std::string>&, std::string& error) {
    error = "no mail program";
    return false;
  });
  engine::LogCapture log;
  EXPECT_NO_THROW(ZQSDK::emailTo("b", "a@x.example", "s"));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Error when HarluneIAPSDK.emailTo:"), 1);
}

}  // namespace
