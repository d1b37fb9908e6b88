/*
 * Finds the packed data folder through the environment and points the engine's settings and data
 * path at it; the two readers pull whole files into memory byte for byte.
 */
#include "tests/support/PackedData.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"

namespace testing_world {

std::filesystem::path PackedDataDir() {
  const char* d = std::getenv("SKORVAT_DATA");
  // A variable set to nothing gives an empty path too, so it counts as unset.
  return d ? std::filesystem::path(d) : std::filesystem::path();
}

bool UsePackedData() {
  const auto dir = PackedDataDir();
  // Returns before touching the engine, so false leaves its settings and data path as they were.
  if (dir.empty()) return false;
  engine::Settings::Load((dir / "settings.json").string());
  engine::Folders::SetDataPath(dir.string());
  return true;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_world
