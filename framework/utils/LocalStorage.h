#pragma once
// Typed wrapper over the engine's preference store; each operation is one
// store call.
#include <cstdint>
#include <string>

namespace LocalStorage {

int GetIntForKey(const std::string& key, int defValue);
float GetFloatForKey(const std::string& key, float defValue);
std::string GetStringForKey(const std::string& key, const std::string& defValue);
// Stored as the integer 1 (true) or 0 (false); true when the stored integer is 1.
bool GetBoolForKey(const std::string& key, bool defValue);
// Stored as decimal text; an absent key gives defValue, text that does not parse gives 0.
int64_t GetLongForKey(const std::string& key, int64_t defValue);

void SetIntForKey(const std::string& key, int value);
void SetFloatForKey(const std::string& key, float value);
void SetBoolForKey(const std::string& key, bool value);
// Nothing happens when the key is empty or only white space.
void SetStringForKey(const std::string& key, const std::string& value);
void SetLongForKey(const std::string& key, int64_t value);

// Removes every key of the preference store.
void DeleteAllData();

}  // namespace LocalStorage
