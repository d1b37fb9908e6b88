#pragma once
// Settings for ids, addresses and keys: data/settings.json, overlaid by a
// --settings file. Keys that decide how stored files and bundles read (the
// bundle mask key, the key-value store key) are taken from the defaults only.
#include <string>
#include <vector>

namespace engine::Settings {
// Loads the defaults, then the overlay (empty path = none). Bad files log and
// leave what was loaded before.
void Load(const std::string& defaultsPath, const std::string& overlayPath = "");
std::string GetString(const std::string& key, const std::string& defaultValue = "");
int GetInt(const std::string& key, int defaultValue = 0);
bool GetBool(const std::string& key, bool defaultValue = false);
std::vector<std::string> GetStringList(const std::string& key);
bool Has(const std::string& key);
// Tests and tools.
void Set(const std::string& key, const std::string& value);
void Reset();
}  // namespace engine::Settings
