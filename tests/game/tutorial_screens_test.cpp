// What the tutorial looks like, drawn offscreen: the hand showing the first
// merge, the marked cell of the move of the 4, and the covered board with the
// tap-to-continue label after the first new row. With SKORVAT_SHOTS=<folder>
// the frames are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Renderer.h"
#include "engine/ui/Screen.h"
#include "tests/game/TutorialFixture.h"

namespace tutorial_test {
namespace {

class TutorialScreens : public TutorialTest {
 protected:
  static void Shot(engine::OffscreenRenderer& r, const char* name) {
    if (const char* dir = std::getenv("SKORVAT_SHOTS")) {
      EXPECT_TRUE(r.SaveScreenshot(std::string(dir) + "/" + name));
    }
  }
  // One frame with its pixels made.
  void DrawFrame(engine::OffscreenRenderer& r) {
    r.SetRasteriseEveryFrame(true);
    Step();
    r.SetRasteriseEveryFrame(false);
  }
  static int Brightness(engine::Pixel p) { return p.r + p.g + p.b; }
  static engine::Pixel At(const engine::OffscreenRenderer& r, engine::Vec3 reference) {
    const engine::Vec2 s = Screen(reference);
    return r.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

TEST_F(TutorialScreens, HandMarkedCellAndTheCoveredBoard) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.ok());
  renderer.Attach();
  renderer.SetRasteriseEveryFrame(false);  // pixels only where a test looks
  StartGame();

  // The hand half way across with the 2 (its loop from the start: 0.5 s
  // pressing, 0.5 s up, 1 s across).
  tutorial().ShowTutorialImg();
  Run(1.5);
  DrawFrame(renderer);
  const engine::Vec3 hint = tutorial().TutorialImg()->transform().localPosition();
  EXPECT_GT(hint.x, P(0, 2).x + 10);
  EXPECT_LT(hint.x, P(2, 2).x - 10);
  const engine::Vec3 tileCorner = hint + engine::Vec3(-40, 40, 0);
  EXPECT_NE(At(renderer, tileCorner), At(renderer, tileCorner + engine::Vec3(0, 300, 0)))
      << "the hint's tile shows over the empty row";
  Shot(renderer, "tutorial-first-move.png");

  // The move of the 4 with its marked cell.
  PlayGuidedMovesTo(1);
  tutorial().ShowTutorialImg();
  Run(0.75);
  Shot(renderer, "tutorial-move-the-4.png");

  // After the first row: the board covered, the yellow text and the label.
  PlayGuidedMovesTo(5);
  DrawFrame(renderer);
  const int open = Brightness(At(renderer, P(0, 3)));
  DragAlong(GuidedMoves()[5]);
  Run(2, [] { return tutorial().TutorialStep() == 1; });
  Run(1.2);
  DrawFrame(renderer);
  EXPECT_LT(Brightness(At(renderer, P(0, 3))), open * 3 / 4) << "the mask darkens the board";
  Shot(renderer, "tutorial-tap-to-continue.png");
  renderer.Detach();
}

}  // namespace
}  // namespace tutorial_test
