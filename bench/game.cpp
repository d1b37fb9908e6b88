// Costs of the running game in CPU time, each against the 16.67 ms budget of
// a 60 fps frame ("ns_per_frame", and "budget_%", the share of one frame's
// budget; one save request counts as a frame):
// - the board's step with a full board at rest, and while a linked group falls;
// - a whole frame of an autoplayed game (tweens, effects, background) rendered
//   offscreen at 540x960, with the pixels made (pixels:1) or only the draw
//   list built, as long headless runs do (pixels:0);
// - the start-up's CPU time from the start scene to the first frame of a
//   board, timed waits excluded: frames of 0.5 s let every timed wait end
//   within a frame or two, so what is counted is the work (pixels as above);
// - the main thread's share of a save request of a full board;
// - GameFrame/<W>x<H>/rest|play: the real frame with its pixels against a
//   bare SDL frame of the same board, as "floor_ratio" (see GameFrame below).
//
// The game runs on the packed data folder of the build (or $SKORVAT_DATA).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Renderer.h"
#include "game/AutoPlayer.h"
#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "game/ItemModel.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/StartScene.h"
#include "game/UserData.h"
#include "tests/support/World.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLongFrame = 0.5f;
constexpr int kCols = UserData::MaxCol;

// CPU time of the measured parts, this thread's or the process's, reported
// per frame: "ns_per_frame" and "budget_%", the share of a frame's budget.
class CpuMeter {
 public:
  explicit CpuMeter(bool process = false) : clock_(process ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID) {}
  void Start() { start_ = Now(); }
  void Stop() { total_ += Now() - start_; }
  void Report(benchmark::State& state, double frames) const {
    if (frames <= 0) return;
    state.counters["ns_per_frame"] = total_ / frames * 1e9;
    state.counters["budget_%"] = total_ / frames / kFrameBudgetSeconds * 100;
  }

 private:
  double Now() const {
    timespec ts{};
    clock_gettime(clock_, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }
  clockid_t clock_;
  double start_ = 0, total_ = 0;
};

// A loop of one frame per iteration, measured whole.
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
  CpuMeter meter;
  meter.Start();
  for (auto _ : state) frame();
  meter.Stop();
  meter.Report(state, static_cast<double>(state.iterations()));
}

// The game from its start scene, on a fresh world.
class GameRun {
 public:
  explicit GameRun(bool tutorialDone) {
    engine::Application::SetLocaleOverride("en_US");
    std::ifstream settings(engine::Folders::DataPath() + "/settings.json");
    if (settings) engine::Settings::Set("bundleMaskKey", nlohmann::json::parse(settings).value("bundleMaskKey", ""));
    if (tutorialDone) RuntimeParam::GetInstance().SetTutorialOff(true);
    ok_ = StartScene::Load() != nullptr;
  }
  bool ok() const { return ok_; }
  // Steps frames of dt until the board is at rest (at most maxFrames); the
  // frames stepped, or -1.
  int StepUntilBoard(float dt, int maxFrames, bool withBlocks) {
    for (int f = 1; f <= maxFrames; ++f) {
      world_.Step(1, dt);
      ItemController* board = GameStateControl::itemController.get();
      if (board && board->IsItemAllIdle() && (!withBlocks || !board->items().empty())) return f;
    }
    return -1;
  }
  static ItemController& Board() { return *GameStateControl::itemController; }
  testing_world::World& world() { return world_; }

 private:
  testing_world::World world_;
  bool ok_ = false;
};

// Numbers of a full board where no two neighbours are equal.
int Pattern(int cell) { return 1 + (cell % kCols + 2 * (cell / kCols)) % 7; }

void LayBoard(ItemController& board, int rows) {
  board.DeleteAllItems();
  RuntimeParam::GetInstance().SetNowNumber(15);
  ItemController::CellNumbers cells;
  for (int c = 0; c < rows * kCols; ++c) cells.emplace_back(c, Pattern(c));
  board.CreateItemByPosAndNum(cells);
  board.RefreshAllNeighbors();
}

bool StartForBoard(GameRun& run, benchmark::State& state) {
  if (!run.ok() || run.StepUntilBoard(kFrame, 3600, false) < 0) {
    state.SkipWithError("the game did not start (is the packed data folder there?)");
    return false;
  }
  return true;
}

