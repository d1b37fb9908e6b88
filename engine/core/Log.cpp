/*
 * Every line goes through Write, which copies it to each live capture and then echoes it to stderr
 * if the settings allow. One process-wide state under one mutex holds the settings and the
 * captures. A LogCapture owns just an id into that state, and its destructor removes the entry.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  bool echo = true;
  bool debugEcho = false;
  int nextId = 1;
  std::map<int, std::vector<LogLine>> captures;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

namespace Log {
void Write(LogLevel level, const std::string& line) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Comes before the echo test, so captures also get debug lines and lines of quiet runs.
  for (auto& [id, lines] : s.captures) lines.push_back({level, line});
  if (s.echo && (level != LogLevel::Debug || s.debugEcho)) {
    const char* tag = level == LogLevel::Info    ? ""
                      : level == LogLevel::Debug ? "debug: "
                      : level == LogLevel::Warning ? "warning: "
                                                   : "error: ";
    std::fprintf(stderr, "%s%s\n", tag, line.c_str());
  }
}
void Debug(const std::string& line) { Write(LogLevel::Debug, line); }
void Info(const std::string& line) { Write(LogLevel::Info, line); }
void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Error(const std::string& line) { Write(LogLevel::Error, line); }
void SetDebugEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().debugEcho = echo;
}
void SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}
}  // namespace Log

LogCapture::LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  id_ = s.nextId++;
  // Indexing creates the empty entry; Write appends only to entries that exist.
  s.captures[id_];
}
LogCapture::~LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.erase(id_);
}
std::vector<LogLine> LogCapture::Lines() const {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Returns a copy, so callers go through the lines without holding the mutex.
  return s.captures[id_];
}
std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  // Lines takes the mutex itself and std::mutex is not recursive, so this method must not lock it
  // too.
  for (auto& l : Lines())
    if (l.level == level) out.push_back(l.text);
  return out;
}
int LogCapture::Count(LogLevel level) const { return static_cast<int>(Texts(level).size()); }
int LogCapture::CountContaining(LogLevel level, const std::string& fragment) const {
  int n = 0;
  for (auto& t : Texts(level))
    if (t.find(fragment) != std::string::npos) ++n;
  return n;
}
// Looks at all levels, unlike CountContaining.
bool LogCapture::Contains(const std::string& fragment) const {
  for (auto& l : Lines())
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}
void LogCapture::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Empties the entry but keeps it, so capturing goes on.
  s.captures[id_].clear();
}

}  // namespace engine
