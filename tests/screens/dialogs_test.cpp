// The system dialogs on the packed templates, answered through the pointer:
// the quit question the back key opens, the information dialog, the offline
// and low-memory notices, the terms screen, the support-mail screen with its
// emergency report, the tracking guide's sizes and buttons, and the consent
// screen from the consent answer to the reported result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/ZQSDK.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/UserData.h"
#include "screens/Layer/ATTUI.h"
#include "screens/Layer/ATTUIPaths.h"
#include "screens/Layer/EmergencyMailUI.h"
#include "screens/Layer/EmergencyMailUIPaths.h"
#include "screens/Layer/InfoUI.h"
#include "screens/Layer/InternetOffUI.h"
#include "screens/Layer/MemoryInfoUI.h"
#include "screens/Layer/ProtoColUI.h"
#include "screens/Layer/QuitUI.h"
#include "screens/Layer/WelcomeUI.h"
#include "screens/Layer/WelcomeUIPaths.h"
#include "screens/Regex.h"
#include "services/MySdkTool.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Journal.h"

namespace screens_test {
namespace {

namespace fs = std::filesystem;

// Gives a marker string naming the path, never a null, so a renamed part or an object without a
// Text component fails as a readable string comparison instead of a crash. Both cases give the
// same marker.
std::string Label(const IUiBase& screen, std::string_view path) {
  engine::Object* o = screen.root()->Find(path);
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : "<no label " + std::string(path) + ">";
}

// Opens in binary so the checks see the bytes as they lie on disk, including any leading mark and
// the final newline. A file that can't be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The operations the game made into the native side, with their arguments.
std::vector<std::string> Native(const std::string& method) {
  // Gives one entry per call, in call order, with the arguments joined by a space: a call with the
  // single argument 1 gives "1". A call without arguments still adds an empty entry, so the size
  // counts calls and an empty result means the operation wasn't made.
  std::vector<std::string> out;
  for (const auto& c : native_sim::CallsOf("ZQSDK", method)) {
    std::string t;
    for (const auto& a : c.args) t += (t.empty() ? "" : " ") + journal::native::ArgText(a);
    out.push_back(t);
  }
  return out;
}

using Dialogs = ScreenTest;

// A dialog of the table with its buttons, and what each one must do.
TEST_F(Dialogs, EveryButtonDoesItsJobAfterTheEntranceAndTheTextsAreSet) {
  // closes says whether the tap takes the dialog away. It is true unless a row says otherwise; the
  // quit button's row does, because there the dialog stays up while the application is asked to
  // quit.
  struct Case {
    std::string kind;
    std::string button;
    std::function<void()> check;  // after the tap
    bool closes = true;
  };
  const std::string privacy = engine::Settings::GetString("privacyPolicyUrl");
  const std::string terms = engine::Settings::GetString("termsOfServiceUrl");
  const std::vector<Case> cases = {
      {"QuitUI", "ContinueBtn", [] { EXPECT_FALSE(engine::Application::quitRequested()); }},
      {"QuitUI", "QuitBtn", [] { EXPECT_TRUE(engine::Application::quitRequested()); }, false},
      {"InternetOffUI", "CloseBtn", [] { EXPECT_TRUE(Native("ZQGTSe").empty()); }},
      {"InternetOffUI", "SetBtn", [] { EXPECT_EQ(Native("ZQGTSe").size(), 1u) << "the device settings open"; }},
      {"MemoryInfoUI", "OKBtn", [] {}},
      {"MemoryInfoUI", "CloseBtn", [] {}},
      {"ProtoColUI", "Btn3", [] { EXPECT_EQ(Native("sGRRlt"), std::vector<std::string>{"1"}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " " + c.button);
    // The quit request and the journal outlast a dialog, so both are cleared before the dialog is
    // shown. Without that, a quit asked for in one row, or a native call recorded in it, would be
    // seen by the checks of a later row.
    engine::Application::Reset();
    journal::Clear();
    IUiBase* screen = Ui().ShowLayer(c.kind);
    ASSERT_TRUE(screen);
    // This has to run before any frame is stepped: the parts have scale 0 as ShowLayer returns and
    // grow from there. The same parts are measured again after 1.2 s, when the entrance must have
    // brought them to full size.
    for (const auto& part : screen->actionTransforms())
      EXPECT_EQ(part->transform().localScale().x, 0) << part->Path() << " grows in";
    StepSeconds(1.2);
    for (const auto& part : screen->actionTransforms()) EXPECT_NEAR(part->transform().localScale().x, 1, 1e-4);
    TapPart(*screen, c.button);
    // Two separate questions to the manager: whether the layer counts as shown, and whether its
    // screen object can still be found. A closing button must change both answers, a non-closing
    // one neither.
    EXPECT_EQ(Ui().IsLayerShow(c.kind), !c.closes);
    EXPECT_EQ(Ui().Find(c.kind) != nullptr, !c.closes);
    c.check();
    // A dialog that its button left open is taken down by hand, so the next row starts without it.
    if (!c.closes) Ui().HideLayer(c.kind);
  }
  engine::Application::Reset();

  // The labels by text id.
  IUiBase* quit = Ui().ShowLayer("QuitUI");
  // No frame is stepped between showing a dialog and reading its labels, so the texts must be in
  // place when ShowLayer returns. The expected strings come from the language table by id, which
  // keeps the checks independent of the current language.
  ASSERT_TRUE(quit);
  EXPECT_EQ(Label(*quit, "Bg/Text"), LocalLanguage::GetStringById(15));
  EXPECT_EQ(Label(*quit, "Text"), LocalLanguage::GetStringById(13));
  EXPECT_EQ(Label(*quit, "ContinueBtn/Text"), LocalLanguage::GetStringById(3));
  EXPECT_EQ(Label(*quit, "QuitBtn/Text"), LocalLanguage::GetStringById(14));
  IUiBase* off = Ui().ShowLayer("InternetOffUI");
  ASSERT_TRUE(off);
  EXPECT_EQ(Label(*off, "Bg/Text (1)"), LocalLanguage::GetStringById(29));
  EXPECT_EQ(Label(*off, "Text"), LocalLanguage::GetStringById(26));
  EXPECT_EQ(Label(*off, "SetBtn/Txt"), LocalLanguage::GetStringById(27));
  IUiBase* memory = Ui().ShowLayer("MemoryInfoUI");
  ASSERT_TRUE(memory);
  EXPECT_EQ(Label(*memory, "title"), LocalLanguage::GetStringById(93));
  EXPECT_EQ(Label(*memory, "content"), LocalLanguage::GetStringById(92));
  EXPECT_EQ(Label(*memory, "OKBtn/Text"), LocalLanguage::GetStringById(39));
}

TEST_F(Dialogs, TheBackKeyWithNothingToCloseAsksTheQuitQuestionAndThenClosesIt) {
  // The press is fed first and its effect is looked for after the next frame, so each
  // FeedBackKey() here is paired with a Step(). The first press finds nothing to close and opens
  // the question; the second finds the question itself and closes it without requesting a quit.
  engine::Input::FeedBackKey();
  Step();
  ASSERT_TRUE(Ui().IsLayerShow("QuitUI"));
  EXPECT_TRUE(Ui().IsPause()) << "the board stops under the question";
  EXPECT_TRUE(dynamic_cast<QuitUI*>(Ui().Find("QuitUI")));
  engine::Input::FeedBackKey();
  Step();
  EXPECT_FALSE(Ui().IsLayerShow("QuitUI")) << "the question is back-closable";
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(Dialogs, InfoShowsItsTextsAndPictureOnlyWhenAskedButAnimatesItEitherWay) {
  // The flag also chooses the button that closes the dialog below, so the two rounds cover OKBtn
  // with the picture and CloseBtn without it.
  for (bool withImg : {true, false}) {
    SCOPED_TRACE(withImg);
    InfoUI* info = Ui().ShowLayer<InfoUI>(std::string("Title"), std::string("Some content"), withImg);
    ASSERT_TRUE(info);
    EXPECT_EQ(Label(*info, "title"), "Title");
    EXPECT_EQ(Label(*info, "content"), "Some content");
    EXPECT_EQ(Label(*info, "OKBtn/Text"), LocalLanguage::GetStringById(39));
    engine::Object* img = info->root()->Find("Img");
    EXPECT_EQ(img->activeSelf(), withImg);
    // The count is six in both rounds: a hidden picture stays in the entrance list. That is why
    // its scale must reach 1 below even while the object is inactive.
    EXPECT_EQ(info->actionTransforms().size(), 6u);
    StepSeconds(1.2);
    EXPECT_NEAR(img->transform().localScale().x, 1, 1e-4) << "its entrance ran";
    TapPart(*info, withImg ? "OKBtn" : "CloseBtn");
    EXPECT_FALSE(Ui().Find("InfoUI"));
  }
}

TEST_F(Dialogs, TheTermsScreenOpensBothAddressesThroughTheNativeOpener) {
  IUiBase* screen = Ui().ShowLayer("ProtoColUI");
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Ui().IsPause());
  StepSeconds(1.2);
  TapPart(*screen, "Image/Btn1");
  TapPart(*screen, "Image/Btn2");
  // The whole list is compared, which pins the order (terms from Btn1, privacy from Btn2) and also
  // that neither tap opened an address twice.
  EXPECT_EQ(Native("ZQOnU"), (std::vector<std::string>{engine::Settings::GetString("termsOfServiceUrl"),
                                                        engine::Settings::GetString("privacyPolicyUrl")}));
  EXPECT_TRUE(Ui().IsLayerShow("ProtoColUI"));
}

// ---------------------------------------------------------------- the emergency report

class Report : public ScreenTest {
 protected:
  std::string Path() const { return EmergencyMailUI::ReportPath(); }
  // The report's lines.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    // getline drops the line ends and gives no extra item for a final newline, so "a\nb\n" becomes
    // two lines. The tests can therefore count lines exactly, and the final newline needs a check
    // of its own on the raw text.
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
  }
};

TEST_F(Report, OneIntegerLineAKeyInTableOrderThenTheNetworkReplacedOnEveryWrite) {
  // Starting from an empty store makes the keys not set below truly absent. The set ones cover an
  // integer, a float, a string that looks like a number, and a negative integer on the last key of
  // the table; the float and the string must both be reported as 0.
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt(UserData::KeyPlayCount, 12);
  engine::Prefs::SetFloat(UserData::KeyBestScore, 3.5f);  // holds no integer
  engine::Prefs::SetString(UserData::KeySound, "7");      // neither
  engine::Prefs::SetInt(UserData::KeyPrivacyADPClick, -3);
  engine::Settings::Set("networkReachability", "0");
  ASSERT_TRUE(EmergencyMailUI::WriteReport());
  const std::string text = ReadFile(Path());
  EXPECT_EQ(text, EmergencyMailUI::ReportText());
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
  ASSERT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = Lines(text);
  // One line for every key of the table plus the closing network line. This is asserted, not
  // expected, because the indexing below would run past the end of a shorter report.
  ASSERT_EQ(lines.size(), UserData::PrefKeyCount + 1);
  EXPECT_EQ(lines[0], "KeyPlayCount: 12");
  EXPECT_EQ(lines[1], "KeyBestScore: 0");
  EXPECT_EQ(lines[2], "KeySound: 0");
  EXPECT_EQ(lines[3], "KeyShake: 0") << "absent";
  EXPECT_EQ(lines[UserData::PrefKeyCount - 1], "KeyPrivacyADPClick: -3");
  EXPECT_EQ(lines.back(), "haveInternet: NotReachable");
  // Accepts a name starting with Key, a colon, one space and an optionally negative integer. In
  // "KeyPlayCount: 12" the colon is at index 12, so the substring compared with the table below is
  // "KeyPlayCount".
  const std::regex keyLine(R"(Key\w+: -?[0-9]+)");
  for (size_t i = 0; i < UserData::PrefKeyCount; ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], keyLine)) << lines[i];
    EXPECT_EQ(lines[i].substr(0, lines[i].find(':')), UserData::PrefKeys()[i].name) << "table order";
  }

