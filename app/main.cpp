// Skorvat: start the game in a window, or headless for a number of frames.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "bridge/ZQSDK.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/platform/XErrors.h"
#include "engine/ui/RunLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "framework/core/PeriodicWriter.h"
#include "framework/utils/UserFileData.h"
#include "game/AutoPlayer.h"
#include "game/GameState/GameStateControl.h"
#include "game/MainRun.h"
#include "game/PlayStats.h"
#include "game/StartScene.h"
#include "native_sim/NativeSim.h"
#include "services/CallJournal.h"

namespace {
// The key-value store lives in the folder the native side names.
std::string InternalPathFromNative() {
  try {
    return ZQSDK::GetInternalPath();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("the native side names no internal files folder (") + e.what() +
                       "); using the default one");
    return engine::Folders::InternalFilesPath();
  }
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "skorvat: %s\n%s\n", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", app::Usage().c_str());
    return 0;
  }

  // Routine reports (debug lines) are printed only when asked for.
  if (const char* level = std::getenv("SKORVAT_LOG"); level && std::string(level) == "debug")
    engine::Log::SetDebugEcho(true);
  if (options->screenshotRequested && options->screenshot.empty()) {
    std::fprintf(stderr, "skorvat: --screenshot needs a file name; nothing was written\n");
    return 1;
  }

  engine::Platform::Init({.dataDir = "",
                          .writableRoot = options->dataDir,
                          .lang = options->lang,
                          .settingsOverlay = options->settings});
  native_sim::RegisterAll();
  if (!options->sim.empty()) native_sim::LoadScriptFile(options->sim);
  GameFrameWork::UserFileData::SetInternalPathProvider(InternalPathFromNative);
  // Long play must not grow memory: the journal of placeholder calls keeps the newest only.
  CallJournal::SetCapacity(1024);
  engine::Screen::SetSize(options->width, options->height);
  MainRun::SetSeedOverride(options->seed);
  engine::EventSystem::Get();
  engine::Audio::Init(options->headless ? engine::Audio::Backend::Null : engine::Audio::Backend::Auto);
  if (!StartScene::Load()) {
    std::fprintf(stderr, "skorvat: the start scene could not be loaded from %s\n", engine::Folders::DataPath().c_str());
    return 1;
  }
  if (options->autoplay) AutoPlayer::Create(MainRun::StartSeed());

  engine::RunOptions run;
  run.width = options->width;
  run.height = options->height;
  run.frames = options->frames.value_or(-1);
  run.screenshot = options->screenshot;
  run.quitRequested = [] { return engine::Application::quitRequested(); };
  // Before SDL opens the display, so that SDL's handler hands errors on to ours.
  if (!options->headless) engine::XErrors::Install();
  if (!options->headless)
    engine::Application::SetInstallFaultHandler([](const std::string& message) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Skorvat", message.c_str(), nullptr);
    });
  engine::RunResult result = options->headless ? engine::RunHeadless(run) : engine::RunWindowLoop(run);

  // Read before the reset below drops the game's state.
  const std::string summary = PlayStats::SummaryLine(result.frames);
  const bool reachedTheBoard = GameStateControl::itemController != nullptr;
  const bool brokenInstall = engine::Application::installFaultReported();
  // Orderly exit: the stores write what is pending and join their writers.
  ZQGameFramework::Core::PeriodicWriterBase::ShutdownAll();
  auto& runtime = engine::Runtime::Get();
  runtime.Reset();
  engine::Audio::Shutdown();
  engine::Platform::Shutdown();
  if (!result.ok) {
    std::fprintf(stderr, "skorvat: could not open a %s; try --headless\n", options->headless ? "surface" : "window");
    return 1;
  }
  std::printf("%s\n", summary.c_str());
  // A broken install that kept the start from reaching the board.
  if (options->frames && !reachedTheBoard && brokenInstall) return 3;
  if (options->screenshotRequested && !result.screenshotWritten) {
    std::fprintf(stderr, "skorvat: the screenshot could not be written to %s\n", options->screenshot.c_str());
    return 1;
  }
  return 0;
}
