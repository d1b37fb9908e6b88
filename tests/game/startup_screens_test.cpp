// What the start looks like: the first logo, the loading bar half way and the
// title, drawn offscreen. With SKORVAT_SHOTS=<folder> the three frames are
// also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/GameState/GameStateControl.h"
#include "game/Loading.h"
#include "tests/game/StartupFixture.h"

using namespace startup_fixture;

namespace {

class StartScreens : public StartupTest {
 protected:
  void Shot(engine::OffscreenRenderer& r, const char* name) {
    if (const char* dir = std::getenv("SKORVAT_SHOTS")) {
      EXPECT_TRUE(r.SaveScreenshot(std::string(dir) + "/" + name));
    }
  }
  // Two clearly different colours.
  static bool Differs(engine::Pixel a, engine::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
  }
};

TEST_F(StartScreens, LogoBarAndTitle) {
  engine::Screen::SetSize(270, 480);
  engine::OffscreenRenderer renderer(270, 480);
  ASSERT_TRUE(renderer.ok());
  renderer.Attach();
  ASSERT_TRUE(LoadScene());
  engine::Canvas::RefreshAll();

  Run(0.5);
  // The logo sits in the middle on the warm background.
  EXPECT_TRUE(Differs(renderer.PixelAt(135, 240), renderer.PixelAt(10, 10)));
  Shot(renderer, "start-logo.png");

  // The bar half way.
  Run(10, [] {
    return Loading::HasInstance() && Loading::GetInstance()->mPercentImg &&
           Loading::GetInstance()->mPercentImg->fillAmount() >= 7 / 14.1f;
  });
  ASSERT_TRUE(Loading::HasInstance());
  Step();
  Shot(renderer, "start-bar.png");

  // The title effect is up.
  Run(10, [] { return engine::Object::FindByName("SKORVATWood") != nullptr; });
  Run(0.5);
  Shot(renderer, "start-title.png");
  renderer.Detach();
}

}  // namespace
