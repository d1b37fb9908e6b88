#pragma once
// Reads a whole file from outside the program with a limit suited to it, so
// that a file that never ends (/dev/zero) or one grown beyond reason is a
// clear failure instead of a process that runs out of memory.
#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
  enum class Status { Ok, Missing, TooLarge, Failed };
  Status status = Status::Failed;
  std::string bytes;  // the contents when Ok
  std::string error;  // what went wrong, naming the file, otherwise
  bool ok() const { return status == Status::Ok; }
};

// At most maxBytes are accepted; a longer file reads as TooLarge (and at most
// maxBytes + 1 bytes are ever taken in).
FileRead ReadWholeFile(const std::string& path, size_t maxBytes);

// Limits of the files the game reads, by kind.
namespace FileLimits {
inline constexpr size_t kSettings = 256 * 1024;
inline constexpr size_t kSavedGame = 64 * 1024;
inline constexpr size_t kDailyCalendar = 4 * 1024 * 1024;  // a line per day played: ~60 bytes
inline constexpr size_t kPrefs = 1024 * 1024;
inline constexpr size_t kKeyValueStore = 4 * 1024 * 1024;
inline constexpr size_t kTexts = 4 * 1024 * 1024;
inline constexpr size_t kScene = 1024 * 1024;
inline constexpr size_t kSceneArt = 16 * 1024 * 1024;
inline constexpr size_t kBundle = 128 * 1024 * 1024;
inline constexpr size_t kManifest = 4 * 1024 * 1024;
inline constexpr size_t kFont = 64 * 1024 * 1024;
inline constexpr size_t kAudio = 64 * 1024 * 1024;
}  // namespace FileLimits

}  // namespace engine
