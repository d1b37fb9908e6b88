#pragma once
// Shared by the fuzz targets: a private writable folder per process (the
// stores read their files from it) and a quiet log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_support {

// Once per process: a fresh temporary folder as the writable root, the
// packed data folder (SKORVAT_DATA) when there is one, the log not echoed.
void Init();
// Init, and the native simulator registered, for targets that run game code
// (which reports to the native side as it goes). Once per process: a target
// that resets the statics registers the simulator again itself.
void InitGame();
// The persistent data folder and the internal files folder of that root.
std::string PersistentDir();
std::string InternalDir();
// Replaces the file with the bytes.
void WriteFile(const std::string& path, std::string_view bytes);
// Removes everything inside the folder (files a run left behind, such as a
// damaged file kept aside, would otherwise pile up from run to run).
void EmptyFolder(const std::string& dir);
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support
