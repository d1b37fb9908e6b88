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
// - the main thread's share of a save request of a full board.
//
// The game runs on the packed data folder of the build (or $SKORVAT_DATA).
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
