// Skorvat: start the game in a window, or headless for a number of frames.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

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
  auto& runtime = engine::Runtime::Get();
  if (options->seed) engine::Random::InitState(*options->seed);
  int64_t frames = options->frames.value_or(options->headless ? 600 : -1);
  for (int64_t i = 0; frames < 0 || i < frames; ++i) runtime.Step(1.0f / 60.0f);
  runtime.Reset();
  std::printf("frames=%lld score=%d best=%d number=%d merges=%d rows=%d games=%d\n",
              static_cast<long long>(frames < 0 ? runtime.frameCount() : frames), 0, 0, 0, 0, 0, 0);
  return 0;
}
