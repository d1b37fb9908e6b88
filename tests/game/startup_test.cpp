// The start: logos, the loading screen and its 14 bundles, the title, the
// creation of the game and its first screen, and the emergency watchdog.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemModel.h"
#include "game/Loading.h"
#include "game/MainDef.h"
#include "game/MainRun.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/EmergencyMailUI.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "tests/game/StartupFixture.h"

using namespace startup_fixture;
using engine::Object;

namespace {

// What the loading bar showed, once per change.
struct BarStep {
  // The raw fill of the bar's image. Step k is expected at k / 14.1, so it runs from 1 / 14.1 =
  // 0.071 to 14 / 14.1 = 0.993 and stops just short of full.
  float fill;
  double time;
  int bundlesIn;  // bundles of the queue loaded at that moment
  bool titleUp;
  bool skeletonLoaded;
};

// Rebuilds each queue entry's name as group/bundle.ab and counts those AssetBundle::Find already
// knows. It only looks, so it can be called from inside a running start without moving the queue
// on.
int QueueBundlesIn() {
  int n = 0;
  for (auto& [group, bundle] : Loading::LoadQueue(false))
    if (engine::AssetBundle::Find(group + "/" + bundle + ".ab")) ++n;
  return n;
}

}  // namespace

TEST_F(StartupTest, TheStartRunsLogosLoadingTitleAndCreatesTheGame) {
  ASSERT_TRUE(LoadScene());
  Object* logo1 = Object::FindByName("logo1");
  ASSERT_TRUE(logo1);
  Object* logo2 = logo1->parent()->Find("logo2");
  ASSERT_TRUE(logo2);
  EXPECT_FALSE(logo2->activeSelf());
  EXPECT_TRUE(logo1->GetComponent<engine::Image>()->sprite()) << "the first logo's art comes with the scene";

  // The second logo follows the first (1.5 s) once the texts are read.
  double logo2At = -1;
  // The time is taken inside the predicate, in the frame that first sees the logo active. If that
  // never happens, logo2At stays -1 and the check against 1.5 fails.
  Run(3, [&] {
    if (logo2->activeSelf()) logo2At = Now();
    return logo2At >= 0;
  });
  EXPECT_TRUE(LocalLanguage::IsLodingEnd());
  EXPECT_NEAR(logo2At, 1.5, 0.05);
  EXPECT_TRUE(logo2->Find("ImageEn")->activeSelf());
  EXPECT_FALSE(logo2->Find("ImageCn")->activeSelf());
  // The first logo is faded out rather than removed: its object and CanvasGroup must still exist
  // here, with the alpha down to zero.
  EXPECT_NEAR(logo1->GetComponent<engine::CanvasGroup>()->alpha, 0, 1e-4);

  // Then the loading screen replaces both logos.
  Run(2, [] { return Loading::HasInstance(); });
  ASSERT_TRUE(Loading::HasInstance());
  // Two logo periods of 1.5 s each give 3.0 s, with twice the tolerance of the single period
  // above.
  EXPECT_NEAR(Now(), 3.0, 0.1);
  EXPECT_TRUE(MainDef::IsPreloadEnd);
  // This raw pointer is kept through the long run below, but the loading screen goes away once the
  // game exists. Code that uses it there has to ask HasInstance() first.
  Loading* loading = Loading::GetInstance();
  ASSERT_TRUE(loading->mTransform);
  EXPECT_EQ(loading->mTransform->parent(), Object::FindByName("GameCanvas"));

  // The 14 bundles, one after another.
  std::vector<BarStep> bar;
  // -1 means "not seen yet". Each moment is written by the predicate below, so one run records the
  // title, its effect and the game.
  double titleAt = -1, effectAt = -1, gameAt = -1;
  bool textsChecked = false;
  Run(20, [&] {
    if (Loading::HasInstance() && loading->mPercentImg) {
      // The exact comparison with the last entry is intended: a frame with an unchanged fill adds
      // nothing, so the list holds one entry per movement of the bar. The first sample is recorded
      // whatever its value, so a bar that showed an empty state first would add an extra entry and
      // shift all the others.
      float fill = loading->mPercentImg->fillAmount();
      if (bar.empty() || bar.back().fill != fill)
        bar.push_back({fill, Now(), QueueBundlesIn(), loading->mTransform->Find("SKORVATTitle") != nullptr,
                       MainDef::IsSkeletonLoaded});
      if (titleAt < 0 && loading->mTransform->Find("SKORVATTitle")) titleAt = Now();
    }
    // The list has one entry for the first time in the very call that added it, so the loading
    // pointer is valid here although this block has no guard of its own. The flag keeps the check
    // from running again while the first bundle loads.
    if (bar.size() == 1 && !textsChecked) {
      textsChecked = true;
      EXPECT_FALSE(Object::FindByName("logo1"));
      for (auto* text : loading->mTransform->Find("Text")->GetComponentsInChildren<engine::Text>(true))
        EXPECT_EQ(text->text(), LocalLanguage::GetStringById(Loading::kLoadingTextId));
    }
    if (effectAt < 0 && Object::FindByName("SKORVATWood")) effectAt = Now();
    if (GameStateControl::itemController) gameAt = Now();
    return gameAt >= 0;
  });
  // Must be an ASSERT: the loop below indexes entries 0 to 13 without checking.
  ASSERT_EQ(bar.size(), 14u);
  for (int k = 1; k <= 14; ++k) {
    SCOPED_TRACE("bundle " + std::to_string(k));
    EXPECT_NEAR(bar[k - 1].fill, k / 14.1f, 1e-5);
    // The bar moves to k when bundle k begins, not when it is done. At k = 1 no bundle is in, at k
    // = 14 thirteen are.
    EXPECT_EQ(bar[k - 1].bundlesIn, k - 1) << "the k-th bundle loads alone";
    // At k = 3 two bundles are in and 14 - 2 = 12 are left; at k = 5 four are in and 10 are left.
    // A change in the queue's length or order moves these thresholds.
    EXPECT_EQ(bar[k - 1].titleUp, k >= 3) << "the title comes at 12 left";
    EXPECT_EQ(bar[k - 1].skeletonLoaded, k >= 5) << "the skeletons count as loaded at 10 left";
    if (k > 1) {
      EXPECT_GT(bar[k - 1].time, bar[k - 2].time);
    }
  }
  EXPECT_TRUE(MainDef::IsAllLoadEnd);

  // The title effect 1 s after the title, the game 1 s after that.
  EXPECT_NEAR(effectAt - titleAt, 1.0, 0.05);
  ASSERT_GE(gameAt, 0);
  // Only a lower bound: twelve bundles are still to load when the title appears, and the time they
  // take is not fixed here.
  EXPECT_GE(gameAt - titleAt, 2.0 - 0.05);
  EXPECT_EQ(journal::native::Count("gameLoadFinish"), 1);
  EXPECT_EQ(CountEntries("UiManager::Run"), 1);
  EXPECT_FALSE(RuntimeParam::GetInstance().IsLoading);
  EXPECT_TRUE(UiManager::GetInstance()->CanShowProtocolUI);
  EXPECT_TRUE(Shown("UiManager::ShowLayer(GameUI)")) << "a first run opens the tutorial";
  EXPECT_FALSE(Shown("UiManager::ShowLayer(HomeUI)"));

  // The loading screen, its component and the title effect go.
  Step();
  EXPECT_FALSE(Loading::HasInstance());
  EXPECT_FALSE(Object::FindByName("Loading"));
  EXPECT_FALSE(Object::FindByName("SKORVATWood"));
}

