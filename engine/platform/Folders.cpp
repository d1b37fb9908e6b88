/*
 * Works out folder paths on each request from an override, the environment or a built-in default,
 * in that order. One State behind a mutex holds the overrides and the set of writable folders
 * already tried. The public calls take the lock and the helpers below them do not, because the
 * mutex is not recursive. The two writable paths share WritableSub, which picks the root and has
 * Ensure create the subfolder.
 */
#include "engine/platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/StaticState.h"

namespace engine::Folders {
namespace fs = std::filesystem;

namespace {
struct State {
  std::mutex mutex;
  std::string dataOverride;
  std::string rootOverride;
  std::set<std::string> ensured;  // folders already created (or already reported as failing)
};

void ResetState();

State& S() { return platform_detail::StaticState<State>("engine.Folders", ResetState); }

void ResetState() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.dataOverride.clear();
  s.rootOverride.clear();
  s.ensured.clear();
}

// Makes a path absolute against the current folder and tidies it as text only:
// "/opt/app/bin/../data/" becomes "/opt/app/data". Symbolic links are not resolved and the path
// need not exist. If the absolute form cannot be had, the path is tidied as given.
std::string Normalize(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) p = path;
  std::string out = p.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return home;
  struct passwd pw;
  struct passwd* found = nullptr;
  char buffer[4096];
  // getpwuid_r also returns 0 when the user has no entry, hence the test of found. pw_dir points
  // into the local buffer, and the returned string copies it in time.
  if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) return found->pw_dir;
  return "";
}

std::string DefaultDataPath() {
  std::string env = EnvOrEmpty("SKORVAT_DATA");
  if (!env.empty()) return Normalize(env);
  std::error_code ec;
  // Starts from the executable, not the current folder, so the result does not depend on where the
  // program was started.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return Normalize("data");
  return Normalize((exe.parent_path() / ".." / "data").string());
}

std::string DefaultWritableRoot() {
  // XDG: a relative XDG_DATA_HOME is invalid and is ignored.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return Normalize(xdg + "/skorvat");
  std::string home = HomeFolder();
  if (!home.empty()) return Normalize(home + "/.local/share/skorvat");
  Log::Warning("folders: no home folder; keeping data in ./skorvat-data");
  return Normalize("skorvat-data");
}

// Caller holds the lock.
std::string Ensure(State& s, const std::string& path) {
  // The path is noted before the attempt, so a failure is logged once and not tried again until a
  // reset. The path is returned either way; callers learn of the failure when they use it.
  if (s.ensured.insert(path).second) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::Error("folders: cannot create " + path + ": " + ec.message());
  }
  return path;
}

std::string WritableSub(const char* sub) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  std::string root = s.rootOverride.empty() ? DefaultWritableRoot() : s.rootOverride;
  return Ensure(s, root + "/" + sub);
}
}  // namespace

std::string DataPath() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.dataOverride.empty() ? DefaultDataPath() : s.dataOverride;
}

std::string PersistentDataPath() { return WritableSub("persistent"); }

std::string InternalFilesPath() { return WritableSub("files"); }

void SetDataPath(const std::string& path) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // Normalized when set, so a later change of the current folder does not move a relative
  // override.
  s.dataOverride = path.empty() ? std::string() : Normalize(path);
}

void SetWritableRoot(const std::string& root) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.rootOverride = root.empty() ? std::string() : Normalize(root);
}

void Reset() { ResetState(); }

}  // namespace engine::Folders
