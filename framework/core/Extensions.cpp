/*
 * Parses whole numbers and formats the current time. LongParse trims and checks the text itself,
 * leaves the value to from_chars and throws on bad input, while DateTimeNowToString turns a
 * malformed pattern into a log entry and an empty string.
 */
#include "framework/core/Extensions.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "framework/core/DateTimeFormat.h"

namespace ZQGameFramework::Core::Extensions {

namespace {
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
[[noreturn]] void NotANumber(std::string_view s) {
  throw std::invalid_argument("LongParse: not a whole number: \"" + std::string(s) + "\"");
}
}  // namespace

int64_t LongParse(std::string_view s) {
  std::string_view text = s;
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  // from_chars takes a '-' but not a '+'.
  bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
  std::string_view number = hasSign && text.front() == '+' ? text.substr(1) : text;
  std::string_view digits = hasSign ? text.substr(1) : text;
  // Stops "", a lone sign and "+-5", whose remainder "-5" from_chars would otherwise accept.
  if (digits.empty() || !IsDigit(digits.front())) NotANumber(s);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Tested before the range: from_chars passes all the digits even on overflow, so twenty nines
  // followed by an x are reported as not a number, not as out of range.
  if (end != number.data() + number.size()) NotANumber(s);
  if (ec == std::errc::result_out_of_range)
    throw std::out_of_range("LongParse: outside 64 bits: \"" + std::string(s) + "\"");
  return value;
}

std::string DateTimeNowToString(std::string_view fomart) {
  try {
    return FormatDateTime(engine::Clock::LocalNow(), engine::Clock::LocalOffsetSeconds(), fomart);
  } catch (const std::invalid_argument& e) {
    engine::Log::Error(std::string("DateTimeNowToString: ") + e.what());
    return "";
  }
}

}  // namespace ZQGameFramework::Core::Extensions