TEST_F(StartupTest, TheTitleEffectPlaysItsStateOnItsChild) {
  ASSERT_TRUE(LoadScene());
  engine::Animator* animator = nullptr;
  // The run ends in the frame the effect is found, so the state is read while the effect still
  // exists; it is gone soon after the game is created.
  Run(20, [&] {
    if (Object* fx = Object::FindByName("SKORVATWood")) animator = fx->Find("SKORVAT0")->GetComponent<engine::Animator>();
    return animator != nullptr;
  });
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->currentState(), "SKORVAT");
}

TEST_F(StartupTest, ChineseDevicesLoadTheChineseTitle) {
  engine::Application::SetLocaleOverride("zh_CN");
  ASSERT_TRUE(LoadScene());
  bool sawTitle = false;
  Run(20, [&] {
    // The result is latched because the title belongs to the loading screen and may be gone by the
    // time the run ends.
    if (Loading::HasInstance() && Loading::GetInstance()->mTransform)
      sawTitle = sawTitle || Loading::GetInstance()->mTransform->Find("SKORVATTitleCN");
    return GameStateControl::itemController != nullptr;
  });
  EXPECT_TRUE(MainDef::IsCnLanguage);
  EXPECT_TRUE(sawTitle);
  EXPECT_TRUE(engine::AssetBundle::Find("preloadsecond/cn.ab"));
  EXPECT_FALSE(engine::AssetBundle::Find("preloadsecond/en.ab"));
}