void BM_BoardStepFullAtRest(benchmark::State& state) {
  GameRun run(true);
  if (!StartForBoard(run, state)) return;
  ItemController& board = GameRun::Board();
  LayBoard(board, UserData::MaxRow);
  for (int c = 0; c + 1 < kCols; c += 2) board.ConnectItem(c, c + 1);
  board.RefreshAllNeighbors();
  MeasureFrames(state, [&board] { board.Update(); });
}
BENCHMARK(BM_BoardStepFullAtRest);

void BM_BoardStepGroupFalling(benchmark::State& state) {
  GameRun run(true);
  if (!StartForBoard(run, state)) return;
  ItemController& board = GameRun::Board();
  LayBoard(board, 3);
  // A linked upright pair at the top of column 2, dropped onto row 3 again and
  // again.
  const int low = 6 * kCols + 2, high = 7 * kCols + 2;
  Item* a = board.CreateItem(low, 11);
  Item* b = board.CreateItem(high, 12);
  board.ConnectItem(low, high);
  board.RefreshAllNeighbors();
  int64_t falls = 0;
  CpuMeter meter;
  meter.Start();
  for (auto _ : state) {
    if (board.IsItemAllIdle()) {
      meter.Stop();
      state.PauseTiming();
      a->SetPosition(low);
      b->SetPosition(high);
      board.AllFalldown();
      ++falls;
      state.ResumeTiming();
      meter.Start();
    }
    board.Update();
  }
  meter.Stop();
  state.counters["falls"] = static_cast<double>(falls);
  meter.Report(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BoardStepGroupFalling);

void BM_GameFrame540x960(benchmark::State& state) {
  const bool pixels = state.range(0) != 0;
  GameRun run(true);
  engine::OffscreenRenderer renderer(540, 960);
  renderer.SetRasteriseEveryFrame(pixels);
  renderer.Attach();
  AutoPlayer::Create(1);
  if (!StartForBoard(run, state)) return;
  MeasureFrames(state, [&run] { run.world().Step(1, kFrame); });
}
BENCHMARK(BM_GameFrame540x960)->ArgName("pixels")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstBoard(benchmark::State& state) {
  const bool pixels = state.range(0) != 0;
  double frames = 0;
  CpuMeter meter(true);
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<GameRun>(true);
    engine::OffscreenRenderer renderer(540, 960);
    renderer.SetRasteriseEveryFrame(pixels);
    renderer.Attach();
    state.ResumeTiming();
    meter.Start();
    // The first board is dealt by the first new game, as the home screen's play
    // button starts it.
    int f = run->StepUntilBoard(kLongFrame, 600, false);
    if (f > 0) {
      GameStateControl::GetInstance()->GameStateReplay();
      const int more = run->StepUntilBoard(kLongFrame, 600, true);
      f = more > 0 ? f + more : -1;
    }
    meter.Stop();
    state.PauseTiming();
    if (f < 0) {
      state.SkipWithError("no board within 600 frames");
      break;
    }
    frames += f;
    renderer.Detach();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = state.iterations() ? frames / static_cast<double>(state.iterations()) : 0;
  meter.Report(state, frames);
}
BENCHMARK(BM_StartupToFirstBoard)
    ->ArgName("pixels")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_SaveRequestMainThread(benchmark::State& state) {
  GameRun run(true);
  if (!StartForBoard(run, state)) return;
  ItemController& board = GameRun::Board();
  LayBoard(board, UserData::MaxRow);
  for (int c = 0; c + kCols < 4 * kCols; c += 3) board.ConnectItem(c, c + kCols);
  board.RefreshAllNeighbors();
  ItemModel& model = ItemModel::GetInstance();
  MeasureFrames(state, [&model] { model.SaveItemData(); });
}
BENCHMARK(BM_SaveRequestMainThread);

// The floor a game frame is held against: a bare SDL software-rendered frame
// that draws what a full board draws and nothing else (a clear, 48 cell
// backgrounds, 48 slightly turned tiles with a number each, a bar of 10
// sprites) on an RGBA32 target, its sizes scaled by width / 540.
class BareSdlFrame {
 public:
  BareSdlFrame(int width, int height) : k_(width / 540) {
    TTF_Init();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 68 * k_, 68 * k_, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(tile, nullptr, SDL_MapRGBA(tile->format, 200, 132, 60, 255));
    tile_ = SDL_CreateTextureFromSurface(renderer_, tile);
    SDL_FreeSurface(tile);
    SDL_SetTextureBlendMode(tile_, SDL_BLENDMODE_BLEND);
    font_ = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 28 * k_);
    for (int i = 1; i <= 20 && font_; ++i) {
      SDL_Surface* n = TTF_RenderUTF8_Blended(font_, std::to_string(i).c_str(), SDL_Color{255, 255, 255, 255});
      numbers_[i] = SDL_CreateTextureFromSurface(renderer_, n);
      SDL_FreeSurface(n);
    }
  }
  ~BareSdlFrame() {
    for (SDL_Texture* t : numbers_)
      if (t) SDL_DestroyTexture(t);
    if (font_) TTF_CloseFont(font_);
    SDL_DestroyTexture(tile_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  bool ok() const { return renderer_ && tile_ && font_; }
  void Draw() {
    SDL_SetRenderDrawColor(renderer_, 40, 30, 20, 255);
    SDL_RenderClear(renderer_);
    for (int c = 0; c < 48; ++c) {
      SDL_Rect cell{(30 + (c % 6) * 80) * k_, (150 + (c / 6) * 80) * k_, 72 * k_, 72 * k_};
      SDL_SetTextureAlphaMod(tile_, 80);
      SDL_RenderCopy(renderer_, tile_, nullptr, &cell);
      SDL_SetTextureAlphaMod(tile_, 255);
      SDL_Rect tile{cell.x + 2 * k_, cell.y + 2 * k_, 68 * k_, 68 * k_};
      SDL_RenderCopyEx(renderer_, tile_, nullptr, &tile, (frame_ % 7) * 0.1, nullptr, SDL_FLIP_NONE);
      SDL_Texture* n = numbers_[c % 20 + 1];
      int w = 0, h = 0;
      SDL_QueryTexture(n, nullptr, nullptr, &w, &h);
      SDL_Rect at{tile.x + 34 * k_ - w / 2, tile.y + 34 * k_ - h / 2, w, h};
      SDL_RenderCopy(renderer_, n, nullptr, &at);
    }
    for (int u = 0; u < 10; ++u) {
      SDL_Rect d{(10 + u * 52) * k_, 20 * k_, 48 * k_, 48 * k_};
      SDL_RenderCopy(renderer_, tile_, nullptr, &d);
    }
    SDL_RenderPresent(renderer_);
    ++frame_;
  }

 private:
  int k_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* tile_ = nullptr;
  TTF_Font* font_ = nullptr;
  SDL_Texture* numbers_[21] = {};
  int64_t frame_ = 0;
};

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The real game frame with its pixels at a window size (the start scene, the
// background, a full board at rest, or an autoplayed game with its pops and
// particles), each frame followed by one bare SDL frame in the same process.
// The time reported is the game frame's CPU time; "floor_ratio" is the game's
// CPU time over the bare frames'.
void GameFrame(benchmark::State& state, int width, int height, bool play) {
  GameRun run(true);
  engine::OffscreenRenderer renderer(width, height);
  renderer.SetRasteriseEveryFrame(true);
  renderer.Attach();
  if (play) AutoPlayer::Create(1);
  if (!StartForBoard(run, state)) return;
  if (!play) LayBoard(GameRun::Board(), UserData::MaxRow);
  BareSdlFrame floor(width, height);
  if (!floor.ok()) {
    state.SkipWithError("the bare SDL frame could not be set up");
    return;
  }
  double game = 0, bare = 0;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    run.world().Step(1, kFrame);
    double t1 = ThreadSeconds();
    floor.Draw();
    double t2 = ThreadSeconds();
    game += t1 - t0;
    bare += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  const double frames = static_cast<double>(state.iterations());
  if (frames <= 0 || bare <= 0) return;
  state.counters["floor_ratio"] = game / bare;
  state.counters["floor_ns"] = bare / frames * 1e9;
  state.counters["budget_%"] = game / frames / kFrameBudgetSeconds * 100;
}

[[maybe_unused]] const bool kGameFrames = [] {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1440, 2560}})
    for (bool play : {false, true}) {
      std::string name = "GameFrame/" + std::to_string(w) + "x" + std::to_string(h) + (play ? "/play" : "/rest");
      benchmark::RegisterBenchmark(name.c_str(), GameFrame, w, h, play)
          ->UseManualTime()
          ->MinTime(2)
          ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
