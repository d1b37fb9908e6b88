// The whole game, headless, played by the bot with a simulator script: a
// game over with a rewarded video ready is continued through the offer's
// button, and without one the game ends on the results screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "game/AutoPlayer.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/Items/Item.h"
#include "game/MainRun.h"
#include "game/PlayStats.h"
#include "game/RuntimeParam.h"
#include "game/StartScene.h"
#include "native_sim/NativeSim.h"
#include "screens/UiManager.h"
#include "tests/support/Journal.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace {

// Feeds both the game and the bot, so that a run repeats. The tests depend on this seed reaching a
// game over within kMaxFrames; another one may play longer.
constexpr int kSeed = 3;
// 36000 steps, ten minutes of play at 60 frames a second.
constexpr int kMaxFrames = 60 * 60 * 10;

class ContinueRun : public ::testing::Test {
 protected:
  // Called from the test body and not from SetUp, since each test brings its own script. The world
  // comes first because its directory holds both the saves and sim.json, and the script is loaded
  // before the scene so that it already applies during start-up.
  void Launch(const std::string& script) {
    world_ = std::make_unique<testing_world::World>();
    const std::string data = testing_world::PackedDataDir().string();
    ASSERT_FALSE(data.empty()) << "SKORVAT_DATA is not set";
    engine::Platform::Init({.dataDir = data, .writableRoot = world_->dir().string(), .lang = "en_US", .settingsOverlay = ""});
    native_sim::RegisterAll();
    const auto file = world_->dir() / "sim.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // LoadScriptFile reads it.
    std::ofstream(file) << script;
    ASSERT_TRUE(native_sim::LoadScriptFile(file.string()));
    engine::Screen::SetSize(540, 960);
    MainRun::SetSeedOverride(kSeed);
    engine::EventSystem::Get();
    engine::Audio::Init(engine::Audio::Backend::Null);
    ASSERT_TRUE(StartScene::Load());
    AutoPlayer::Create(kSeed);
  }
  void TearDown() override {
    engine::Audio::Shutdown();
    world_.reset();
  }
  // Steps until done holds (true) or the frames run out (false).
  bool RunUntil(const std::function<bool()>& done, int frames = kMaxFrames) {
    for (int f = 0; f < frames; ++f) {
      if (done()) return true;
      world_->Step();
    }
    // One more look after the last step: with frames = 1 the condition is tested, one step is made
    // and it is tested again.
    return done();
  }
  static UiManager& Ui() { return *UiManager::GetInstance(); }
  static int Native(const char* method) { return journal::native::Count("ZQSDK", method); }
  // The answers of the types, in order, as "type receiver value".
  static std::vector<std::string> AnswersOf(std::initializer_list<int> types) {
    std::vector<std::string> out;
    // The result keeps the order in which the answers came, not the order of types.
    for (const auto& a : native_sim::Answers())
      if (std::find(types.begin(), types.end(), a.type) != types.end()) out.push_back(a.Text());
    return out;
  }

 private:
  std::unique_ptr<testing_world::World> world_;
};

TEST_F(ContinueRun, AReadyVideoBuysTheContinueAndPlayGoesOn) {
  Launch(R"({"rewardReadyDefault": 1, "adFrames": 30})");
  ASSERT_TRUE(RunUntil([] { return Ui().IsLayerShow("ContinueUI"); })) << "no game over within the run";
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // The count has already gone from 2 to 1 when the offer appears, before a video is watched.
  EXPECT_EQ(rp.NowContinueCount(), 1) << "one of the two continues is used";
  ItemController& board = *GameStateControl::itemController;
  const size_t blocksBefore = board.items().size();
  // 99 is only a start value above the real rows. An empty board would leave it there and fail the
  // check for row 0, the bottom row, which must be occupied for the continue to have blocks to
  // remove.
  int lowestRow = 99;
  for (Item* item : board.items()) lowestRow = std::min(lowestRow, item->mRow);
  ASSERT_EQ(lowestRow, 0);
  EXPECT_EQ(journal::native::Of("ZQSDK", "iCSRVG").back(),
            "ZQSDK.iCSRVG(Ljava/lang/String;)I \"continue\"");
  native_sim::ClearCalls();

  // The bot taps the offer's continue button; the video shows a second later
  // and the simulator grants it.
  ASSERT_TRUE(RunUntil([] { return Native("shRVG") > 0; }, 20 * 60));
  EXPECT_EQ(journal::native::Of("ZQSDK", "trPmtReo"), std::vector<std::string>{"ZQSDK.trPmtReo(Ljava/lang/String;)V \"continue\""});
  EXPECT_EQ(journal::native::Of("ZQSDK", "shRVG"), std::vector<std::string>{"ZQSDK.shRVG(Ljava/lang/String;)V \"continue\""});
  EXPECT_TRUE(Ui().IsLayerShow("SoftPauseUI"));
  // The ad, the reward state and the two layers need not finish in the same frame, so all four are
  // awaited together, for at most 300 frames.
  ASSERT_TRUE(RunUntil([] { return !native_sim::AdShowing() && RuntimeParam::GetInstance().RewardState == -1 &&
                                   !Ui().IsLayerShow("ContinueUI") && !Ui().IsLayerShow("SoftPauseUI"); },
                       5 * 60));
  // The reward (10) must arrive before the close (7). Type 11, the failed video, is asked for as
  // well so that it would show up here if it came.
  EXPECT_EQ(AnswersOf({6, 7, 10, 11}),
            (std::vector<std::string>{"6 ZQSDKCallBackHelper.OnBigAdStartCallBack \"\"",
                                      "10 ZQSDKCallBackHelper.OnRewardedVideoFinishCallBack \"continue\"",
                                      "7 ZQSDKCallBackHelper.OnBigAdCloseCallBack \"\""}));

  // The lower four rows are gone and the rest has come down.
  ASSERT_TRUE(RunUntil([&] { return !ItemController::IsRunAction && board.IsItemAllIdle(); }, 5 * 60));
  EXPECT_LT(board.items().size(), blocksBefore);
  // A baseline, as the merges before the continue count too: from 40, the wait ends at 44.
  const int64_t merges = PlayStats::Get().merges;
  ASSERT_TRUE(RunUntil([&] { return PlayStats::Get().merges > merges + 3; }, 60 * 60)) << "the bot plays on";
  EXPECT_FALSE(journal::screens::WasShown("UiManager::ShowLayer(OverUI)"));
}

TEST_F(ContinueRun, WithoutAVideoTheGameEndsOnTheResultsScreen) {
  Launch(R"({"rewardReadyDefault": 0})");
  ASSERT_TRUE(RunUntil([] { return journal::screens::WasShown("UiManager::ShowLayer(OverUI)"); }))
      << "no game over within the run";
  EXPECT_FALSE(journal::screens::WasShown("UiManager::ShowLayer(ContinueUI)"));
  EXPECT_EQ(Native("shRVG"), 0);
  // The game did ask whether a video was ready; the answer, not a skipped question, kept the offer
  // away.
  EXPECT_EQ(journal::native::Of("ZQSDK", "iCSRVG").back(), "ZQSDK.iCSRVG(Ljava/lang/String;)I \"continue\"");
  EXPECT_EQ(RuntimeParam::GetInstance().NowContinueCount(), 2) << "no continue was used";
}

}  // namespace
