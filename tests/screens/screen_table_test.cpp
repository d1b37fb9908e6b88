// The screen manager's table: slots, the per-frame walk, the queues, the
// back key, the collection of unused assets, screens that cannot be built,
// and the screen that covers the board on the return to the foreground.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/ui/Input.h"
#include <nlohmann/json.hpp>
#include "screens/Layer/GameUI.h"
#include "screens/Layer/InfoUI.h"
#include "screens/ScreenTable.h"
#include "services/AdControl.h"
#include "tests/screens/ScreenFixture.h"

namespace screens_test {
namespace {

// Screens of the test's own kinds, which count their steps.
struct Counted : IUiBase {
  // Overrides the object hooks with empty ones, so a counted screen needs no template and can be
  // shown on a bare table.
  explicit Counted(std::string_view kind) : IUiBase(kind) {}
  void CreateObject() override {}
  void AfterHide() override {}
  // Counts before it calls the hook, so the step is recorded even if the hook changes the table.
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  int updates = 0;
  // Optional; lets a test show or hide screens from inside the manager's own walk.
  std::function<void()> onUpdate;
};
// Each walk screen has its own type and name, because the table keeps one screen per kind. The
// typed show finds it by type, while Find and HideLayer use the name.
struct WalkA : Counted {
  WalkA() : Counted("WalkA") {}
};
struct WalkB : Counted {
  WalkB() : Counted("WalkB") {}
};
struct WalkC : Counted {
  WalkC() : Counted("WalkC") {}
};

using Table = ScreenTest;

TEST_F(Table, ANewScreenTakesTheLastVacatedSlotAndTheBackKeyWalksSlotOrder) {
  for (const char* kind : {"NotifyUI", "DailyRankUI", "DailyChallengeInfo"}) ASSERT_TRUE(Ui().ShowLayer(kind));
  // Frees the first of three slots. MemoryInfoUI then lands there instead of at the end, though it
  // is the newest screen.
  Ui().HideLayer("NotifyUI");
  ASSERT_TRUE(Ui().ShowLayer("MemoryInfoUI"));
  EXPECT_EQ(Ui().TableOrder(), (std::vector<std::string>{"MemoryInfoUI", "DailyRankUI", "DailyChallengeInfo"}));

  engine::Input::FeedBackKey();
  // The key is only fed here; the manager acts on it in the next frame, and one key closes one
  // screen.
  Step();
  EXPECT_FALSE(Ui().IsLayerShow("MemoryInfoUI")) << "the earlier slot goes first, not the older screen";
  EXPECT_TRUE(Ui().IsLayerShow("DailyRankUI"));
  engine::Input::FeedBackKey();
  Step();
  EXPECT_FALSE(Ui().IsLayerShow("DailyRankUI"));
  EXPECT_TRUE(Ui().IsLayerShow("DailyChallengeInfo"));
}

TEST_F(Table, TheBackKeyAsksToQuitUnlessTheContinueOfferIsUpAndSleepsWhileLoading) {
  struct Case {
    const char* name;
    const char* open;  // nullptr: nothing
    bool loading;
    bool quitAsked;
  };
  // With nothing open the key asks to quit. The continue offer swallows it, and so does loading,
  // even though the table is empty then.
  for (const Case& c : {Case{"nothing open", nullptr, false, true}, Case{"continue offer", "ContinueUI", false, false},
                        Case{"loading", nullptr, true, false}}) {
    SCOPED_TRACE(c.name);
    if (c.open) {
      ASSERT_TRUE(Ui().ShowLayer(c.open));
    }
    RuntimeParam::GetInstance().IsLoading = c.loading;
    engine::Input::FeedBackKey();
    Step();
    EXPECT_EQ(Ui().IsLayerShow("QuitUI"), c.quitAsked);
    // Empties the table, the quit question included, so that each case starts from nothing.
    for (const std::string& kind : Ui().TableOrder()) Ui().HideLayer(kind);
    // The flag lives in a singleton and would otherwise carry over into the next case.
    RuntimeParam::GetInstance().IsLoading = false;
  }
}

TEST_F(Table, TheWalkSkipsAScreenRemovedInItAndStepsOneAddedInItFromTheNextFrame) {
  WalkA* a = Ui().ShowLayer<WalkA>();
  WalkB* b = Ui().ShowLayer<WalkB>();
  ASSERT_TRUE(a && b);
  int bSteps = 0;  // counted outside: B is freed at the end of the frame it leaves
  b->onUpdate = [&] { ++bSteps; };
  WalkC* c = nullptr;
  // A sits in the slot before B, so its hook runs while B is still to come in the same walk.
  a->onUpdate = [&] {
    // Both guards make the hook do its work once; on the second frame B is gone and C is there,
    // and the hook changes nothing.
    if (Ui().Find("WalkB")) Ui().HideLayer("WalkB");
    if (!c) c = Ui().ShowLayer<WalkC>();
  };
  Step();
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(bSteps, 0) << "removed earlier in the same walk";
  ASSERT_TRUE(c);
  // C can take the slot B has just left, which lies ahead of the walk. A count of zero therefore
  // shows that the walk leaves out new screens wherever they stand, not just those behind it.
  EXPECT_EQ(c->updates, 0) << "added during the walk";
  Step();
  EXPECT_EQ(c->updates, 1);
}

TEST_F(Table, QueuedShowsAndHidesRunOneOfEachPerFrameAndAKindOnce) {
  // The three requests leave two entries: NotifyUI opens in the first frame, RateUI in the second,
  // and the third has nothing to do.
  Ui().AfterShowLayer("NotifyUI");
  Ui().AfterShowLayer("NotifyUI");
  Ui().AfterShowLayer("RateUI");
  EXPECT_FALSE(Ui().IsLayerShow("NotifyUI")) << "nothing before the next frame";
  Step();
  EXPECT_TRUE(Ui().IsLayerShow("NotifyUI"));
  EXPECT_FALSE(Ui().IsLayerShow("RateUI"));
  Step();
  EXPECT_TRUE(Ui().IsLayerShow("RateUI"));
  // Cleared after both shows, so a leftover duplicate would appear as a ShowLayer call in the
  // third frame. The table alone could not tell, as NotifyUI is already open.
  CallJournal::Clear();
  Step();
  EXPECT_EQ(CallJournal::Count("UiManager::ShowLayer"), 0) << "the duplicate was queued once";

  // The second argument queues the hide for the next frame, which is why the screen is still up
  // right after both calls.
  Ui().HideLayer("NotifyUI", true);
  Ui().HideLayer("NotifyUI", true);
  EXPECT_TRUE(Ui().IsLayerShow("NotifyUI"));
  Step();
  EXPECT_FALSE(Ui().IsLayerShow("NotifyUI"));
  // A queued hide of a screen that has gone meanwhile only logs.
  Ui().HideLayer("RateUI", true);
  Ui().HideLayer("RateUI");
  // Starts after the direct hide, so the one error captured belongs to the queued hide that finds
  // nothing.
  engine::LogCapture log;
  Step();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"StateList中没有类型RateUI"});
}

