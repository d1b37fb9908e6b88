#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

namespace fuzz_support {

namespace fs = std::filesystem;

namespace {
// Memory-backed when the machine has it: the stores flush and sync every
// file they replace, which on a disk costs more than the parsing itself.
fs::path Root() {
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  const fs::path base = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
  return base / ("skorvat-fuzz-" + std::to_string(getpid()));
}
}  // namespace

void Init() {
  static const bool done = [] {
    engine::Log::SetEcho(false);
    const fs::path root = Root();
    fs::create_directories(root);
    engine::Folders::SetWritableRoot(root.string());
    fs::create_directories(engine::Folders::PersistentDataPath());
    fs::create_directories(engine::Folders::InternalFilesPath());
    if (const char* data = std::getenv("SKORVAT_DATA")) engine::Folders::SetDataPath(data);
    // The folder goes with the process.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Root(), ec);
    });
    return true;
  }();
  (void)done;
}

std::string PersistentDir() { return engine::Folders::PersistentDataPath(); }
std::string InternalDir() { return engine::Folders::InternalFilesPath(); }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void EmptyFolder(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace fuzz_support
