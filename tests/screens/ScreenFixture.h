#pragma once
// Screens on the packed bundles: the "ui", "dailychallenge" and "materials" bundles and what they depend on come
// through the real loader, the texts of a chosen language are read, and a
// board with small stand-in templates is driven by the game flow, so the
// screens reach the board (rows, idle checks, touches) as in the game.
// UiManager runs (Run) unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "framework/assets/AssetManager.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/ItemView.h"
#include "game/RuntimeParam.h"
#include "game/RegisterGameTypes.h"
#include "screens/LocalLanguage.h"
#include "native_sim/NativeSim.h"
#include "screens/UiManager.h"
#include "services/CallJournal.h"
#include "tests/game/BoardFixture.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"
#include "tests/support_ui/Pointer.h"

namespace screens_test {

// Runs the text loaders.
class TextHost : public engine::Behaviour {};

class ScreenTest : public testing_world::WorldTest {
 protected:
  void SetUp() override { SetUpWith("en_US", true); }

  void SetUpWith(const std::string& locale, bool run) {
    WorldTest::SetUp();
    ASSERT_TRUE(testing_world::UsePackedData()) << "SKORVAT_DATA is not set";
    PrepareData();
    native_sim::RegisterAll();
    RegisterGameTypes();
    engine::Application::SetLocaleOverride(locale);
    auto* host = engine::Object::Create("TextHost")->AddComponent<TextHost>();
    host->StartRoutine(LocalLanguage::ReadNotifyText());
    host->StartRoutine(LocalLanguage::ReadLocalText());
    int loaded = 0;
    for (const auto& [group, bundle] : {std::pair{"prefabs", "ui"}, {"prefabs", "dailychallenge"}, {"materials", "materials"}})
      ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
          group, bundle, [&](const std::string&) { ++loaded; });
    for (int i = 0; i < 120 && !(loaded == 3 && LocalLanguage::IsLodingEnd()); ++i) Step();
    ASSERT_EQ(loaded, 3);
    ASSERT_TRUE(LocalLanguage::IsLodingEnd());
    LoadBundle("att", "att");  // the consent screens

    RuntimeParam& rp = RuntimeParam::GetInstance();
    rp.SetTutorialOff(true);
    rp.IsLoading = false;
    ItemView::SetAssetSource({board_test::StandInTemplate, nullptr, nullptr});
    RuntimeParam::SetTileSpriteSource(board_test::StandInTile);
    engine::Object::Create("GameCanvas")->AddComponent<engine::Canvas>();
    GameStateControl::itemController = std::make_unique<ItemController>();
    GameStateControl::GetInstance();  // runs the board's step each frame
    pointer_ = std::make_unique<testing_world::ScriptedPointer>(world());
    if (run) Ui().Run();
    Step();
    CallJournal::Clear();
  }
  // Loads one more bundle (and what it depends on) through the real loader.
  void LoadBundle(const std::string& group, const std::string& bundle) {
    bool loaded = false;
    ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
        group, bundle, [&](const std::string&) { loaded = true; });
    for (int i = 0; i < 120 && !loaded; ++i) Step();
    ASSERT_TRUE(loaded) << group << "/" << bundle;
  }
  // Runs before anything is loaded: a chance to point the data folder elsewhere.
  virtual void PrepareData() {}
  void TearDown() override {
    pointer_.reset();
    RuntimeParam::NowGameType = GameType::Normal;
    WorldTest::TearDown();
  }

  static UiManager& Ui() { return *UiManager::GetInstance(); }
  static ItemController& Board() { return *GameStateControl::itemController; }
  testing_world::ScriptedPointer& pointer() { return *pointer_; }
  void StepSeconds(double s) { world().StepSeconds(s); }

  // The screen point of an object's centre.
  static engine::Vec2 ScreenOf(const engine::Object& o) {
    return engine::Camera::WorldToScreen(o.transform().position().xy());
  }
  // Taps the part of a shown screen by its path below the root.
  void TapPart(const IUiBase& screen, const std::string& path) {
    engine::Object* part = path.empty() ? screen.root() : screen.root()->Find(path);
    ASSERT_TRUE(part) << path;
    pointer().Tap(ScreenOf(*part));
  }
  // A board at rest that keeps a pair, so no row is due for want of one.
  void RestingBoard() {
    RuntimeParam::GetInstance().SetNowNumber(5);
    Board().CreateItemByPosAndNum({{0, 1}, {1, 2}, {2, 1}});
  }

 private:
  std::unique_ptr<testing_world::ScriptedPointer> pointer_;
};

}  // namespace screens_test
