#include "engine/platform/Prefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/ReadWholeFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/StaticState.h"

namespace engine::Prefs {
namespace {
using json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

constexpr double kCoalesceSeconds = 1.0;
constexpr const char* kFileName = "prefs.json";
// The previous good file, kept by every replace.
constexpr const char* kPreviousSuffix = ".1";

struct State {
  std::mutex mutex;      // guards everything below
  std::mutex saveMutex;  // one writer of the file at a time
  bool loaded = false;
  std::string path;  // the file the memory was read from
  std::map<std::string, Value> values;
  bool dirty = false;
  uint64_t generation = 0;  // bumped by every change
  bool dirtySeen = false;   // the frame hook has noticed the pending change
  double dirtySince = 0;    // the earliest real time the oldest pending change can have been made
  bool failureLogged = false;
  bool hookInstalled = false;
  bool fileGood = false;  // the file on disk read cleanly or was written by us: worth keeping as the previous copy
  LoadOutcome outcome = LoadOutcome::NoFile;
};

State& S() { return platform_detail::StaticState<State>("engine.Prefs", ForgetMemory); }

std::string CurrentPath() { return Folders::PersistentDataPath() + "/" + kFileName; }

// ---------------------------------------------------------------- file format
// {"int": {...}, "float": {...}, "string": {...}}; floats that JSON cannot hold
// (NaN, infinities) are written as the strings "NaN", "Infinity", "-Infinity".

json FloatToJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);
}

bool FloatFromJson(const json& j, float& out) {
  if (j.is_number()) {
    out = static_cast<float>(j.get<double>());
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "NaN")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "Infinity")
    out = std::numeric_limits<float>::infinity();
  else if (s == "-Infinity")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

std::string Serialize(const std::map<std::string, Value>& values) {
  json ints = json::object(), floats = json::object(), strings = json::object();
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value))
      ints[key] = *i;
    else if (auto* f = std::get_if<float>(&value))
      floats[key] = FloatToJson(*f);
    else
      strings[key] = std::get<std::string>(value);
  }
  json root = {{"int", ints}, {"float", floats}, {"string", strings}};
  return root.dump(1) + "\n";
}

// Reads what it can; false when anything in the file could not be taken in
// (problem says what).
bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& problem) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    problem = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    problem = "not a JSON object";
    return false;
  }
  bool clean = true;
  auto bad = [&](const std::string& what) {
    if (clean) problem = what;
    clean = false;
  };
  for (const auto& [group, entries] : root.items()) {
    if (group != "int" && group != "float" && group != "string") {
      bad("unknown section \"" + group + "\"");
      continue;
    }
    if (!entries.is_object()) {
      bad("section \"" + group + "\" is not an object");
      continue;
    }
    for (const auto& [key, v] : entries.items()) {
      if (group == "int") {
        if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int>::max())
          out[key] = static_cast<int>(v.get<int64_t>());
        else
          bad("\"" + key + "\" is not an integer");
      } else if (group == "float") {
        float f = 0;
        if (FloatFromJson(v, f))
          out[key] = f;
        else
          bad("\"" + key + "\" is not a number");
      } else {
        if (v.is_string())
          out[key] = v.get<std::string>();
        else
          bad("\"" + key + "\" is not a string");
      }
    }
  }
  return clean;
}

// ---------------------------------------------------------------- memory

void MarkDirty(State& s) {
  s.dirty = true;
  ++s.generation;
}

// Caller holds s.mutex. Loads the file on first use, and again when the
// persistent folder has moved (pending changes go to the old file first).
void EnsureLoaded(State& s, std::unique_lock<std::mutex>& lock) {
  std::string path = CurrentPath();
  if (s.loaded && s.path == path) return;
  if (s.loaded && s.dirty) {
    lock.unlock();
    Save();
    lock.lock();
    if (s.loaded && s.path == path) return;
  }
  s.values.clear();
  s.dirty = false;
  s.dirtySeen = false;
  s.failureLogged = false;
  s.path = path;
  s.loaded = true;
  s.fileGood = false;
  s.outcome = LoadOutcome::Read;

  // The previous good copy, whole or not at all.
  auto readPrevious = [&](std::map<std::string, Value>& out) {
    FileRead previous = ReadWholeFile(path + kPreviousSuffix, FileLimits::kPrefs);
    std::string ignored;
    return previous.ok() && Parse(previous.bytes, out, ignored);
  };

  std::string problem;
  FileRead read = ReadWholeFile(path, FileLimits::kPrefs);
  if (read.status == FileRead::Status::Missing) {
    // First run, or the file was set aside before anything replaced it.
    std::map<std::string, Value> previous;
    if (!readPrevious(previous)) {
      s.outcome = LoadOutcome::NoFile;
      return;
    }
    s.values = std::move(previous);
    s.outcome = LoadOutcome::FromPrevious;
    Log::Warning("preferences: " + path + " is missing; using the previous copy " + path + kPreviousSuffix);
    MarkDirty(s);
    return;
  }
  if (read.ok() && Parse(read.bytes, s.values, problem)) {
    s.fileGood = true;
    return;
  }
  if (!read.ok()) problem = read.error;
  // Unreadable or damaged: move it aside rather than overwrite it later, and
  // go back to the previous good copy, else to what could be read of it.
  std::string aside = DurableFile::KeepAside(path);
  std::map<std::string, Value> previous;
  const bool fromPrevious = readPrevious(previous);
  if (fromPrevious) s.values = std::move(previous);
  s.outcome = fromPrevious ? LoadOutcome::FromPrevious : LoadOutcome::Lost;
  Log::Error("preferences: cannot use " + path + " (" + problem + "); " +
             (aside.empty() ? std::string("could not move it aside") : "kept it as " + aside) + ", " +
             (fromPrevious          ? "using the previous copy " + path + kPreviousSuffix
              : s.values.empty()    ? std::string("starting empty")
                                    : std::string("keeping the readable entries")));
  if (!aside.empty()) MarkDirty(s);  // write the entries back under the proper name
}

