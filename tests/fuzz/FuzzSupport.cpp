#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

namespace fuzz_support {

namespace fs = std::filesystem;

void Init() {
  static const bool done = [] {
    engine::Log::SetEcho(false);
    const fs::path root = fs::temp_directory_path() / ("skorvat-fuzz-" + std::to_string(getpid()));
    fs::create_directories(root);
    engine::Folders::SetWritableRoot(root.string());
    fs::create_directories(engine::Folders::PersistentDataPath());
    fs::create_directories(engine::Folders::InternalFilesPath());
    if (const char* data = std::getenv("SKORVAT_DATA")) engine::Folders::SetDataPath(data);
    // The folder goes with the process.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("skorvat-fuzz-" + std::to_string(getpid())), ec);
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

}  // namespace fuzz_support
