#pragma once
// The first game on the packed data: the start scene runs from the logos to
// the created game (the tutorial board on a fresh data folder), then the
// tests play it through the real pointer path.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameTutorial.h"
#include "game/ItemController.h"
#include "game/ItemState/ItemStateType.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "tests/support/Journal.h"
#include "tests/game/StartupFixture.h"
#include "tests/support_ui/Pointer.h"

namespace tutorial_test {

using Board = std::map<int, int>;  // cell -> number

// The centre of a cell by column and row.
inline engine::Vec3 P(int col, int row) { return RuntimeParam::GetItemPos(col, row); }
// Row 0 a little below the centres: a sideways drag never asks for a jump up.
inline engine::Vec3 Low(int col) { return P(col, 0) - engine::Vec3(0, 5, 0); }

// The six guided moves as the hand shows them: up, across, down.
inline std::vector<std::vector<engine::Vec3>> GuidedMoves() {
  return {{P(0, 0), P(0, 2), P(2, 2), P(2, 0)}, {P(5, 1), P(5, 2), P(3, 2)}, {P(5, 0), P(5, 2), P(2, 2), P(2, 0)},
          {Low(2), Low(3)},                     {Low(1), Low(3)},            {Low(3), Low(4)}};
}

class TutorialTest : public startup_fixture::StartupTest {
 protected:
  // Runs the start until the game is created and its board has settled.
  void StartGame() {
    ASSERT_TRUE(LoadScene());
    Run(20, [] { return GameStateControl::itemController != nullptr; });
    ASSERT_TRUE(GameStateControl::itemController);
    engine::Canvas::RefreshAll();
    pointer_ = std::make_unique<testing_world::ScriptedPointer>(world());
    Settle();
  }
  void TearDown() override {
    pointer_.reset();
    StartupTest::TearDown();
  }

  static ItemController& board() { return *GameStateControl::itemController; }
  static GameTutorial& tutorial() { return *board().gameTutorial(); }
  testing_world::ScriptedPointer& pointer() { return *pointer_; }

  static engine::Vec2 Screen(engine::Vec3 p) { return testing_world::ScriptedPointer::ReferenceToScreen(p.xy()); }
  static engine::Vec3 CellOf(int cell) { return RuntimeParam::GetItemPos(cell); }

  // Presses on the first point, moves through the others, releases.
  void DragAlong(const std::vector<engine::Vec3>& points, int framesPerLeg = 8) {
    pointer().Press(Screen(points.front()));
    for (size_t i = 1; i < points.size(); ++i) pointer().MoveTo(Screen(points[i]), framesPerLeg);
    pointer().Release();
  }
  // The guided moves from the current one up to (not including) index, each
  // followed by the board coming to rest.
  void PlayGuidedMovesTo(int index) {
    for (int i = tutorial().TutorialIndex(); i < index; ++i) {
      DragAlong(GuidedMoves()[i]);
      Settle();
    }
  }
  // Runs (at most 10 s) until the board rests with nothing left to serve.
  void Settle() {
    Run(10, [] {
      const ItemController& b = board();
      return b.IsItemAllIdle() && !b.HasFallRequest() && !b.HasRowRequest() && !b.HasCheckRequest();
    });
  }
  static Board Blocks() {
    Board out;
    for (Item* i : board().items()) out[i->PosIndex()] = i->Number();
    return out;
  }
  // A board laid out by hand for the free play after the first row.
  static void Lay(const ItemController::CellNumbers& cells) {
    board().DeleteAllItems();
    board().CreateItemByPosAndNum(cells);
    board().RefreshAllNeighbors();
  }

  // The values of the analytics events "zvb_tutorial", in order ("1001",
  // "StepErro_1_1001", ...).
  static std::vector<std::string> TutorialEvents() {
    std::vector<std::string> out;
    for (const auto& args : journal::events::Sent("SendTGAEvent", "zvb_tutorial"))
      if (args.size() == 3) out.push_back(args[2].substr(1, args[2].size() - 2));
    return out;
  }
  static int Count(const std::vector<std::string>& list, const std::string& value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
  }

 private:
  std::unique_ptr<testing_world::ScriptedPointer> pointer_;
};

}  // namespace tutorial_test