TEST_F(Table, EverySixthRemovalReleasesUnusedAssetsAndAFailedHideDoesNotCount) {
  // The counter is static and outlives a test, so only the difference from this start is compared.
  const int before = engine::AssetBundle::releaseRuns();
  for (int removal = 1; removal <= 12; ++removal) {
    ASSERT_TRUE(Ui().ShowLayer("NotifyUI"));
    Ui().HideLayer("NotifyUI");
    Ui().HideLayer("NotifyUI");  // not in the table: logged, not counted
    // Integer division gives the expected runs: 0 up to the fifth removal, 1 from the sixth and 2
    // at the twelfth. If the failed hides counted too, the first run would come in the third
    // round.
    EXPECT_EQ(engine::AssetBundle::releaseRuns() - before, removal / 6) << removal;
  }
  // The loader still serves what was released.
  EXPECT_TRUE(Ui().ShowLayer("PauseUI"));
}

TEST_F(Table, ArgumentsPickTheScreenAndAScreenAlreadyThereKeepsItsOwn) {
  auto* first = dynamic_cast<InfoUI*>(Ui().ShowLayer("InfoUI", {"t1", "c1", "true"}));
  ASSERT_TRUE(first);
  // The same pointer comes back, and the fields below still hold the first arguments.
  EXPECT_EQ(Ui().ShowLayer("InfoUI", {"t2", "c2", "false"}), first);
  EXPECT_EQ(first->title, "t1");
  EXPECT_EQ(first->content, "c1");
  EXPECT_TRUE(first->isShowImg);
  EXPECT_EQ(Ui().ShowLayer("InfoUI", {"t", "c"}), first) << "already there: the arguments are not read";
  Ui().HideLayer("InfoUI");
  // The same two arguments that passed while the screen was open fail for a new one, and so does a
  // flag that is neither true nor false.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"t", "c"}, {"t", "c", "maybe"}})
    EXPECT_EQ(Ui().ShowLayer("InfoUI", bad), nullptr);
  ASSERT_TRUE(Ui().ShowLayer("InfoUI", {"t1", "c1", "true"}));
  // In turn: the flag is missing, the number is not a number, and the flag is not a known word.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"15"}, {"x", "true"}, {"15", "yes"}})
    EXPECT_EQ(Ui().ShowLayer("Show20UI", bad), nullptr);
  EXPECT_EQ(Ui().ShowLayer("NoSuchUI"), nullptr);
  // None of the refused shows may leave an entry behind; only the InfoUI opened properly is
  // listed.
  EXPECT_EQ(Ui().TableOrder(), std::vector<std::string>{"InfoUI"});
}