// A start-up bundle that fails its check is a broken install: one English
// line names the file and says what fixes it; the game is never created.
TEST_F(StartupTest, ADamagedStartUpBundleIsReportedAsABrokenInstall) {
  const fs::path bundle = data_ / "ab_local" / "preloadsecond" / "depend.ab";
  const auto size = fs::file_size(bundle);
  // Cutting the file in half keeps it present under its name, so this exercises the damaged case
  // and not the missing one. It has to happen before the scene loads.
  fs::resize_file(bundle, size / 2);
  engine::LogCapture log;
  ASSERT_TRUE(LoadScene());
  // No predicate here: the full 20 s pass, the same time the other tests allow for a whole start,
  // so a missing game is not merely a late one.
  Run(20);
  EXPECT_FALSE(GameStateControl::itemController);
  EXPECT_TRUE(engine::Application::installFaultReported());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                "preloadsecond/depend.ab is damaged or missing. Reinstalling Skorvat fixes this."),
            1);
}

// The first screen the created game opens.
struct FirstScreenCase {
  const char* name;
  bool tutorialDone;
  bool savedBoard;
  const char* expected;
  const char* absent;
  bool prefsDamaged = false;  // a preferences file that cannot be read, and no previous copy
};

class FirstScreen : public StartupTest, public ::testing::WithParamInterface<FirstScreenCase> {};

