// Cost of one rendered frame of a board-sized scene: 48 cell backgrounds and
// 48 numbered tiles, building the draw list alone and drawing it offscreen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/World.h"

namespace {
using namespace engine;

// Cell and tile of one position are siblings under the canvas, the cell created first; the label
// is a child of its tile. All tiles share one sprite, while the cells have a colour and no sprite.
void BuildBoard() {
  auto* canvas = Object::Create("GameCanvas");
  canvas->AddComponent<Canvas>();
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::Solid(64, 64, 200, 150, 90);
  sprite->rect = {0, 0, 64, 64};
  // The Sliced type below needs a border: 12 on each side of 64 leaves a middle of 40 to stretch
  // over the larger tile.
  for (float& b : sprite->border) b = 12;
  for (int i = 0; i < 48; ++i) {
    // Centres the grid of 6 columns and 8 rows on the anchor: x runs from -375 to 375, y from -525
    // to 525.
    Vec2 pos{(i % 6 - 2.5f) * 150, (i / 6 - 3.5f) * 150};
    auto* cell = Object::Create("Cell", canvas);
    cell->transform().SetAnchoredPosition(pos);
    cell->transform().SetSizeDelta({134, 134});
    cell->AddComponent<Image>()->SetColor({0.3f, 0.2f, 0.1f, 1});
    auto* tile = Object::Create("Tile", canvas);
    tile->transform().SetAnchoredPosition(pos);
    tile->transform().SetSizeDelta({136, 136});
    auto* img = tile->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetType(Image::Type::Sliced);
    auto* label = Object::Create("Text", tile);
    label->transform().SetAnchors({0, 0}, {1, 1});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(60);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText(std::to_string(i % 20 + 1));
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  testing_world::World world;
  BuildBoard();
  DrawList list;
  for (auto _ : state) {
    BuildDrawList(list);
    // Counts as a use of the result, so the compiler cannot drop the work being timed.
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_BuildDrawList);

void BM_OffscreenFrame(benchmark::State& state) {
  testing_world::World world;
  OffscreenRenderer renderer(540, 960);
  // Built before the loop, so that setting up the scene is not timed.
  BuildBoard();
  for (auto _ : state) renderer.RenderFrame();
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
