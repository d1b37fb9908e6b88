#include "framework/utils/LocalStorage.h"

#include <algorithm>

#include "engine/platform/Prefs.h"
#include "framework/utils/Extensions.h"

namespace LocalStorage {

int GetIntForKey(const std::string& key, int defValue) { return engine::Prefs::GetInt(key, defValue); }
float GetFloatForKey(const std::string& key, float defValue) { return engine::Prefs::GetFloat(key, defValue); }
std::string GetStringForKey(const std::string& key, const std::string& defValue) {
  return engine::Prefs::GetString(key, defValue);
}
bool GetBoolForKey(const std::string& key, bool defValue) { return engine::Prefs::GetInt(key, defValue ? 1 : 0) == 1; }
int64_t GetLongForKey(const std::string& key, int64_t defValue) {
  int64_t result = 0;
  Extensions::LongTryParse(engine::Prefs::GetString(key, std::to_string(defValue)), result);
  return result;
}

void SetIntForKey(const std::string& key, int value) { engine::Prefs::SetInt(key, value); }
void SetFloatForKey(const std::string& key, float value) { engine::Prefs::SetFloat(key, value); }
void SetBoolForKey(const std::string& key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }
void SetStringForKey(const std::string& key, const std::string& value) {
  bool blank = std::all_of(key.begin(), key.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
  if (blank) return;
  engine::Prefs::SetString(key, value);
}
void SetLongForKey(const std::string& key, int64_t value) { engine::Prefs::SetString(key, std::to_string(value)); }

void DeleteAllData() { engine::Prefs::DeleteAll(); }

}  // namespace LocalStorage