template <class T>
T Get(const std::string& key, T defaultValue) {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  EnsureLoaded(s, lock);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

void Set(const std::string& key, Value value) {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  EnsureLoaded(s, lock);
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return;  // unchanged: nothing to write
  s.values[key] = std::move(value);
  MarkDirty(s);
}

// The frame hook: writes once the oldest pending change is 1 s old. A change
// first seen in this frame was made after the previous frame's hook, so it is
// dated from there.
void FlushIfDue() {
  auto& s = S();
  auto& runtime = Runtime::Get();
  double now = runtime.realtimeSinceStartup();
  {
    std::lock_guard lock(s.mutex);
    if (!s.dirty) return;
    if (!s.dirtySeen) {
      s.dirtySeen = true;
      s.dirtySince = now - runtime.unscaledDeltaTime();
    }
    if (now - s.dirtySince < kCoalesceSeconds - 1e-6) return;
  }
  if (!Save()) {
    std::lock_guard lock(s.mutex);
    s.dirtySince = now;  // try again in a second
  }
}
}  // namespace

int GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
void SetInt(const std::string& key, int value) { Set(key, value); }
void SetFloat(const std::string& key, float value) { Set(key, value); }
void SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool HasKey(const std::string& key) {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  EnsureLoaded(s, lock);
  return s.values.count(key) > 0;
}

void DeleteKey(const std::string& key) {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  EnsureLoaded(s, lock);
  if (s.values.erase(key)) MarkDirty(s);
}

void DeleteAll() {
  auto& s = S();
  {
    std::unique_lock lock(s.mutex);
    EnsureLoaded(s, lock);
    s.values.clear();
    MarkDirty(s);
    // Deleted means deleted: no previous copy brings the entries back.
    s.fileGood = false;
    std::error_code ec;
    std::filesystem::remove(s.path + kPreviousSuffix, ec);
  }
  // Deleting the player's data is followed by a quit: make it durable now.
  Save();
}

bool Save() {
  auto& s = S();
  std::lock_guard saveLock(s.saveMutex);
  std::string text, path;
  uint64_t generation = 0;
  {
    std::lock_guard lock(s.mutex);
    if (!s.loaded || !s.dirty) return true;
    text = Serialize(s.values);
    path = s.path;
    generation = s.generation;
  }
  std::string error;
  bool keepPrevious = false;
  {
    std::lock_guard lock(s.mutex);
    keepPrevious = s.fileGood && s.path == path;
  }
  // The file about to be replaced read cleanly (or is ours): it becomes the previous copy.
  if (keepPrevious && !DurableFile::Copy(path, path + kPreviousSuffix, error))
    Log::Warning("preferences: could not keep the previous copy (" + error + ")");
  bool ok = DurableFile::Write(path, text, error);
  std::lock_guard lock(s.mutex);
  if (!ok) {
    if (!s.failureLogged) Log::Error("preferences: cannot write " + path + " (" + error + "); will retry");
    s.failureLogged = true;
    return false;
  }
  s.failureLogged = false;
  if (s.path == path) s.fileGood = true;
  if (s.path == path && s.generation == generation) {
    s.dirty = false;
    s.dirtySeen = false;
  }
  return true;
}

std::string FilePath() { return CurrentPath(); }

LoadOutcome LastLoad() {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  EnsureLoaded(s, lock);
  return s.outcome;
}

void ForgetMemory() {
  auto& s = S();
  std::lock_guard saveLock(s.saveMutex);
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.path.clear();
  s.values.clear();
  s.dirty = false;
  s.dirtySeen = false;
  s.failureLogged = false;
  s.fileGood = false;
  s.outcome = LoadOutcome::NoFile;
}

void InstallFlushHook() {
  auto& s = S();
  {
    std::lock_guard lock(s.mutex);
    if (s.hookInstalled) return;
    s.hookInstalled = true;
  }
  // After the deferred destroys, so that OnDestroy changes count for this frame.
  Runtime::Get().AddHook(Phase::Destroy, FlushIfDue, 1000);
}

}  // namespace engine::Prefs
