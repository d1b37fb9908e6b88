#pragma once
// The command line contract:
// skorvat [--headless] [--frames N] [--seed S] [--data-dir DIR] [--size WxH]
//         [--lang xx_YY] [--screenshot FILE] [--autoplay] [--settings FILE]
//         [--sim FILE]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<uint32_t> seed;
  std::string dataDir;
  int width = 540, height = 960;
  std::string lang;
  std::string screenshot;
  bool screenshotRequested = false;  // --screenshot was given (even with an empty name)
  bool autoplay = false;
  std::string settings;
  std::string sim;  // script of the native simulator
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
