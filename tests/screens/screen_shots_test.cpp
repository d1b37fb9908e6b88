// Every screen of the running game drawn over the real scene, in each text
// language and in normal, tall and wide window shapes: every picture and
// label lies inside the visible width, and every label fits the box it is
// written on. With SKORVAT_SHOTS=<folder> each frame is also written there as
// "<screen>_<language>_<w>x<h>.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/GameState/GameStateControl.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/GameUI.h"
#include "screens/LocalLanguage.h"
#include "screens/ScreenTable.h"
#include "screens/UiManager.h"
#include "tests/game/StartupFixture.h"

namespace screens_test {
namespace {

struct Shape {
  const char* locale;
  int w, h;
};

class Shots : public startup_fixture::StartupTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::Application::SetLocaleOverride(GetParam().locale);
    renderer_ = std::make_unique<engine::OffscreenRenderer>(GetParam().w, GetParam().h);
    ASSERT_TRUE(renderer_->ok());
    renderer_->Attach();
    renderer_->SetRasteriseEveryFrame(false);
    RuntimeParam::GetInstance().SetTutorialOff(true);
    ASSERT_TRUE(LoadScene());
    Run(20, [] { return GameStateControl::itemController != nullptr; });
    ASSERT_TRUE(GameStateControl::itemController);
    UiManager::GetInstance()->HideLayer("HomeUI");
    GameStateControl::GetInstance()->GameStateReplay();
    Run(3);  // the board's entrance and the bar's slide
  }
  void TearDown() override {
    renderer_.reset();
    StartupTest::TearDown();
  }

  void Shot(const std::string& name) {
    renderer_->SetRasteriseEveryFrame(true);
    Step();
    renderer_->SetRasteriseEveryFrame(false);
    if (const char* dir = std::getenv("SKORVAT_SHOTS")) {
      const std::string locale = GetParam().locale;
      EXPECT_TRUE(renderer_->SaveScreenshot(std::string(dir) + "/" + name + "_" + locale.substr(0, 2) + "_" +
                                            std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) +
                                            ".png"));
    }
  }

  // World-space x range of a local range of an object.
  static std::pair<float, float> WorldX(const engine::Object& o, float left, float right) {
    const engine::Rect r = o.transform().rect();
    const float y = r.y + r.height * 0.5f;
    const float a = o.transform().TransformPoint({left, y}).x, b = o.transform().TransformPoint({right, y}).x;
    return {std::min(a, b), std::max(a, b)};
  }

  // Every drawn part inside the visible width; every label inside the box it sits on.
  static void CheckFits(const IUiBase& screen) {
    const float half = engine::Canvas::ReferenceSize().x * 0.5f / 177.77779f + 1e-3f;
    for (engine::Image* image : screen.root()->GetComponentsInChildren<engine::Image>()) {
      const engine::Object& o = *image->object();
      if (o.parent() == UiManager::GetInstance()->object()) continue;  // the full-screen cover
      if (o.name() == "Mask" || o.name() == "Plank" || o.name() == "HollowOutImg") continue;  // edge to edge by design
      if (o.parent() && o.parent()->name() == "Hight") continue;  // the turning light rays reach past the edges
      const engine::Rect r = o.transform().rect();
      const auto [l, rr] = WorldX(o, r.x, r.xMax());
      EXPECT_GE(l, -half) << o.Path();
      EXPECT_LE(rr, half) << o.Path();
    }
    for (engine::Text* text : screen.root()->GetComponentsInChildren<engine::Text>()) {
      if (text->text().empty()) continue;
      const engine::Object& o = *text->object();
      const engine::Rect r = o.transform().rect();
      const float cx = r.x + r.width * 0.5f;
      float pw = text->preferredWidth();
      if (text->horizontalOverflow() == engine::Text::HorizontalOverflow::Wrap) pw = std::min(pw, r.width);
      const auto [l, rr] = WorldX(o, cx - pw * 0.5f, cx + pw * 0.5f);
      EXPECT_GE(l, -half) << o.Path() << " \"" << text->text() << "\"";
      EXPECT_LE(rr, half) << o.Path() << " \"" << text->text() << "\"";
      // The box: the nearest drawn ancestor below the screen's root.
      const engine::Object* box = o.parent();
      while (box && box != screen.root() && !box->GetComponent<engine::Image>()) box = box->parent();
      if (!box || box == screen.root()) continue;
      const engine::Rect br = box->transform().rect();
      const auto [bl, brr] = WorldX(*box, br.x, br.xMax());
      EXPECT_GE(l, bl) << o.Path() << " \"" << text->text() << "\" overflows " << box->Path();
      EXPECT_LE(rr, brr) << o.Path() << " \"" << text->text() << "\" overflows " << box->Path();
    }
  }

  std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

TEST_P(Shots, EveryBuiltScreenFitsTheWindow) {
  UiManager& ui = *UiManager::GetInstance();
  const IUiBase* bar = ui.Find("GameUI");
  ASSERT_TRUE(bar);
  RuntimeParam::GetInstance().NowScore = 100000;
  ui.SetScore(100000);
  ui.SetBestScore(100000);
  Run(0.2);
  CheckFits(*bar);
  Shot("GameUI");
  // The daily game's bar: its target in place of the scores.
  RuntimeParam::NowGameType = GameType::DailyChallenge;
  RuntimeParam::dailyTargetNumber = 12;
  RuntimeParam::dailyTargetCount = 3;
  auto* gameBar = dynamic_cast<GameUI*>(ui.Find("GameUI"));
  ASSERT_TRUE(gameBar);
  gameBar->RefreshChallengeTaskUI();
  CheckFits(*bar);
  Shot("GameUIDaily");
  RuntimeParam::NowGameType = GameType::Normal;
  gameBar->RefreshChallengeTaskUI();
  for (const ScreenKind& kind : ScreenTable::All()) {
    if (!kind.built || kind.name == "GameUI") continue;
    SCOPED_TRACE(std::string(kind.name));
    std::vector<std::string> args;
    if (kind.name == "Show20UI") args = {"20", "true"};
    if (kind.name == "InfoUI") args = {LocalLanguage::GetStringById(93), LocalLanguage::GetStringById(92), "true"};
    if (kind.name == "DailyPlayUI") args = {"2024", "5", "17"};
    if (kind.name == "DailyChallengeTrophy") args = {"false"};
    if (kind.name == "DailyChallengeUI") RuntimeParam::GetInstance().SetDailyIsSecondPushChangeUI(true);
    IUiBase* screen = ui.ShowLayer(std::string(kind.name), args);
    ASSERT_TRUE(screen);
    Run(2.6);  // the entrance (the continue offer's close button comes last)
    ASSERT_TRUE(ui.IsLayerShow(std::string(kind.name)));
    CheckFits(*screen);
    Shot(std::string(kind.name));
    ui.HideLayer(std::string(kind.name));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Shots,
                         ::testing::Values(Shape{"en_US", 540, 960}, Shape{"en_US", 1080, 2400},
                                           Shape{"ru_RU", 1080, 2400}, Shape{"ja_JP", 540, 960},
                                           Shape{"zh_CN", 1080, 2340}, Shape{"pt_BR", 1440, 1920},
                                           Shape{"ru_RU", 900, 2100}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.locale).substr(0, 2) + "_" + std::to_string(info.param.w) +
                                  "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace screens_test
