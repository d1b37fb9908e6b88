/*
 * Merges a defaults file and an optional overlay, both JSON objects, into one map and reads typed
 * values from it. Public functions take the mutex, then work through Find, which loads the
 * defaults on first use, and LoadLocked, which does the merging. A getter converts the stored JSON
 * on each call; when it cannot, the key is warned about once. The mutex is not recursive, so
 * nothing that runs under it may call back into the public functions.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/ReadWholeFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/StaticState.h"

namespace engine::Settings {
namespace {
using json = nlohmann::json;

// Locked whatever the defaults say. "lockedKeys" is in the list itself, so an overlay cannot
// replace the list that restrains it.
const char* const kAlwaysLocked[] = {"bundleMaskKey", "userFileKey", "lockedKeys"};

struct State {
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, json> values;
  std::set<std::string> warned;  // keys whose value did not read as asked (warned once per load)
};

// StaticState keeps one object per State type, so this file-local type gives the module its own.
// The first call also registers Reset.
State& S() { return platform_detail::StaticState<State>("engine.Settings", Reset); }

bool ReadObject(const std::string& path, const char* role, json& out) {
  FileRead r = ReadWholeFile(path, FileLimits::kSettings);
  if (r.status == FileRead::Status::Missing) {
    Log::Error(std::string("settings: ") + role + " file " + path + " is missing");
    return false;
  }
  if (!r.ok()) {
    Log::Error(std::string("settings: cannot read ") + role + " file " + path + " (" + r.error + ")");
    return false;
  }
  // With exceptions off, bad JSON comes back as a discarded value instead of a throw. Valid JSON
  // such as [1, 2] still fails the object test below.
  out = json::parse(r.bytes, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    Log::Error(std::string("settings: ") + role + " file " + path + " is not a JSON object; ignored");
    return false;
  }
  return true;
}

// Caller holds the lock.
void LoadLocked(State& s, const std::string& defaultsPath, const std::string& overlayPath) {
  // Set before reading, so a missing or broken file is not tried again on every read.
  s.loaded = true;
  json defaults;
  if (ReadObject(defaultsPath, "defaults", defaults)) {
    // Cleared only once the new defaults have parsed. Keys they lack disappear, including any
    // added by Set.
    s.values.clear();
    s.warned.clear();
    for (auto& [k, v] : defaults.items()) s.values[k] = v;
  }
  if (overlayPath.empty()) return;
  json overlay;
  if (!ReadObject(overlayPath, "overlay", overlay)) return;

  // Built before the overlay is merged, so the list comes from the values already held.
  std::set<std::string> locked(std::begin(kAlwaysLocked), std::end(kAlwaysLocked));
  if (auto it = s.values.find("lockedKeys"); it != s.values.end()) {
    if (it->second.is_array()) {
      for (auto& k : it->second)
        if (k.is_string()) locked.insert(k.get<std::string>());
    } else {
      Log::Warning("settings: \"lockedKeys\" is not an array; only the built-in locked keys apply");
    }
  }
  for (auto& [k, v] : overlay.items()) {
    if (locked.count(k)) {
      // An overlay that repeats the held value is skipped silently; a different value, or a locked
      // key the defaults lack, is warned about. The log names the key, never the value.
      auto it = s.values.find(k);
      if (it == s.values.end() || it->second != v)
        Log::Warning("settings: " + overlayPath + " may not change the locked key \"" + k +
                     "\"; the built-in value stays");
      continue;
    }
    s.values[k] = v;
    // The new value gets its own chance to warn.
    s.warned.erase(k);
  }
}

// Caller holds the lock.
const json* Find(State& s, const std::string& key) {
  if (!s.loaded) LoadLocked(s, Folders::DataPath() + "/settings.json", "");
  // The pointer leads into the map, so callers must finish with it before they release the lock.
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : &it->second;
}

void WarnUnreadable(State& s, const std::string& key, const char* asked) {
  if (s.warned.insert(key).second)
    Log::Warning("settings: \"" + key + "\" does not read as " + asked + "; using the default");
}

std::string Lower(std::string t) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  return t;
}
}  // namespace

void Load(const std::string& defaultsPath, const std::string& overlayPath) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s, defaultsPath, overlayPath);
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  const json* v = Find(s, key);
  if (!v) return defaultValue;
  if (v->is_string()) return v->get<std::string>();
  // 5 gives "5" and true gives "true". Null, arrays and objects fall through to the warning.
  if (v->is_number() || v->is_boolean()) return v->dump();
  WarnUnreadable(s, key, "text");
  return defaultValue;
}

int GetInt(const std::string& key, int defaultValue) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  const json* v = Find(s, key);
  if (!v) return defaultValue;
  int64_t n = 0;
  bool ok = false;
  if (v->is_number_integer()) {
    n = v->get<int64_t>();
    ok = true;
  } else if (v->is_boolean()) {
    n = v->get<bool>() ? 1 : 0;
    ok = true;
  } else if (v->is_string()) {
    const auto& t = v->get_ref<const std::string&>();
    // The whole string must be consumed: "-5" reads as -5, while "12px", " 12" and "+12" give the
    // default.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    ok = ec == std::errc() && end == t.data() + t.size() && !t.empty();
  }
  // Parsing in 64 bits lets the text "3000000000" be read and then refused here, instead of
  // wrapping.
  if (ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  WarnUnreadable(s, key, "an integer");
  return defaultValue;
}

bool GetBool(const std::string& key, bool defaultValue) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  const json* v = Find(s, key);
  if (!v) return defaultValue;
  if (v->is_boolean()) return v->get<bool>();
  // 0.5 and 2 are both true as numbers; as text, only the four spellings below count, in any
  // letter case.
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) {
    std::string t = Lower(v->get<std::string>());
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
  }
  WarnUnreadable(s, key, "yes or no");
  return defaultValue;
}

std::vector<std::string> GetStringList(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  const json* v = Find(s, key);
  if (!v) return out;
  if (!v->is_array()) {
    WarnUnreadable(s, key, "a list");
    return out;
  }
  for (auto& e : *v) out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
  return out;
}

bool Has(const std::string& key) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // A key holding JSON null counts as present, though the getters cannot convert it.
  return Find(s, key) != nullptr;
}

void Set(const std::string& key, const std::string& value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  Find(s, key);  // load the defaults first, so a later first read does not replace this
  // Stored as a JSON string, so GetInt and GetBool parse it as text: "12" reads as 12.
  s.values[key] = value;
  s.warned.erase(key);
}

void Reset() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // Makes the next read load the defaults again, unless Load runs first.
  s.loaded = false;
  s.values.clear();
  s.warned.clear();
}

}  // namespace engine::Settings