  // A second report replaces the first.
  engine::Prefs::SetInt(UserData::KeyPlayCount, 13);
  // The setting is a string, and the three values used in this test give three different names on
  // the last line. The line count after the second write shows replacement: an appended report
  // would have twice as many lines.
  engine::Settings::Set("networkReachability", "1");
  ASSERT_TRUE(EmergencyMailUI::WriteReport());
  const std::vector<std::string> again = Lines(ReadFile(Path()));
  ASSERT_EQ(again.size(), UserData::PrefKeyCount + 1);
  EXPECT_EQ(again[0], "KeyPlayCount: 13");
  EXPECT_EQ(again.back(), "haveInternet: ReachableViaCarrierDataNetwork");
  engine::Settings::Set("networkReachability", "2");
  EXPECT_EQ(Lines(EmergencyMailUI::ReportText()).back(), "haveInternet: ReachableViaLocalAreaNetwork");
  // The report is written by way of a neighbouring .tmp name, which must be gone after a
  // successful write.
  EXPECT_FALSE(fs::exists(Path() + ".tmp"));
}

TEST_F(Report, AFreshInstallReportsZeroesAndTheScreenWritesItEachTimeItIsBuilt) {
  engine::Prefs::DeleteAll();
  // With the old file removed, whatever is read below was written while the screen was being
  // built. Removing a file that doesn't exist is not an error here.
  fs::remove(Path());
  journal::Clear();
  IUiBase* screen = Ui().ShowLayer("EmergencyMailUI");
  ASSERT_TRUE(screen);
  const std::vector<std::string> lines = Lines(ReadFile(Path()));
  ASSERT_EQ(lines.size(), UserData::PrefKeyCount + 1);
  for (size_t i = 0; i < UserData::PrefKeyCount; ++i) EXPECT_EQ(lines[i], std::string(UserData::PrefKeys()[i].name) + ": 0");
  // rfind with position 0 is a prefix test. The value after it isn't compared, because this test
  // doesn't set the reachability.
  EXPECT_EQ(lines.back().rfind("haveInternet: ", 0), 0u);

  // Built: the event on its three channels in order, the two labels, the fade.
  std::vector<std::string> events;
  for (const auto& [op, args] : journal::native::Decoded())
    if (!args.empty() && args[0] == "zvb_emergency_feed_back") events.push_back(op + "(" + (args.size() > 1 ? args[1] : "-") + ")");
  // The empty brackets mean that the second argument was passed as an empty string; a call without
  // a second argument would show "-" instead. Comparing the full list pins the order of the three
  // channels as well.
  EXPECT_EQ(events, (std::vector<std::string>{"TGAEvent()", "ZQDataTestWrapper::OnEventV3()", "firebaseEvent()"}));
  EXPECT_EQ(Label(*screen, EmergencyMailUIPaths::kSlowText), LocalLanguage::GetStringById(92));
  EXPECT_EQ(Label(*screen, EmergencyMailUIPaths::kHelpText), LocalLanguage::GetStringById(93));
  auto* group = screen->root()->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_LT(group->alpha, 0.5f);
  // The mail button needs no open gate: tapped at once, and again.
  TapPart(*screen, std::string(EmergencyMailUIPaths::kMailBtn));
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  TapPart(*screen, std::string(EmergencyMailUIPaths::kMailBtn));
  // Two taps give two mails, so the button neither locks after its first use nor closes the
  // screen. The path of the report is looked for in the last argument of the native call.
  const auto mails = native_sim::CallsOf("ZQSDK", "mlWMA");
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_NE(mails[0].args.back().find("PlayerPrefs.txt"), std::string::npos) << mails[0].Text();
  EXPECT_TRUE(Ui().IsLayerShow("EmergencyMailUI"));
  EXPECT_FALSE(Ui().IsPause());
}

