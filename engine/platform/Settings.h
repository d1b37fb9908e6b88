#pragma once
// Settings for ids, addresses and keys: data/settings.json, overlaid by a
// --settings file. Keys that decide how stored files and bundles read (the
// bundle mask key, the key-value store key, and any key the defaults list in
// their "lockedKeys" array) are taken from the defaults only: an overlay that
// tries to change one gets a warning and is ignored for that key. Values are
// never written to the log. Safe from any thread.
#include <string>
#include <vector>

namespace engine::Settings {
// Loads the defaults, then the overlay (empty path = none). Bad files log and
// leave what was loaded before. Without a Load, the first read loads
// <data folder>/settings.json.
void Load(const std::string& defaultsPath, const std::string& overlayPath = "");
// Numbers and booleans read as their JSON text.
std::string GetString(const std::string& key, const std::string& defaultValue = "");
// Integers, and strings holding a decimal integer.
int GetInt(const std::string& key, int defaultValue = 0);
// Booleans, numbers (nonzero = true), and the strings "true"/"false"/"1"/"0".
bool GetBool(const std::string& key, bool defaultValue = false);
// An array of strings (other elements as their JSON text); empty otherwise.
std::vector<std::string> GetStringList(const std::string& key);
bool Has(const std::string& key);
// Tests and tools.
void Set(const std::string& key, const std::string& value);
void Reset();
}  // namespace engine::Settings
