#pragma once
// A board on a test scene: "GameCanvas" with the game area built from small
// stand-in templates (the names the board looks up, nothing more), a driver
// that runs the board's per-frame step inside each frame, and helpers to lay
// out blocks by cell.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/GameAreaPaths.h"
#include "game/ItemController.h"
#include "game/ItemState/ItemStateType.h"
#include "game/ItemView.h"
#include "game/Items/Item.h"
#include "game/RegisterGameTypes.h"
#include "game/RuntimeParam.h"
#include "screens/UiManager.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"
#include "tests/support_ui/Pointer.h"

namespace board_test {

// Extra keys of a stand-in's objects, so that the board lays out and takes
// touches as on the real templates; "image" keys go to the object's image.
struct StandInLayout {
  const char* tpl;
  const char* path;
  const char* json;
};
inline constexpr StandInLayout kStandInLayout[] = {
    {GameAreaPaths::kGameArea, "", R"({"anchorMin": [0, 0], "anchorMax": [1, 1],
                                       "image": {"color": "#FFFFFF00", "raycastTarget": true}})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kItemBgs, R"({"anchorMin": [0, 0], "anchorMax": [1, 1]})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kItems, R"({"anchorMin": [0, 0], "anchorMax": [1, 1]})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kItemEffects, R"({"anchorMin": [0, 0], "anchorMax": [1, 1]})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kComboTxt, R"({"active": false})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kItemCopys, R"({"anchorMin": [0, 0], "anchorMax": [1, 1]})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kTutorialTxts, R"({"anchorMin": [0, 0], "anchorMax": [1, 1]})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kTutorialMask, R"({"active": false})"},
    {GameAreaPaths::kGameArea, GameAreaPaths::kTutorialSelect, R"({"active": false})"},
    {GameAreaPaths::kItemWood, "", R"({"size": [136, 136]})"},
    {GameAreaPaths::kItemWood, GameAreaPaths::kItemLineUp, R"({"active": false, "size": [44, 24]})"},
    {GameAreaPaths::kItemWood, GameAreaPaths::kItemLineLeft, R"({"active": false, "size": [24, 44]})"},
    {GameAreaPaths::kItemWood, GameAreaPaths::kItemBgImage, R"({"anchorMin": [0, 0], "anchorMax": [1, 1]})"},
    {GameAreaPaths::kItemWood, GameAreaPaths::kItemNum, R"({"anchorMin": [0, 0], "anchorMax": [1, 1]})"},
    {GameAreaPaths::kItemWood, GameAreaPaths::kItemMergeHint, R"({"active": false})"},
};

// The node at a slash path below root, made (in table order) when missing.
inline nlohmann::json& StandInNode(nlohmann::json& root, const std::string& path) {
  nlohmann::json* node = &root;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    auto& children = (*node)["children"];
    nlohmann::json* found = nullptr;
    for (auto& c : children)
      if (c["name"] == name) found = &c;
    if (!found) {
      children.push_back({{"name", name}});
      found = &children.back();
    }
    node = found;
    start = end + 1;
  }
  return *node;
}

// A stand-in of one of the board's templates: every object and component the
// board looks up (from its table of paths), nothing more; nullptr for other names.
inline std::shared_ptr<engine::Template> StandInTemplate(const std::string& name) {
  using Needs = GameAreaPaths::Needs;
  nlohmann::json root = {{"name", name}};
  bool known = false;
  for (const auto& row : GameAreaPaths::Rows()) {
    if (name != row.tpl) continue;
    known = true;
    nlohmann::json& node = StandInNode(root, row.path);
    const char* type = nullptr;
    switch (row.needs) {
      case Needs::Object: break;
      case Needs::Image:
      case Needs::SpriteImage: type = "Image"; break;
      case Needs::Text: type = "Text"; break;
      case Needs::CanvasGroup: type = "CanvasGroup"; break;
      case Needs::Button: type = "Button"; break;
      case Needs::TouchController: type = "TouchController"; break;
    }
    if (!type) continue;
    bool has = false;
    for (const auto& c : node["components"]) has = has || c["type"] == type;
    if (has) continue;
    nlohmann::json component = {{"type", type}};
    if (row.needs == Needs::Image || row.needs == Needs::SpriteImage || row.needs == Needs::Text)
      component["raycastTarget"] = false;
    node["components"].push_back(component);
  }
  if (!known) return nullptr;
  for (const auto& layout : kStandInLayout) {
    if (name != layout.tpl) continue;
    nlohmann::json& node = StandInNode(root, layout.path);
    const nlohmann::json extra = nlohmann::json::parse(layout.json);
    for (const auto& [key, value] : extra.items()) {
      if (key != "image") {
        node[key] = value;
        continue;
      }
      for (auto& c : node["components"])
        if (c["type"] == "Image") c.update(value);
    }
  }
  return engine::Template::Parse(root.dump(), name, "game");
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
    RegisterGameTypes();
    ItemView::SetAssetSource({StandInTemplate, nullptr, nullptr});
    RuntimeParam::SetTileSpriteSource([](int look) { return StandInTile(look); });
    engine::Object* canvas = engine::Object::Create("GameCanvas");
    canvas->AddComponent<engine::Canvas>();
    board_ = std::make_unique<ItemController>();
    driver_ = engine::Object::Create("BoardDriver")->AddComponent<BoardDriver>();
    driver_->board = board_.get();
    pointer_ = std::make_unique<testing_world::ScriptedPointer>(world());
    Step();  // the driver starts
    journal::Clear();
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
  int Journal(const std::string& name) { return journal::calls::Count(name); }
  std::vector<std::vector<std::string>> Shown() { return journal::screens::Shown(); }

 private:
  std::unique_ptr<ItemController> board_;
  BoardDriver* driver_ = nullptr;
  std::unique_ptr<testing_world::ScriptedPointer> pointer_;
};

}  // namespace board_test
