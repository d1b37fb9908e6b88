#pragma once
// The packed read-only data folder the build makes (named by SKORVAT_DATA for
// test programs) and small file readers the suites share.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_world {

// The packed data folder; empty when SKORVAT_DATA is not set.
std::filesystem::path PackedDataDir();
// Points the engine's data folder and settings at the packed data (the
// bundle mask key comes from its settings.json); false when there is none.
bool UsePackedData();

// Whole files; empty when the file cannot be read.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);

}  // namespace testing_world