TEST_F(Report, AReportThatCannotBeWrittenIsLoggedAndTheMailGoesWithoutIt) {
  fs::remove(Path());
  // Fails just the rename, and just for the report, so that other durable writes go on as usual. A
  // failure at that step must leave neither the final file nor the .tmp one, which is what the two
  // exists checks below look for.
  engine::DurableFile::SetFaultSeam([](engine::DurableFile::Step step, const std::string& path) {
    return step == engine::DurableFile::Step::Rename && path.ends_with("PlayerPrefs.txt")
               ? engine::DurableFile::Fault::Fail
               : engine::DurableFile::Fault::None;
  });
  // The capture has to exist before the screen is shown, since the report is written and its error
  // logged during ShowLayer.
  engine::LogCapture log;
  IUiBase* screen = Ui().ShowLayer("EmergencyMailUI");
  // Taken off before the first assertion: a failed ASSERT_TRUE leaves the test at once and would
  // skip a later reset, leaving the fault in place.
  engine::DurableFile::SetFaultSeam(nullptr);
  ASSERT_TRUE(screen) << "the screen still shows";
  EXPECT_FALSE(fs::exists(Path()));
  EXPECT_FALSE(fs::exists(Path() + ".tmp"));
  bool logged = false;
  for (const std::string& line : log.Texts(engine::LogLevel::Error))
    logged = logged || line.find("emergency report could not be written") != std::string::npos;
  EXPECT_TRUE(logged);
  TapPart(*screen, std::string(EmergencyMailUIPaths::kMailBtn));
  const auto mails = native_sim::CallsOf("ZQSDK", "mlWMA");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].args.back().find("PlayerPrefs.txt"), std::string::npos) << mails[0].Text();
}

