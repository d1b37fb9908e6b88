// Long autoplayed runs of the whole game (start-up, tutorial, games, game
// overs and new games) with the board's invariants checked after every frame,
// and a save and parse of the running game on every board that comes to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Folders.h"
#include "engine/platform/Prefs.h"
#include "game/AutoPlayer.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/ItemModel.h"
#include "game/Items/Item.h"
#include "game/MainRun.h"
#include "game/RuntimeParam.h"
#include "tests/game/StartupFixture.h"
#include "tests/support/Journal.h"

namespace {

constexpr int kFrames = 50000;
constexpr int kRisingRow = -6;  // the cells -6..-1 of a row being added
constexpr int kCells = 48;

std::string Dump(const std::vector<Item*>& items) {
  std::ostringstream out;
  for (const Item* i : items)
    out << ' ' << i->PosIndex() << ':' << i->Number() << '/' << static_cast<int>(i->NowState())
        << (i->HasLink() ? "L" : "");
  return out.str();
}

// The board's invariants, checked after each frame. Returns the first broken
// one as text, or an empty string.
class BoardWatch {
 public:
  std::string AfterFrame(ItemController& board) {
    RuntimeParam& rp = RuntimeParam::GetInstance();
    if (board.boardGeneration() != generation_) {
      generation_ = board.boardGeneration();
      ++boards_;
      largestLimit_ = 0;
      score_ = rp.NowScore;
      wasAtRest_ = false;
    }
    largestLimit_ = std::max(largestLimit_, ItemController::GroupLimit());
    if (rp.NowScore < score_)
      return "the score fell from " + std::to_string(score_) + " to " + std::to_string(rp.NowScore);
    score_ = rp.NowScore;

    const std::vector<Item*>& items = board.items();
    std::array<const Item*, kCells - kRisingRow> first{};
    for (const Item* item : items) {
      const int cell = item->PosIndex();
      if (cell < kRisingRow || cell >= kCells || item->Row() != Item::RowOf(cell) || item->Col() != Item::ColOf(cell))
        return "a block stands outside the board: cell " + std::to_string(cell) + " row " +
               std::to_string(item->Row()) + " col " + std::to_string(item->Col());
      const Item*& other = first[static_cast<size_t>(cell - kRisingRow)];
      if (other && !FallingMergePair(*other, *item)) return "two blocks in cell " + std::to_string(cell);
      if (!other) other = item;
      if (item->NeighborCount() > largestLimit_)
        return "a group of " + std::to_string(item->NeighborCount()) + " above the game's largest limit " +
               std::to_string(largestLimit_);
      const std::array<std::pair<const Item*, const Item*>, 4> links{
          {{item->ItemUp, item->ItemUp ? item->ItemUp->ItemDown : nullptr},
           {item->ItemDown, item->ItemDown ? item->ItemDown->ItemUp : nullptr},
           {item->ItemLeft, item->ItemLeft ? item->ItemLeft->ItemRight : nullptr},
           {item->ItemRight, item->ItemRight ? item->ItemRight->ItemLeft : nullptr}}};
      for (auto [to, back] : links)
        if (to && (back != item || !to->mOnBoard))
          return "a one-sided link from cell " + std::to_string(cell) + " to cell " + std::to_string(to->PosIndex());
    }

    const bool atRest = board.IsItemAllIdle() && !board.HasFallRequest() && !board.HasRowRequest() &&
                        !board.HasCheckRequest() && rp.TutorialOff() && !ItemModel::GetInstance().DailyFinished();
    std::string broken;
    if (atRest && !wasAtRest_) broken = SaveAndParse(board);
    wasAtRest_ = atRest;
    return broken;
  }

  int boards() const { return boards_; }
  int restsChecked() const { return rests_; }

 private:
  static bool FallingMergePair(const Item& a, const Item& b) {
    auto is = [](const Item& x, ItemStateType s) { return x.NowState() == s; };
    return a.Number() == b.Number() && ((is(a, ItemStateType::FalldownMerge) && is(b, ItemStateType::Merging)) ||
                                        (is(a, ItemStateType::Merging) && is(b, ItemStateType::FalldownMerge)));
  }

  // The save's text read back gives the board's blocks in its order, and
  // links that the board holds.
  std::string SaveAndParse(ItemController& board) {
    ++rests_;
    ItemModel& model = ItemModel::GetInstance();
    model.SaveItemData();
    std::vector<RestoredBlock> expected;
    for (const Item* item : board.items()) expected.push_back({item->PosIndex(), item->Number()});
    if (model.LastBlocks() != expected) return "the save \"" + model.LastItemData() + "\" does not give back the board";
    for (auto [cell1, cell2] : model.LastLinks()) {
      const Item* a = board.GetItemByPosIndex(cell1);
      const Item* b = board.GetItemByPosIndex(cell2);
      if (!a || !b || (a->ItemUp != b && a->ItemDown != b && a->ItemLeft != b && a->ItemRight != b))
        return "the save's link " + std::to_string(cell1) + "_" + std::to_string(cell2) + " is not on the board";
    }
    return {};
  }

