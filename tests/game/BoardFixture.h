#pragma once
// A board on a test scene: "GameCanvas" with the game area built from small
// stand-in templates (the names the board looks up, nothing more), a driver
// that runs the board's per-frame step inside each frame, and helpers to lay
// out blocks by cell.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/ItemController.h"
#include "game/ItemState/ItemStateType.h"
#include "game/ItemView.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "screens/UiManager.h"
#include "services/CallJournal.h"
#include "tests/support/World.h"
#include "tests/support_ui/Pointer.h"

namespace board_test {

inline const char* TemplateJson(const std::string& name) {
  if (name == "GameArea")
    return R"({"name": "GameArea", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "components": [{"type": "TouchController"}, {"type": "Image", "color": "#FFFFFF00"}],
      "children": [{"name": "Bg", "components": [{"type": "Image", "raycastTarget": false}]},
                   {"name": "ItemBgs", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                   {"name": "Items", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                   {"name": "ItemEffects", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "children": [{"name": "ComboTxt", "active": false}]},
                   {"name": "ItemCopys", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                   {"name": "TutorialTxts", "anchorMin": [0, 0], "anchorMax": [1, 1]}]})";
  if (name == "ItemWood")
    return R"({"name": "ItemWood", "size": [136, 136],
      "children": [{"name": "ConnectLineUp", "active": false, "size": [44, 24],
                    "components": [{"type": "Image", "raycastTarget": false}]},
                   {"name": "ConnectLineLeft", "active": false, "size": [24, 44],
                    "components": [{"type": "Image", "raycastTarget": false}]},
                   {"name": "Bg", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "components": [{"type": "Image", "raycastTarget": false}]},
                   {"name": "Num", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "components": [{"type": "Text", "raycastTarget": false}]},
                   {"name": "MergeHint", "active": false}]})";
  if (name == "ItemBg")
    return R"({"name": "ItemBg", "components": [{"type": "Image", "raycastTarget": false}]})";
  if (name == "CopyItem")
    return R"({"name": "CopyItem", "components": [{"type": "Image", "raycastTarget": false}],
      "children": [{"name": "Text", "components": [{"type": "Text", "raycastTarget": false}]}]})";
  return nullptr;
}

// Runs the board's step in the Update phase of every frame, as the game flow does.
class BoardDriver : public engine::Behaviour {
 public:
  ItemController* board = nullptr;
  void Update() override {
    if (board) board->Update();
  }
};

// A bare sprite named as the tile look it stands in for ("item7wood").
inline std::shared_ptr<engine::Sprite> StandInTile(int look) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "item" + std::to_string(look) + "wood";
  return sprite;
}

class BoardTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Random::InitState(1234);
    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.SetTutorialOff(true);
    ItemView::SetAssetSource({[](const std::string& name) -> std::shared_ptr<engine::Template> {
                                const char* json = TemplateJson(name);
                                return json ? engine::Template::Parse(json, name, "game") : nullptr;
                              },
                              nullptr, nullptr});
    RuntimeParam::SetTileSpriteSource([](int look) { return StandInTile(look); });
    engine::Object* canvas = engine::Object::Create("GameCanvas");
    canvas->AddComponent<engine::Canvas>();
    board_ = std::make_unique<ItemController>();
    driver_ = engine::Object::Create("BoardDriver")->AddComponent<BoardDriver>();
    driver_->board = board_.get();
    pointer_ = std::make_unique<testing_world::ScriptedPointer>(world());
    Step();  // the driver starts
    CallJournal::Clear();
  }
  void TearDown() override {
    pointer_.reset();
    if (driver_) driver_->board = nullptr;
    board_.reset();
    WorldTest::TearDown();
  }

  ItemController& board() { return *board_; }
  testing_world::ScriptedPointer& pointer() { return *pointer_; }

  // Blocks by cell -> number, at the highest number given (links need 10+).
  void Place(const ItemController::CellNumbers& cells, int nowNumber = 5) {
    RuntimeParam::GetInstance().SetNowNumber(nowNumber);
    board().CreateItemByPosAndNum(cells);
  }
  Item* At(int cell) { return board().GetItemByPosIndex(cell); }
  // The number in a cell, 0 when the cell is empty.
  int NumberAt(int cell) {
    Item* item = At(cell);
    return item ? item->Number() : 0;
  }
  // Rows served since the set-up. A landing asks for a row while no two blocks
  // share a number, so tests not about rows keep a pair of equal numbers
  // somewhere out of the way and check that this stays 0.
  int RowsRisen() { return Journal("UiManager::ResetProgress"); }
  std::vector<int> Cells(const std::vector<Item*>& items) {
    std::vector<int> out;
    for (Item* i : items) out.push_back(i->mPosIndex);
    return out;
  }
  // Steps until the board is at rest with nothing left to serve, or frames run out.
  int Settle(int maxFrames = 600) {
    for (int f = 1; f <= maxFrames; ++f) {
      Step();
      if (board().IsItemAllIdle() && !board().HasFallRequest() && !board().HasRowRequest() &&
          !board().HasCheckRequest())
        return f;
    }
    return -1;
  }
  static engine::Vec2 ScreenOf(engine::Vec3 reference) {
    return testing_world::ScriptedPointer::ReferenceToScreen(reference.xy());
  }
  static engine::Vec2 CellScreen(int cell) { return ScreenOf(RuntimeParam::GetItemPos(cell)); }
  int Journal(const std::string& name) { return CallJournal::Count(name); }
  std::vector<std::vector<std::string>> Shown() {
    std::vector<std::vector<std::string>> out;
    for (const auto& e : CallJournal::Entries())
      if (e.name == "UiManager::ShowLayer") out.push_back(e.args);
    return out;
  }

 private:
  std::unique_ptr<ItemController> board_;
  BoardDriver* driver_ = nullptr;
  std::unique_ptr<testing_world::ScriptedPointer> pointer_;
};

}  // namespace board_test