// Stored state is prepared first, then the in-memory copies are dropped, and only then does the
// scene load. The screen chosen must therefore follow from what the start reads back.
TEST_P(FirstScreen, CreateGameChoosesTutorialSavedBoardOrHome) {
  const auto& c = GetParam();
  if (c.tutorialDone) RuntimeParam::GetInstance().SetTutorialOff(true);
  if (c.savedBoard) {
    std::vector<SavedBlock> blocks{{0, 5, {}}, {1, 6, {}}, {2, 7, {}}};
    std::ofstream(engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName)
        << ItemModel::SaveLine(blocks, 120, GameType::Normal, SavedDaily{});
  }
  RuntimeParam::ForgetInstance();
  if (c.prefsDamaged) {
    // Saving first makes sure the file and its folder exist. The text then written over it breaks
    // off after a key, with no colon and no closing braces, so it cannot parse as JSON.
    ASSERT_TRUE(engine::Prefs::Save());
    std::ofstream(engine::Prefs::FilePath(), std::ios::binary | std::ios::trunc) << "{\"int\": {\"turorial\" 1";
    // Without this the values still held in memory would hide the damaged file.
    engine::Prefs::ForgetMemory();
  }
  ASSERT_TRUE(LoadScene());
  Run(20, [] { return GameStateControl::itemController != nullptr; });
  ASSERT_TRUE(GameStateControl::itemController);
  EXPECT_TRUE(Shown(c.expected)) << c.name;
  EXPECT_FALSE(Shown(c.absent)) << c.name;
  // A saved board is offered when the tutorial is done or the preferences are lost. The one
  // saved-board case left out is the true first run, where the tutorial goes ahead. The 120 is the
  // score written into the save above.
  if (c.savedBoard && (c.tutorialDone || c.prefsDamaged)) {
    EXPECT_TRUE(Shown("UiManager::ShowLayer(NewGameUI)"));
    EXPECT_EQ(RuntimeParam::GetInstance().NowScore, 120);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Start, FirstScreen,
    ::testing::Values(FirstScreenCase{"first run", false, false, "UiManager::ShowLayer(GameUI)", "UiManager::ShowLayer(HomeUI)"},
                      FirstScreenCase{"first run with a saved board", false, true, "UiManager::ShowLayer(GameUI)",
                                      "UiManager::ShowLayer(NewGameUI)"},
                      FirstScreenCase{"saved board", true, true, "UiManager::ShowLayer(GameUI)",
                                      "UiManager::ShowLayer(HomeUI)"},
                      FirstScreenCase{"nothing saved", true, false, "UiManager::ShowLayer(HomeUI)",
                                      "UiManager::ShowLayer(GameUI)"},
                      // Lost preferences are no first run: the saved board is offered, the
                      // tutorial does not overwrite it.
                      FirstScreenCase{"lost preferences with a saved board", false, true,
                                      "UiManager::ShowLayer(NewGameUI)", "UiManager::ShowLayer(HomeUI)", true},
                      FirstScreenCase{"lost preferences without a saved board", false, false,
                                      "UiManager::ShowLayer(GameUI)", "UiManager::ShowLayer(NewGameUI)", true}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names cannot hold spaces, so "first run" becomes "first_run". Two cases must not end
      // up with the same name after this replacement, or the suite will not register. The cast
      // matters because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// ---- the emergency watchdog

TEST_F(StartupTest, AStalledTitleOpensTheEmergencyScreenAfter15ForegroundSeconds) {
  WriteTitleBundles(false);
  ASSERT_TRUE(LoadScene());
  Run(30, [] { return MainDef::IsAllLoadEnd; });
  ASSERT_TRUE(MainDef::IsAllLoadEnd);
  MainRun* main = Object::FindObjectOfType<MainRun>();
  ASSERT_TRUE(main);
  // Loading must not have used up the 15 s already; otherwise the screen could not be put down to
  // the stalled title.
  ASSERT_LT(main->timer, 15);
  Run(30, [] { return UiManager::GetInstance()->IsShow<EmergencyMailUI>(); });
  EXPECT_TRUE(UiManager::GetInstance()->IsShow<EmergencyMailUI>());
  EXPECT_EQ(main->timer, 15);
  EXPECT_FALSE(GameStateControl::itemController) << "the game never starts without its title";
}

TEST_F(StartupTest, AReturnToTheForegroundRestartsTheWatchdogCount) {
  WriteTitleBundles(false);
  ASSERT_TRUE(LoadScene());
  Run(10);
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  auto userTime = journal::events::Sent("SendTGAEvent", "zvb_user_time");
  ASSERT_FALSE(userTime.empty());
  EXPECT_EQ(userTime.back(), (std::vector<std::string>{"zvb_user_time", "[usertime]", "[10]"}));
  MainRun* main = Object::FindObjectOfType<MainRun>();
  EXPECT_EQ(main->timer, 0);
  // Without the restart the count would stand at 10 + 13.5 = 23.5 s and the screen would be up.
  // Counted from the return it is 13.5 s, still under 15, and the 2 s below bring it to 15.5.
  Run(13.5);
  EXPECT_FALSE(UiManager::GetInstance()->IsShow<EmergencyMailUI>()) << "15 more foreground seconds are needed";
  Run(2);
  EXPECT_TRUE(UiManager::GetInstance()->IsShow<EmergencyMailUI>());
}

TEST_F(StartupTest, TheGameStartClosesAShownEmergencyScreenAndDisarmsTheWatchdog) {
  ASSERT_TRUE(LoadScene());
  // The screen is up when the title ends (a start that stalled for a while).
  Run(20, [] {
    if (Loading::HasInstance() && Loading::GetInstance()->mTransform &&
        Loading::GetInstance()->mTransform->Find("SKORVATTitle") && !UiManager::GetInstance()->IsShow<EmergencyMailUI>())
      UiManager::GetInstance()->ShowLayer<EmergencyMailUI>();
    return GameStateControl::itemController != nullptr;
  });
  ASSERT_TRUE(GameStateControl::itemController);
  EXPECT_FALSE(UiManager::GetInstance()->IsShow<EmergencyMailUI>());
  MainRun* main = Object::FindObjectOfType<MainRun>();
  EXPECT_FALSE(main->canShowEmergency);
  // The test opened the emergency screen itself, which left an entry in the journal. Clearing it
  // means that any entry found below comes from the watchdog.
  journal::Clear();
  Run(30);
  // The timer does run past the limit after the start, so it is the cleared canShowEmergency flag,
  // not a stopped count, that keeps the screen away.
  EXPECT_GE(main->timer, 15);
  EXPECT_FALSE(Shown("UiManager::ShowLayer(EmergencyMailUI)")) << "never after the game has started";
}