TEST_F(Table, TheTableSaysWhichScreensPauseAndWhichTheBackKeyCloses) {
  for (const ScreenKind& kind : ScreenTable::All()) {
    SCOPED_TRACE(std::string(kind.name));
    // Four kinds refuse to open without arguments, so each gets valid ones; the rest open with an
    // empty list.
    IUiBase* screen = Ui().ShowLayer(std::string(kind.name), kind.name == "Show20UI"             ? std::vector<std::string>{"15", "true"}
                                                             : kind.name == "InfoUI"             ? std::vector<std::string>{"t", "c", "false"}
                                                             : kind.name == "DailyPlayUI"        ? std::vector<std::string>{"2026", "12", "30"}
                                                             : kind.name == "DailyChallengeTrophy" ? std::vector<std::string>{"false"}
                                                                                                   : std::vector<std::string>{});
    ASSERT_TRUE(screen);
    EXPECT_EQ(Ui().IsPause(), kind.pausing);
    EXPECT_EQ(screen->CanBackToClose(), kind.backClosable);
    // Needed before the next kind, because IsPause speaks for the whole table and a pausing screen
    // left open would spoil the next answer.
    Ui().HideLayer(std::string(kind.name));
  }
}

// ---------------------------------------------------------------- broken bundle

// The "ui" bundle replaced by one whose screen templates hold only their root.
class BrokenBundle : public ScreenTest {
 protected:
  // Builds a data folder that links to the packed files and differs in one bundle only. It must
  // finish by pointing the data path there, or the intact templates would be loaded.
  void PrepareData() override {
    namespace fs = std::filesystem;
    const fs::path data = world().dir() / "data";
    const fs::path packed = testing_world::PackedDataDir();
    // The prefabs folder is a real directory, not a link. Through a link, the write of ui.ab below
    // would land in the packed data itself.
    fs::create_directories(data / "ab_local" / "prefabs");
    for (const char* link : {"Txt", "settings.json"}) fs::create_symlink(packed / link, data / link);
    fs::create_symlink(packed / "ab_local" / "ab_local", data / "ab_local" / "ab_local");
    for (const auto& group : fs::directory_iterator(packed / "ab_local"))
      if (group.is_directory() && group.path().filename() != "prefabs")
        fs::create_directory_symlink(group.path(), data / "ab_local" / group.path().filename());
    // Linked singly because the loop above passes over the prefabs folder.
    fs::create_symlink(packed / "ab_local" / "prefabs" / "dailychallenge.ab",
                       data / "ab_local" / "prefabs" / "dailychallenge.ab");
    std::vector<engine::bundle::PayloadEntry> entries;
    for (const char* name : {"GameUI", "GameUIBig", "PauseUI", "ContinueUI", "NewGameUI", "SoftPauseUI", "ADBreak"}) {
      // Each template is valid JSON that holds a name and no children. The bundle loads, and the
      // failure comes only when a screen looks for its parts.
      const std::string json = std::string(R"({"name": ")") + name + R"("})";
      entries.push_back({{name, "template", 0, 0, {}}, std::vector<uint8_t>(json.begin(), json.end())});
    }
    auto bytes = engine::bundle::Write(entries);
    std::ifstream settings(packed / "settings.json");
    const std::string key = nlohmann::json::parse(settings).value("bundleMaskKey", "");
    // Masked with the key from the same settings file that is linked into the new folder, so the
    // loader reads the bundle like a packed one.
    engine::bundle::ApplyHeadMask(bytes, *engine::bundle::ParseMaskKey(key));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the data path changes.
    std::ofstream(data / "ab_local" / "prefabs" / "ui.ab", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    engine::Folders::SetDataPath(data.string());
  }
};

TEST_F(BrokenBundle, APausingScreenWithoutItsPartsIsDroppedAndTheBoardStaysPlayable) {
  RestingBoard();
  for (const char* kind : {"PauseUI", "ContinueUI", "NewGameUI", "SoftPauseUI", "ADBreak"}) {
    SCOPED_TRACE(kind);
    // Taken before the show, so that a root left behind by the failed build would show up as one
    // child more.
    const int children = Ui().object()->childCount();
    engine::LogCapture log;
    EXPECT_EQ(Ui().ShowLayer(kind), nullptr);
    EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(Ui().TableOrder().empty());
    EXPECT_FALSE(Ui().IsPause());
    // The child count is compared only after a frame, because removed objects are freed at the end
    // of it.
    Step();
    EXPECT_EQ(Ui().object()->childCount(), children) << "the partial root is gone";
    // A touch still picks up a block.
    pointer().Press(testing_world::ScriptedPointer::ReferenceToScreen(RuntimeParam::GetItemPos(0).xy()));
    // A selected block means that the press reached the board, with neither a pause nor a leftover
    // cover in between.
    EXPECT_NE(Board().selectItem(), nullptr);
    pointer().Release();
    // Gives the dropped block up to two seconds to settle, so that the next kind starts from an
    // idle board.
    for (int i = 0; i < 120 && !Board().IsItemAllIdle(); ++i) Step();
  }
  EXPECT_EQ(Ui().ShowLayer<GameUI>(), nullptr) << "callers of the typed show get none as well";
  // Without the bar the tutorial still ends (and the game saves from then on).
  RuntimeParam::GetInstance().SetTutorialOff(false);
  // Called with no bar in the table, as the typed show has just failed; the tutorial flag must
  // still be set.
  Ui().ProgressShowByTutorial();
  EXPECT_TRUE(RuntimeParam::GetInstance().TutorialOff());
}

// ---------------------------------------------------------------- foreground

class Foreground : public ScreenTest {
 protected:
  // The false leaves the manager not yet running, so that the test can check a return before it
  // calls Run itself.
  void SetUp() override { SetUpWith("en_US", false); }
  // Pausing and resuming without a frame in between is enough to count as a return to the
  // foreground.
  static void Return() {
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
  }
};

TEST_F(Foreground, TheReturnCoversTheBoardOnlyWhenNothingElseDoes) {
  // Nothing happens before the game runs, and IsAdShow stays.
  AdControl::IsAdShow = true;
  Return();
  EXPECT_TRUE(Ui().TableOrder().empty());
  EXPECT_TRUE(AdControl::IsAdShow);
  Ui().Run();

  const char* const blockers[] = {"HomeUI", "OverUI", "PauseUI", "Show20UI", "ContinueUI", "SoftPauseUI", "QuitUI",
                                  "NewGameUI"};
  // Goes through both tutorial states, with and without an ad, for no screen and each of the eight
  // blockers: 36 returns in all.
  for (bool tutorialDone : {true, false}) {
    for (bool adShown : {false, true}) {
      // Starts at -1 for the round without a screen. The size is cast to int because an unsigned
      // comparison would turn -1 into a huge number and skip the loop.
      for (int b = -1; b < static_cast<int>(std::size(blockers)); ++b) {
        const std::string blocker = b < 0 ? "" : blockers[b];
        SCOPED_TRACE((tutorialDone ? "tutorial done, " : "tutorial on, ") + std::string(adShown ? "ad, " : "") +
                     (b < 0 ? "no screen" : blocker));
        RuntimeParam::GetInstance().SetTutorialOff(tutorialDone);
        if (!blocker.empty()) {
          ASSERT_TRUE(Ui().ShowLayer(blocker, blocker == "Show20UI" ? std::vector<std::string>{"15", "true"}
                                                                    : std::vector<std::string>{}));
        }
        // Set again in each round, since every return while the game runs clears it, even when a
        // screen is in the way.
        AdControl::IsAdShow = adShown;
        Return();
        std::vector<std::string> expected;
        if (!blocker.empty()) expected.push_back(blocker);
        // A cover appears only after the tutorial and over a bare board: SoftPauseUI after an ad,
        // the resume question otherwise. With a blocker open, the table must hold that blocker
        // alone.
        if (tutorialDone && blocker.empty()) expected.push_back(adShown ? "SoftPauseUI" : "NewGameUI");
        EXPECT_EQ(Ui().TableOrder(), expected);
        EXPECT_FALSE(AdControl::IsAdShow);
        for (const std::string& kind : Ui().TableOrder()) Ui().HideLayer(kind);
        // Lets the hidden screens be freed before the next round builds its own.
        Step();
      }
    }
  }
}

}  // namespace
}  // namespace screens_test
