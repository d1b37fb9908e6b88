#pragma once
// Runs a test under a locale that writes numbers as "1.234,5": the German C
// locale when it is installed, and always a C++ global locale with a decimal
// comma.
#include <clocale>
#include <locale>
#include <string>

namespace utils_test {

class ScopedCommaLocale {
 public:
  ScopedCommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
    german_ = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
  }
  ~ScopedCommaLocale() {
    std::locale::global(previous_);
    std::setlocale(LC_ALL, "C");
  }
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;
  // False when only the C++ locale could be changed.
  bool german() const { return german_; }

 private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  std::locale previous_;
  bool german_ = false;
};

}  // namespace utils_test
