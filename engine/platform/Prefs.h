#pragma once
// Preference store: one file in the persistent folder. Setters write memory at
// once; the file is written durably (temporary file and rename) coalesced
// within 1 s, on application pause and at quit.
#include <string>

namespace engine::Prefs {
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes pending changes now.
void Save();
}  // namespace engine::Prefs
