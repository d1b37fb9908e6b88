/*
 * Each Set notes a variable's present value before changing it, and the destructor replays the
 * notes; copying is barred because a copy would restore them a second time.
 */
#pragma once
// Sets or clears environment variables for one test and puts them back after.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    // Newest first: when a name was set twice, its oldest saved value is written last and stays.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
  }
  // nullopt clears the variable.
  void Set(const std::string& name, std::optional<std::string> value) {
    // The text behind this pointer may change with the next setenv, so it is copied into a string
    // before Apply runs.
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
