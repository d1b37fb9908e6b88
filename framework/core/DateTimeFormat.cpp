/*
 * Turns a date and a UTC offset into text by a .NET-style pattern. FormatDateTime expands a
 * one-letter pattern into a custom one, shifts the time to UTC where that pattern asks for it, and
 * lets FormatCustom append the result run by run. Malformed patterns throw std::invalid_argument
 * quoting the caller's pattern.
 */
#include "framework/core/DateTimeFormat.h"

#include <charconv>
#include <cstdlib>

namespace ZQGameFramework::Core {

namespace {
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

[[noreturn]] void Malformed(std::string_view pattern, const char* why) {
  throw std::invalid_argument("date pattern \"" + std::string(pattern) + "\": " + why);
}

// value in decimal, zero-padded to at least width digits (the sign in front).
void AppendNumber(std::string& out, long long value, int width) {
  // The sign is written first and does not count towards the width: -5 with width 3 gives "-005".
  if (value < 0) {
    out += '-';
    value = -value;
  }
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  for (int n = static_cast<int>(end - buf); n < width; ++n) out += '0';
  out.append(buf, end);
}

// The seven-digit fraction of a second (we keep milliseconds).
std::string Fraction7(const engine::DateTime& t) {
  std::string digits;
  // One millisecond is 10000 units of the seventh digit, so 45 ms gives 450000, padded to
  // "0450000".
  AppendNumber(digits, static_cast<long long>(t.millisecond) * 10000, 7);
  return digits;
}

// One letter gives "+5", two "+05", three or more "+05:30". The sign is taken from the seconds
// because the hours may be zero: -1800 gives "-00:30".
void AppendOffset(std::string& out, int offsetSeconds, int letters) {
  out += offsetSeconds < 0 ? '-' : '+';
  int total = std::abs(offsetSeconds) / 60;
  AppendNumber(out, total / 60, letters >= 2 ? 2 : 1);
  if (letters >= 3) {
    out += ':';
    AppendNumber(out, total % 60, 2);
  }
}

// At least 1 for a valid index, so the pattern loop moves forward.
int RunLength(std::string_view p, size_t i) {
  size_t j = i;
  while (j < p.size() && p[j] == p[i]) ++j;
  return static_cast<int>(j - i);
}

engine::DateTime ToUtc(const engine::DateTime& local, int offsetSeconds) {
  // The offset is local minus UTC, so it is subtracted. Milliseconds are carried over separately
  // because epoch seconds are whole.
  return engine::DateTime::FromEpochSeconds(local.ToEpochSeconds() - offsetSeconds, local.millisecond);
}

// Expands a one-letter standard pattern; sets utc for the patterns shown in UTC.
std::string_view StandardPattern(char letter, std::string_view whole, bool& utc) {
  switch (letter) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm': case 'M': return "MMMM dd";
    case 'o': case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    // This pattern and 'U' contain no z or K, so the local offset is never printed beside a UTC
    // time.
    case 'r': case 'R': utc = true; return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': utc = true; return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y': case 'Y': return "yyyy MMMM";
    default: Malformed(whole, "unknown standard pattern");
  }
}

// Each case appends its text and leaves in n the number of pattern characters used. It starts as
// the run length, and cases that do not work on runs overwrite it.
void FormatCustom(std::string& out, const engine::DateTime& t, int offset, std::string_view p, std::string_view whole) {
  for (size_t i = 0; i < p.size();) {
    char c = p[i];
    int n = RunLength(p, i);
    switch (c) {
      case 'y':
        // For 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005".
        if (n <= 2) AppendNumber(out, t.year % 100, n);
        else AppendNumber(out, t.year, n);
        break;
      case 'M':
        if (n <= 2) AppendNumber(out, t.month, n);
        else out += (n == 3 ? kMonthAbbrev : kMonthNames)[t.month - 1];
        break;
      case 'd':
        if (n <= 2) AppendNumber(out, t.day, n);
        else out += (n == 3 ? kDayAbbrev : kDayNames)[t.DayOfWeek()];
        break;
      case 'H': AppendNumber(out, t.hour, n >= 2 ? 2 : 1); break;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case 'h': AppendNumber(out, t.hour % 12 == 0 ? 12 : t.hour % 12, n >= 2 ? 2 : 1); break;
      case 'm': AppendNumber(out, t.minute, n >= 2 ? 2 : 1); break;
      case 's': AppendNumber(out, t.second, n >= 2 ? 2 : 1); break;
      case 't': out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM"); break;
      case 'g': out += "A.D."; break;
      case 'z': AppendOffset(out, offset, n); break;
      case 'K':
        n = 1;
        AppendOffset(out, offset, 3);
        break;
      case 'f':
      case 'F': {
        if (n > 7) Malformed(whole, "more than seven fraction digits");
        // Digits are cut, not rounded: 45 ms gives "04" for "ff" and "045" for "fff".
        std::string digits = Fraction7(t).substr(0, static_cast<size_t>(n));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // A zero fraction takes its decimal point with it.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case ':':
      case '/':
        n = 1;
        out += c;
        break;
      case '\'':
      case '"': {
        size_t j = i + 1;
        for (; j < p.size() && p[j] != c; ++j) {
          // A backslash inside quotes makes the next character literal, even the closing quote.
          // One at the very end falls through to the unterminated error.
          if (p[j] == '\\') {
            if (++j == p.size()) break;
          }
          out += p[j];
        }
        if (j >= p.size()) Malformed(whole, "unterminated quote");
        // Counts both quotes: 'GMT' uses five pattern characters.
        n = static_cast<int>(j - i + 1);
        break;
      }
      case '%':
        if (i + 1 >= p.size() || p[i + 1] == '%') Malformed(whole, "'%' must be followed by one pattern letter");
        // Lets a single letter act as a custom pattern: "%d" prints the day number, while "d"
        // alone is the short date. The whole pattern is passed along for error messages.
        FormatCustom(out, t, offset, p.substr(i + 1, 1), whole);
        n = 2;
        break;
      case '\\':
        if (i + 1 >= p.size()) Malformed(whole, "trailing '\\'");
        out += p[i + 1];
        n = 2;
        break;
      default:
        n = 1;
        out += c;
        break;
    }
    i += static_cast<size_t>(n);
  }
}
}  // namespace

std::string FormatDateTime(const engine::DateTime& t, int offsetSeconds, std::string_view pattern) {
  if (pattern.empty()) pattern = "G";
  bool utc = false;
  // Safe to hold as a view, since the expansions are string literals. Errors still quote the
  // caller's pattern, not the expansion.
  std::string_view custom = pattern.size() == 1 ? StandardPattern(pattern[0], pattern, utc) : pattern;
  std::string out;
  FormatCustom(out, utc ? ToUtc(t, offsetSeconds) : t, offsetSeconds, custom, pattern);
  return out;
}

}  // namespace ZQGameFramework::Core