// ---------------------------------------------------------------- the tracking guide

TEST_F(Dialogs, TheTrackingGuideShrinksOnTallScreensFromTheOnePointNineBoundary) {
  struct Case {
    int width, height;
    float scale;
  };
  // The boundary itself belongs to the tall side: 2052 / 1080 is exactly 1.9 and gives 1920 /
  // 2052, about 0.9357, while 2051 / 1080 is about 1.899 and stays at 1. So the scale jumps there
  // instead of leaving 1 smoothly. At 2400 it is 1920 / 2400 = 0.8.
  for (const Case& c : {Case{1080, 2400, 0.8f}, Case{1080, 2052, 1080.0f / (2052.0f / 1920.0f) / 1080.0f},
                        Case{1080, 2051, 1.0f}, Case{1080, 1920, 1.0f}, Case{540, 960, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(ATTUI::BgScale(c.width, c.height), c.scale, 1e-5f);
    // The size is set before the guide is shown, because the scale is read from the new screen
    // without stepping a frame. Hiding it at the end of the round makes the next size build its
    // own.
    engine::Screen::SetSize(c.width, c.height);
    IUiBase* att = Ui().ShowLayer("ATTUI");
    ASSERT_TRUE(att);
    const engine::Vec3 s = att->root()->Find(ATTUIPaths::kBg)->transform().localScale();
    EXPECT_NEAR(s.x, c.scale, 1e-5f);
    EXPECT_NEAR(s.y, c.scale, 1e-5f);
    Ui().HideLayer("ATTUI");
    Step();
  }
  // A plain number for the boundary, so that this check doesn't repeat the formula used in the
  // table.
  EXPECT_NEAR(ATTUI::BgScale(1080, 2052), 0.935673f, 1e-5f);
}

TEST_F(Dialogs, TheTrackingGuideAgreesOnceAndOpensThePolicyExceptInChinese) {
  struct Case {
    LanguageType language;
    std::string templateName;
    bool policy;
  };
  for (const Case& c : {Case{LanguageType::English, "ATTUI_EN", true}, Case{LanguageType::Portuguese, "ATTUI_EN", true},
                        Case{LanguageType::Russian, "ATTUI_EN", true}, Case{LanguageType::Japanese, "ATTUI_JP", true},
                        Case{LanguageType::ChineseCN, "ATTUI_CN", false},
                        Case{LanguageType::ChineseZN, "ATTUI_CN", false}}) {
    SCOPED_TRACE(c.templateName + " " + std::to_string(static_cast<int>(c.language)));
    // Must come before TemplateName() and ShowLayer(), as both depend on the current language.
    LocalLanguage::NowLanguage = c.language;
    journal::Clear();
    EXPECT_EQ(ATTUI::TemplateName(), c.templateName);
    auto* att = dynamic_cast<ATTUI*>(Ui().ShowLayer("ATTUI"));
    ASSERT_TRUE(att);
    EXPECT_EQ(att->root()->name(), c.templateName);
    EXPECT_TRUE(att->canClickBtn) << "no entrance: it takes taps at once";
    EXPECT_FALSE(Ui().IsPause());
    // The button is tapped in the Chinese templates too, where the tap must open no address. In
    // either case the guide stays up, since the agree button is tapped next.
    TapPart(*att, std::string(ATTUIPaths::kPrivacyBtn));
    EXPECT_EQ(Native("ZQOnU"), c.policy ? std::vector<std::string>{engine::Settings::GetString("privacyPolicyUrl")}
                                        : std::vector<std::string>{});
    engine::Object* agree = att->root()->Find(ATTUIPaths::kAgreeBtn);
    const engine::Vec2 at = ScreenOf(*agree);
    pointer().Tap(at);
    EXPECT_FALSE(Ui().Find("ATTUI"));
    std::vector<std::string> warmups;
    for (const auto& [op, args] : journal::native::Decoded())
      if (op == "TGAEvent" && !args.empty() && args[0] == "zvb_warmup") warmups.push_back(args.size() > 1 ? args[1] : "");
    EXPECT_EQ(warmups.size(), 1u);
    // The count above is an EXPECT, so the test goes on when it fails; this guard keeps an empty
    // list from being indexed.
    if (!warmups.empty()) {
      EXPECT_NE(warmups[0].find("\"YES\""), std::string::npos) << warmups[0];
    }
    Step();
  }
}

// ---------------------------------------------------------------- consent, end to end

TEST_F(Dialogs, AConsentAnswerAndTheReleaseOpenTheWelcomeOnceAndItsAcceptReportsConsent) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  Ui().CanShowProtocolUI = true;  // the first screens of the run are open
  // The native consent tool asks for the dialog once the hub registers for its answer.
  journal::native::Script([](native_sim::Script& s) { s.consentAnswer = "1#https://p.example#https://v.example"; });
  // Created after the answer is scripted: the component's registration is what sets the consent
  // dialog off, so the script has to be in place by then.
  engine::Object::Create("MySdkTool")->AddComponent<MySdkTool>();
  int shows = 0;
  IUiBase* welcome = nullptr;
  for (int i = 0; i < 130; ++i) {
    Step();
    if (!welcome && (welcome = Ui().Find("WelcomeUI"))) ++shows;
  }
  ASSERT_TRUE(welcome) << "the controller released the consent screen";
  EXPECT_TRUE(rp.IsGetGDPRCallBack);
  EXPECT_TRUE(rp.IsAttCanCallGDPR);
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(Ui().CanShowProtocolUI) << "due once only";
  EXPECT_FALSE(Ui().IsPause());
  auto* w = dynamic_cast<WelcomeUI*>(welcome);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->titleText->text(), "Welcome!");
  // The list of links is filled by this call, so it comes before the count. The text must yield
  // two links.
  w->describeText->InitHyperlinkInfo();
  EXPECT_EQ(w->describeText->hyperlinkInfoList().size(), 2u);
  // Cleared so that the single result read below can have come from nothing but the accept tap.
  journal::Clear();
  TapPart(*welcome, std::string(WelcomeUIPaths::kAcceptBtn));
  EXPECT_FALSE(Ui().Find("WelcomeUI"));
  EXPECT_EQ(Native("sGRRlt"), std::vector<std::string>{"1"}) << "SetGDPRResult(true)";
  // 200 further frames, a little over three seconds, give a second release the time to show itself
  // if there were one.
  Step(200);
  EXPECT_FALSE(Ui().Find("WelcomeUI")) << "never again in this run";
}

TEST_F(Dialogs, TheConsentAcceptWorksDuringTheEntrance) {
  IUiBase* welcome = Ui().ShowLayer("WelcomeUI");
  ASSERT_TRUE(welcome);
  // The screen shows in one call; the very first tap counts.
  TapPart(*welcome, std::string(WelcomeUIPaths::kAcceptBtn));
  EXPECT_FALSE(Ui().Find("WelcomeUI"));
  EXPECT_EQ(Native("sGRRlt"), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace screens_test