  uint64_t generation_ = ~uint64_t{0};
  int boards_ = 0;
  int largestLimit_ = 0;
  int score_ = 0;
  bool wasAtRest_ = false;
  int rests_ = 0;
};

class Soak : public startup_fixture::StartupTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(Soak, BoardInvariantsHoldThroughLongAutoplayedRuns) {
  const uint32_t seed = GetParam();
  MainRun::SetSeedOverride(seed);
  ASSERT_TRUE(LoadScene());
  AutoPlayer::Create(seed);
  BoardWatch watch;
  for (int frame = 1; frame <= kFrames; ++frame) {
    Step();
    ItemController* board = GameStateControl::itemController.get();
    if (!board) continue;
    const std::string broken = watch.AfterFrame(*board);
    ASSERT_TRUE(broken.empty()) << "seed " << seed << ", frame " << frame << ": " << broken
                                << "\n board:" << Dump(board->items());
  }
  ASSERT_TRUE(GameStateControl::itemController) << "the game was never created";
  // A stalled player would check little: the run must have left the tutorial
  // and come to rest on many boards.
  EXPECT_TRUE(RuntimeParam::GetInstance().TutorialOff());
  EXPECT_GT(watch.restsChecked(), 200);
  EXPECT_GE(RuntimeParam::GetInstance().BestNumber(), 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(1u, 11u));

// The same from boards saved in the middle of games: the player resumes them
// (the question closed) and plays on. Among them a linked group saved in
// mid-fall, a board without a pair, and a crowded one with groups of four.
const char* const kResumedBoards[] = {
    "0_5|1_6|2_7|3_10|12_9|13_9|6_4,12_13|0_1,340,0,0,0,0,0,2024,5,17",
    "0_1|1_2|2_3|3_4|4_5|5_6|6_7|7_8|8_9|9_10|10_11|11_12,,90,0,0,0,0,0,2024,5,17",
    "0_14|1_14|2_9|3_9|4_7|5_7|6_13|7_12|8_3|9_3|12_15|13_11|14_11|18_10|19_10|24_2,0_6|1_7|2_3|8_9|13_14|18_19|12_18,"
    "2100,0,0,0,0,0,2024,5,17",
    // Two 19s side by side: the first 20 ever is one move away.
    "0_19|1_19|2_18|3_17|4_9|5_8|6_17|7_16,,4200,0,0,0,0,0,2024,5,17",
};

struct ResumedCase {
  int board;
  uint32_t seed;
  // The run makes its first 20 ever: the milestone, and after that game the
  // daily unlock that the player goes through by the daily button.
  bool first20 = false;
};

class SoakResumed : public startup_fixture::StartupTest, public ::testing::WithParamInterface<ResumedCase> {};

TEST_P(SoakResumed, BoardInvariantsHoldFromResumedBoards) {
  const auto [boardIndex, seed, first20] = GetParam();
  RuntimeParam::GetInstance().SetTutorialOff(true);
  RuntimeParam::GetInstance().SetBestNumber(15);
  ASSERT_TRUE(engine::Prefs::Save());
  std::filesystem::create_directories(engine::Folders::PersistentDataPath());
  std::ofstream(engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName, std::ios::binary)
      << kResumedBoards[boardIndex];
  RuntimeParam::ForgetInstance();
  MainRun::SetSeedOverride(seed);
  ASSERT_TRUE(LoadScene());
  AutoPlayer::Create(seed);
  BoardWatch watch;
  constexpr int kResumedFrames = 20000;
  for (int frame = 1; frame <= kResumedFrames; ++frame) {
    Step();
    ItemController* board = GameStateControl::itemController.get();
    if (!board) continue;
    const std::string broken = watch.AfterFrame(*board);
    ASSERT_TRUE(broken.empty()) << "board " << boardIndex << ", seed " << seed << ", frame " << frame << ": "
                                << broken << "\n board:" << Dump(board->items());
  }
  ASSERT_TRUE(GameStateControl::itemController) << "the game was never created";
  EXPECT_TRUE(journal::screens::WasShown("UiManager::ShowLayer(NewGameUI)")) << "the saved board was not offered";
  // The player did not stall on the resumed board: boards came to rest often.
  EXPECT_GT(watch.restsChecked(), 80);
  if (first20) {
    EXPECT_TRUE(journal::screens::WasShown("UiManager::ShowLayer(Show20UI, 20, true)"));
    EXPECT_TRUE(RuntimeParam::GetInstance().DailyIsUnLock()) << "the unlock presentation ran to its end";
    EXPECT_TRUE(journal::screens::WasShown("UiManager::ShowLayer(DailyChallengeUI)")) << "through the daily button";
    EXPECT_GE(journal::screens::Count("UiManager::ShowLayer(GameUI)"), 2) << "and played on after it";
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, SoakResumed,
                         ::testing::Values(ResumedCase{0, 1}, ResumedCase{0, 2}, ResumedCase{1, 3}, ResumedCase{1, 4},
                                           ResumedCase{2, 5}, ResumedCase{2, 6}, ResumedCase{3, 7, true}));

}  // namespace
