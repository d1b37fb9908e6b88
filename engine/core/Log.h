#pragma once
// Engine log: debug, information, warning and error lines. Thread-safe. Tests
// capture lines with LogCapture. Debug lines (routine reports) are not echoed
// unless asked for; the others go to stderr.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

namespace Log {
void Debug(const std::string& line);
void Info(const std::string& line);
void Warning(const std::string& line);
void Error(const std::string& line);
void Write(LogLevel level, const std::string& line);
// Echo to stderr (default on; the app can turn it off for quiet runs).
void SetEcho(bool echo);
// Echo of debug lines too (default off).
void SetDebugEcho(bool echo);
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line written while it lives (lines are still echoed).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts(LogLevel level) const;
  int Count(LogLevel level) const;
  // Lines of the level that contain the fragment.
  int CountContaining(LogLevel level, const std::string& fragment) const;
  bool Contains(const std::string& fragment) const;
  void Clear();

 private:
  int id_;
};

}  // namespace engine
