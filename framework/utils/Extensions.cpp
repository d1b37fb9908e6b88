/*
 * Turns text into numbers, booleans and dates and back, and adds numerals, escape and bit helpers,
 * an XOR pass and file removal. Decimal text goes through ScanDecimal, whose normalised digits
 * ToInteger and ToFloating turn into a value and an Outcome. The Parse functions raise an
 * exception from a bad Outcome, while the TryParse functions return false and set the result to 0.
 * ConvertToSingle and ConvertToInt32 send strings through the same parsers. No state is kept
 * between calls.
 */
#include "framework/utils/Extensions.h"

#include "framework/core/DateTimeFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "framework/utils/Utf8Text.h"

namespace Extensions {

namespace {

// ---- number text -----------------------------------------------------------

enum Flag : unsigned {
  // Each flag is its own bit, so styles are combined with | and tested with &.
  kLeadingWhite = 1,
  kTrailingWhite = 2,
  kLeadingSign = 4,
  kTrailingSign = 8,
  kParentheses = 16,
  kDecimalPoint = 32,
  kThousands = 64,
  kExponent = 128,
  kCurrency = 256,
  kHex = 512,
};
constexpr unsigned kIntegerStyle = kLeadingWhite | kTrailingWhite | kLeadingSign;
constexpr unsigned kFloatStyle = kIntegerStyle | kDecimalPoint | kExponent | kThousands;
// Used by the TryParse functions other than the byte one, so these accept more than their Parse
// partners: IntTryParse reads "1,234" as 1234, where IntParse throws.
constexpr unsigned kAnyStyle = kFloatStyle | kTrailingSign | kParentheses | kCurrency;
constexpr unsigned kHexStyle = kLeadingWhite | kTrailingWhite | kHex;
constexpr std::string_view kCurrencySign = "\xC2\xA4";  // the invariant currency sign

unsigned FlagsOf(NumberStyles style) {
  switch (style) {
    case NumberStyles::Integer: return kIntegerStyle;
    case NumberStyles::HexNumber: return kHexStyle;
    case NumberStyles::Any: return kAnyStyle;
  }
  return kIntegerStyle;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A scanned decimal number: value = 0.digits * 10^scale, digits without
// leading or trailing zeros (empty for zero).
struct Scanned {
  // "0012.50" is held as digits "125" and scale 2, and "0.005" as "5" and scale -2.
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Decimal number text under the given flags (not kHex).
std::optional<Scanned> ScanDecimal(std::string_view s, unsigned flags) {
  Scanned out;
  size_t i = 0;
  const size_t n = s.size();
  auto at = [&](size_t k) { return k < n ? s[k] : '\0'; };
  bool sign = false, parens = false, currency = false;

  // A sign or the currency sign at s[i], each taken once, before or after the digits.
  auto takeSign = [&](unsigned allowed) {
    if (!(flags & allowed) || sign || i >= n || (s[i] != '+' && s[i] != '-')) return false;
    sign = true;
    out.negative = s[i++] == '-';
    return true;
  };
  auto takeCurrency = [&] {
    if (!(flags & kCurrency) || currency || !s.substr(i).starts_with(kCurrencySign)) return false;
    currency = true;
    i += kCurrencySign.size();
    return true;
  };

  // Prefix: white space (until a sign without a currency sign), sign, "(", "¤".
  while (i < n) {
    // "- 5" is rejected, while "-¤ 5" is accepted when the currency flag is set.
    if (IsWhite(s[i]) && (flags & kLeadingWhite) && (!sign || currency)) {
      ++i;
    } else if ((flags & kParentheses) && !sign && s[i] == '(') {
      // The parenthesis counts as the sign: "(5)" reads as -5 and "(-5)" is rejected.
      sign = parens = true;
      out.negative = true;
      ++i;
    } else if (!takeSign(kLeadingSign) && !takeCurrency()) {
      break;
    }
  }

  // Digits, one decimal point, thousands separators after the first digit.
  bool anyDigit = false, decimal = false;
  int64_t scale = 0;
  // Scale counts the digits before the point, starting from the first non-zero one, and goes below
  // zero for each zero directly after the point in a number such as 0.005. Group separators may
  // stand anywhere between the first digit and the point, so "1,2" reads as 12.
  for (; i < n; ++i) {
    char c = s[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0' || !out.digits.empty()) {
        out.digits.push_back(c);
        if (!decimal) ++scale;
      } else if (decimal) {
        --scale;
      }
    } else if ((flags & kDecimalPoint) && !decimal && c == '.') {
      decimal = true;
    } else if ((flags & kThousands) && anyDigit && !decimal && c == ',') {
      // group separator: skipped
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;

  // Exponent: "e" or "E", an optional sign and digits; without digits the
  // "e" is not part of the number.
  if ((flags & kExponent) && (at(i) == 'e' || at(i) == 'E')) {
    // j runs ahead of i, which moves only when digits follow; "5e" therefore stops at the "e" and
    // is rejected as unread text.
    size_t j = i + 1;
    bool negExp = false;
    if (at(j) == '+' || at(j) == '-') negExp = at(j++) == '-';
    if (IsDigit(at(j))) {
      // The value stops growing once it reaches 100000, but the remaining digits are still read,
      // so a very long exponent cannot overflow.
      int64_t exp = 0;
      for (; IsDigit(at(j)); ++j)
        if (exp < 100000) exp = exp * 10 + (at(j) - '0');
      scale += negExp ? -exp : exp;
      i = j;
    }
  }

  // Suffix: white space, trailing sign, ")", "¤".
  while (i < n) {
    if (IsWhite(s[i]) && (flags & kTrailingWhite)) {
      ++i;
    } else if (parens && s[i] == ')') {
      parens = false;
      ++i;
    } else if (!takeSign(kTrailingSign) && !takeCurrency()) {
      break;
    }
  }
  // The whole text has to be used up and an opened parenthesis closed; "12 apples" fails here.
  if (i != n || parens) return std::nullopt;

  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  if (out.digits.empty()) scale = 0;
  // Far outside any type's range either way; keeps the int conversion safe.
  out.scale = static_cast<int>(std::clamp<int64_t>(scale, -100000, 100000));
  return out;
}

enum class Outcome { Ok, Malformed, OutOfRange };

// Integer value of the text within [lo, hi].
Outcome ToInteger(std::string_view s, unsigned flags, int64_t lo, uint64_t hi, int64_t& result) {
  result = 0;
  // Hex text is unsigned and takes no "0x" prefix; only hi limits it, so "FF" gives 255 for a byte
  // and "100" is out of range.
  if (flags & kHex) {
    size_t b = 0, e = s.size();
    while (b < e && IsWhite(s[b])) ++b;
    while (e > b && IsWhite(s[e - 1])) --e;
    if (b == e) return Outcome::Malformed;
    uint64_t v = 0;
    // Overflow is remembered instead of returned at once, so that a bad character further on still
    // makes the text Malformed.
    bool overflow = false;
    for (size_t k = b; k < e; ++k) {
      int h = HexValue(s[k]);
      if (h < 0) return Outcome::Malformed;
      if (v > (std::numeric_limits<uint64_t>::max() >> 4)) overflow = true;
      v = (v << 4) | static_cast<uint64_t>(h);
    }
    if (overflow || v > hi) return Outcome::OutOfRange;
    result = static_cast<int64_t>(v);
    return Outcome::Ok;
  }
  auto scanned = ScanDecimal(s, flags);
  if (!scanned) return Outcome::Malformed;
  const Scanned& num = *scanned;
  if (num.digits.empty()) return Outcome::Ok;
  // A non-zero fraction, or more than 20 integer digits, cannot fit.
  if (num.scale < static_cast<int>(num.digits.size()) || num.scale > 20) return Outcome::OutOfRange;
  uint64_t v = 0;
  // For "1e3" the digits are "1" and the scale is 4, so the loop supplies three zeros and gives
  // 1000.
  for (int k = 0; k < num.scale; ++k) {
    int d = k < static_cast<int>(num.digits.size()) ? num.digits[k] - '0' : 0;
    // Tested before the multiplication, since v * 10 + d would wrap around unnoticed.
    if (v > (std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(d)) / 10) return Outcome::OutOfRange;
    v = v * 10 + static_cast<uint64_t>(d);
  }
  if (num.negative) {
    // The magnitude of lo, worked out without negating lo itself, which would overflow for the
    // smallest int64_t. For int it is 2147483648; for a byte it is 0, so "-1" is out of range.
    uint64_t limit = lo < 0 ? static_cast<uint64_t>(-(lo + 1)) + 1 : 0;
    if (v > limit) return Outcome::OutOfRange;
    // Subtracting 1 before the cast lets v = 2^63 reach the smallest int64_t without overflow.
    result = v == 0 ? 0 : -static_cast<int64_t>(v - 1) - 1;
  } else {
    if (v > hi) return Outcome::OutOfRange;
    result = static_cast<int64_t>(v);
  }
  return Outcome::Ok;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// Floating value of the text, read straight into T so that it is rounded once.
template <class T>
Outcome ToFloating(std::string_view s, unsigned flags, T& result) {
  result = 0;
  // Trimming serves only the special words, which are accepted whatever the flags say; ScanDecimal
  // gets the untrimmed text and applies the white space flags itself.
  std::string_view t = Trim(s);
  if (EqualsIgnoreCase(t, "NaN")) {
    result = std::numeric_limits<T>::quiet_NaN();
    return Outcome::Ok;
  }
  if (EqualsIgnoreCase(t, "Infinity") || EqualsIgnoreCase(t, "+Infinity")) {
    result = std::numeric_limits<T>::infinity();
    return Outcome::Ok;
  }
  if (EqualsIgnoreCase(t, "-Infinity")) {
    result = -std::numeric_limits<T>::infinity();
    return Outcome::Ok;
  }
  auto scanned = ScanDecimal(s, flags);
  if (!scanned) return Outcome::Malformed;
  const Scanned& num = *scanned;
  T v = 0;
  if (!num.digits.empty()) {
    // A scale beyond 400 either way is outside double's range, so such text is settled without
    // from_chars: too large is an error, too small stays 0.
    if (num.scale > 400) return Outcome::OutOfRange;
    if (num.scale >= -400) {
      // "12.5" is rebuilt as "0.125e2"; from_chars ignores the locale, so the point is read the
      // same way everywhere.
      std::string text = "0." + num.digits + "e" + std::to_string(num.scale);
      auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      (void)ptr;
      if (ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same code, and the sign of the scale
        // tells them apart: for a float, 1e40 has scale 41 and fails, 1e-50 has scale -49 and
        // becomes 0.
        if (num.scale > 0) return Outcome::OutOfRange;
        v = 0;  // too small: reads as zero
      } else if (ec != std::errc()) {
        return Outcome::Malformed;
      }
    }
  }
  // The sign is applied to zero too, so "-0" gives negative zero.
  result = num.negative ? -v : v;
  return Outcome::Ok;
}

[[noreturn]] void Raise(Outcome outcome, std::string_view s, const char* type) {
  if (outcome == Outcome::OutOfRange)
    throw std::out_of_range("value was either too large or too small for " + std::string(type) + ": \"" +
                            std::string(s) + "\"");
  throw std::invalid_argument("input string was not in a correct format for " + std::string(type) + ": \"" +
                              std::string(s) + "\"");
}

template <class T>
T ParseIntegral(std::string_view s, unsigned flags, const char* type) {
  int64_t v = 0;
  Outcome o = ToInteger(s, flags, static_cast<int64_t>(std::numeric_limits<T>::min()),
                        static_cast<uint64_t>(std::numeric_limits<T>::max()), v);
  if (o != Outcome::Ok) Raise(o, s, type);
  return static_cast<T>(v);
}

template <class T>
bool TryParseIntegral(std::string_view s, unsigned flags, T& result) {
  int64_t v = 0;
  Outcome o = ToInteger(s, flags, static_cast<int64_t>(std::numeric_limits<T>::min()),
                        static_cast<uint64_t>(std::numeric_limits<T>::max()), v);
  result = o == Outcome::Ok ? static_cast<T>(v) : T{0};
  return o == Outcome::Ok;
}

template <class T>
T ParseFloating(std::string_view s, unsigned flags, const char* type) {
  T v = 0;
  Outcome o = ToFloating(s, flags, v);
  if (o != Outcome::Ok) Raise(o, s, type);
  return v;
}

template <class T>
bool TryParseFloating(std::string_view s, unsigned flags, T& result) {
  Outcome o = ToFloating(s, flags, result);
  if (o != Outcome::Ok) result = 0;
  return o == Outcome::Ok;
}

template <class T>
std::string FloatingToString(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  std::array<char, 64> buf{};
  // to_chars writes the shortest text that reads back as the same T, so 0.1f gives "0.1" and not
  // its double expansion.
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  (void)ec;
  std::string out(buf.data(), end);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

}  // namespace

int IntParse(std::string_view s) {
  // Empty text gives 0 here, while LongParse, ByteParse and the floating parsers throw on it.
  if (s.empty()) return 0;
  return ParseIntegral<int>(s, kIntegerStyle, "Int32");
}
bool IntTryParse(std::string_view s, int& result) { return TryParseIntegral(s, kAnyStyle, result); }
float FloatParse(std::string_view s) { return ParseFloating<float>(s, kFloatStyle, "Single"); }
bool FloatTryParse(std::string_view s, float& result) { return TryParseFloating(s, kAnyStyle, result); }
double DoubleParse(std::string_view s) { return ParseFloating<double>(s, kFloatStyle, "Double"); }
bool DoubleTryParse(std::string_view s, double& result) { return TryParseFloating(s, kAnyStyle, result); }
int64_t LongParse(std::string_view s) { return ParseIntegral<int64_t>(s, kIntegerStyle, "Int64"); }
bool LongTryParse(std::string_view s, int64_t& result) { return TryParseIntegral(s, kAnyStyle, result); }
uint8_t ByteParse(std::string_view s) { return ParseIntegral<uint8_t>(s, kIntegerStyle, "Byte"); }
uint8_t ByteParse(std::string_view s, NumberStyles style) { return ParseIntegral<uint8_t>(s, FlagsOf(style), "Byte"); }
bool ByteTryParse(std::string_view s, NumberStyles style, uint8_t& result) {
  return TryParseIntegral(s, FlagsOf(style), result);
}

std::string ConvertToString(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FloatingToString(v); }
    std::string operator()(double v) const { return FloatingToString(v); }
  };
  return std::visit(Visitor{}, value);
}

float ConvertToSingle(const Value& value) {
  struct Visitor {
    float operator()(std::monostate) const { return 0; }
    float operator()(const std::string& s) const { return FloatParse(s); }
    float operator()(bool b) const { return b ? 1.0f : 0.0f; }
    float operator()(int v) const { return static_cast<float>(v); }
    float operator()(int64_t v) const { return static_cast<float>(v); }
    float operator()(float v) const { return v; }
    float operator()(double v) const {
      // Casting a finite double beyond float's range is undefined behaviour, so such values become
      // infinity first: 1e39 gives positive infinity. NaN and the infinities go to the plain cast.
      if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())
        return v > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
      return static_cast<float>(v);
    }
  };
  return std::visit(Visitor{}, value);
}

bool ConvertToBoolean(const Value& value) {
  struct Visitor {
    bool operator()(std::monostate) const { return false; }
    bool operator()(const std::string& s) const {
      // Only the two words are accepted, in any letter case and with white space around them; "1"
      // and an empty string throw.
      std::string_view t = Trim(s);
      if (EqualsIgnoreCase(t, "True")) return true;
      if (EqualsIgnoreCase(t, "False")) return false;
      throw std::invalid_argument("string was not recognized as a valid Boolean: \"" + s + "\"");
    }
    bool operator()(bool b) const { return b; }
    bool operator()(int v) const { return v != 0; }
    bool operator()(int64_t v) const { return v != 0; }
    bool operator()(float v) const { return v != 0; }
    bool operator()(double v) const { return v != 0; }
  };
  return std::visit(Visitor{}, value);
}

int ConvertToInt32(const Value& value) {
  struct Visitor {
    int operator()(std::monostate) const { return 0; }
    // Calls the parser directly and not IntParse, so an empty string throws here instead of giving
    // 0.
    int operator()(const std::string& s) const { return ParseIntegral<int>(s, kIntegerStyle, "Int32"); }
    int operator()(bool b) const { return b ? 1 : 0; }
    int operator()(int v) const { return v; }
    int operator()(int64_t v) const {
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::out_of_range("value was either too large or too small for Int32: " + std::to_string(v));
      return static_cast<int>(v);
    }
    int operator()(float v) const { return (*this)(static_cast<double>(v)); }
    int operator()(double v) const {
      double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
      // The negated form also catches NaN, for which both comparisons are false.
      if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        throw std::out_of_range("value was either too large or too small for Int32: " + FloatingToString(v));
      return static_cast<int>(r);
    }
  };
  return std::visit(Visitor{}, value);
}

// ---- date and time text ---------------------------------------------------------

namespace {

// Reads an unsigned decimal field of 1..maxDigits digits at s[i].
bool ReadField(std::string_view s, size_t& i, int maxDigits, int& value) {
  // When more than maxDigits digits follow each other the field fails instead of being cut: "123"
  // with a limit of 2 gives false. i has moved even then, so DateTimeParse probes with an index of
  // its own.
  size_t start = i;
  value = 0;
  while (i < s.size() && IsDigit(s[i]) && static_cast<int>(i - start) < maxDigits) value = value * 10 + (s[i++] - '0');
  return i > start && (i >= s.size() || !IsDigit(s[i]));
}

// Hour and minute are required; seconds, a fraction and an AM or PM mark are optional. i ends
// behind the last part read, and t may be partly filled when the result is false.
bool ReadTime(std::string_view s, size_t& i, engine::DateTime& t) {
  if (!ReadField(s, i, 2, t.hour) || i >= s.size() || s[i] != ':') return false;
  ++i;
  if (!ReadField(s, i, 2, t.minute)) return false;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!ReadField(s, i, 2, t.second)) return false;
    if (i < s.size() && s[i] == '.') {
      ++i;
      size_t start = i;
      int ms = 0;
      while (i < s.size() && IsDigit(s[i])) {
        // Only the first three fraction digits count and shorter fractions are padded below: ".5"
        // gives 500 ms and ".1239" gives 123 ms.
        if (i - start < 3) ms = ms * 10 + (s[i] - '0');
        ++i;
      }
      if (i == start) return false;
      for (size_t k = i - start; k < 3; ++k) ms *= 10;
      t.millisecond = ms;
    }
  }
  size_t j = i;
  while (j < s.size() && s[j] == ' ') ++j;
  std::string_view rest = s.substr(j);
  if (rest.size() >= 2 && (EqualsIgnoreCase(rest.substr(0, 2), "AM") || EqualsIgnoreCase(rest.substr(0, 2), "PM"))) {
    if (t.hour < 1 || t.hour > 12) return false;
    bool pm = EqualsIgnoreCase(rest.substr(0, 2), "PM");
    // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
    t.hour = t.hour % 12 + (pm ? 12 : 0);
    i = j + 2;
  }
  return t.hour < 24 && t.minute < 60 && t.second < 60;
}

}  // namespace

std::string DateTimeNowToString(std::string_view fomart) {
  // The framework's formatter; a malformed pattern throws.
  return ZQGameFramework::Core::FormatDateTime(engine::Clock::LocalNow(), engine::Clock::LocalOffsetSeconds(), fomart);
}

engine::DateTime DateTimeParse(std::string_view s) {
  std::string_view text = Trim(s);
  auto fail = [&]() -> engine::DateTime {
    throw std::invalid_argument("string was not recognized as a valid DateTime: \"" + std::string(s) + "\"");
  };
  engine::DateTime t;
  size_t i = 0;
  int a = 0, b = 0, c = 0;
  bool hasDate = false;
  // Reads the first number only to tell a date from a time: "12:30" stops at a colon and goes to
  // ReadTime, "2024-03-05" stops at a dash. The date branch then starts over from i = 0.
  size_t probe = 0;
  int first = 0;
  if (ReadField(text, probe, 4, first) && probe < text.size() && text[probe] != ':') {
    // A date: year first (4 digits) or month/day/year.
    bool yearFirst = probe == 4;
    char sep = text[probe];
    if (sep != '-' && sep != '/' && sep != '.') return fail();
    // Dashes and dots go only with the year first, so "3/5/2024" is 5 March and "3-5-2024" fails.
    if (!yearFirst && sep != '/') return fail();
    i = 0;
    if (!ReadField(text, i, 4, a) || i >= text.size() || text[i] != sep) return fail();
    ++i;
    if (!ReadField(text, i, 2, b) || i >= text.size() || text[i] != sep) return fail();
    ++i;
    if (!ReadField(text, i, 4, c)) return fail();
    if (yearFirst) t.year = a, t.month = b, t.day = c;
    else t.month = a, t.day = b, t.year = c;
    if (!engine::DateTime::IsValid(t.year, t.month, t.day)) return fail();
    hasDate = true;
    if (i < text.size()) {
      if (text[i] != ' ' && text[i] != 'T') return fail();
      while (i < text.size() && (text[i] == ' ' || text[i] == 'T')) ++i;
      if (!ReadTime(text, i, t)) return fail();
    }
  } else {
    if (!ReadTime(text, i, t)) return fail();
  }
  if (i != text.size()) return fail();
  // A time on its own is placed on today's local date.
  if (!hasDate) {
    engine::DateTime today = engine::Clock::LocalNow();
    t.year = today.year, t.month = today.month, t.day = today.day;
  }
  return t;
}

int64_t GetSubSeconds(const engine::DateTime& startTimer, const engine::DateTime& endTimer) {
  // Milliseconds are included before the division and the order of the arguments does not matter:
  // 1.900 s and 3.100 s are 1200 ms apart, which gives 1.
  int64_t start = startTimer.ToEpochSeconds() * 1000 + startTimer.millisecond;
  int64_t end = endTimer.ToEpochSeconds() * 1000 + endTimer.millisecond;
  int64_t diff = end > start ? end - start : start - end;
  return diff / 1000;
}

// ---- numerals ---------------------------------------------------------------

std::string IntToRoman(int num) {
  // The values fall and the subtractive pairs stand among them, so taking the largest that fits is
  // enough: 1994 gives M, CM, XC, IV. Zero and negative numbers give an empty string.
  static constexpr std::pair<int, const char*> kTable[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},   {4, "IV"},  {1, "I"}};
  std::string out;
  for (auto [value, letters] : kTable) {
    while (num >= value) {
      out += letters;
      num -= value;
    }
  }
  return out;
}

std::string IntToChanese(int Num) {
  static constexpr const char* kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static constexpr const char* kUnits[] = {"", "十", "百", "千", "万", "十", "百", "千", "亿"};
  // kUnits names nine places, so ten digits would read past its end; a minus sign would likewise
  // index outside kDigits.
  if (Num < 0 || Num > 999999999) {
    engine::Log::Warning("IntToChanese: " + std::to_string(Num) + " is outside 0..999999999");
    return "";
  }
  // Each digit's word followed by its place's unit (a 0 digit still writes
  // the unit): 105 reads 一百十五.
  std::string text = std::to_string(Num);
  std::string out;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[text[i] - '0'];
    out += kUnits[n - 1 - i];
  }
  return out;
}

// ---- text escapes and bits ----------------------------------------------------

char BitStrToHexChar(std::string_view bitStr) {
  auto chars = utils_text::SplitCharacters(bitStr);
  if (chars.size() != 4) return '\0';
  int v = 0;
  // The first character is the highest bit, and anything other than "0" counts as 1: "1010" gives
  // 10 and so 'a'.
  for (auto c : chars) v = (v << 1) | (c == "0" ? 0 : 1);
  return "0123456789abcdef"[v];
}

std::string ParseString(std::string_view jsonString) {
  static constexpr std::string_view kFullwidthComma = "\xEF\xBC\x8C";  // U+FF0C
  auto chars = utils_text::SplitCharacters(jsonString);
  std::string out;
  out.reserve(jsonString.size());
  // A backslash is held back until the next character decides; an unknown escape disappears
  // together with its backslash, and so does a backslash at the very end.
  bool escaped = false;
  for (size_t i = 0; i < chars.size(); ++i) {
    std::string_view c = chars[i];
    if (!escaped) {
      // Both an unescaped "#" and the full-width comma turn into a comma; an escaped "#" does too,
      // so no "#" reaches the output.
      if (c == "\\") escaped = true;
      else if (c == "#" || c == kFullwidthComma) out += ',';
      else out += c;
      continue;
    }
    escaped = false;
    if (c == "\"" || c == "'" || c == "/" || c == "\\") out += c;
    else if (c == "#") out += ',';
    else if (c == "b") out += '\b';
    else if (c == "f") out += '\f';
    else if (c == "n") out += '\n';
    else if (c == "r") out += '\r';
    else if (c == "t") out += '\t';
    else if (c == "u") {
      if (i + 4 >= chars.size()) {
        engine::Log::Warning("ParseString: \\u needs four more characters; the rest of the text is dropped");
        break;
      }
      std::string bits;
      for (size_t k = 1; k <= 4; ++k) bits += chars[i + k];
      out += BitStrToHexChar(bits);
      i += 4;
    }
  }
  return out;
}

std::string BitArrayToHexStr(const std::vector<bool>& bits) {
  if (bits.size() % 4 != 0)
    throw std::invalid_argument("BitArrayToHexStr: " + std::to_string(bits.size()) + " bits is not a multiple of 4");
  std::string out;
  out.reserve(bits.size() / 4);
  for (size_t i = 0; i < bits.size(); i += 4) {
    // Four bits make one lower-case digit, first bit highest: 1, 0, 1, 0 gives 'a'.
    int v = (bits[i] << 3) | (bits[i + 1] << 2) | (bits[i + 2] << 1) | static_cast<int>(bits[i + 3]);
    out += "0123456789abcdef"[v];
  }
  return out;
}

std::optional<std::vector<bool>> HexStrToBitArray(const std::optional<std::string>& hexData) {
  if (!hexData) return std::nullopt;
  std::vector<bool> bits;
  bits.reserve(hexData->size() * 4);
  for (char c : *hexData) {
    // Throws std::invalid_argument for a character that is not a hex digit, white space included.
    uint8_t v = ByteParse(std::string_view(&c, 1), NumberStyles::HexNumber);
    // Highest bit first, matching BitArrayToHexStr, so the two undo each other up to letter case.
    for (int b = 3; b >= 0; --b) bits.push_back(((v >> b) & 1) != 0);
  }
  return bits;
}

std::vector<uint8_t>& DecryptSrc(std::vector<uint8_t>& data, const std::vector<uint8_t>& Encryptkey) {
  if (Encryptkey.empty()) {
    engine::Log::Warning("DecryptSrc: empty key, data left as it is");
    return data;
  }
  // The key repeats over the data: with a 3-byte key, byte 4 uses key byte 1. A second pass with
  // the same key restores the data.
  for (size_t i = 0; i < data.size(); ++i) data[i] ^= Encryptkey[i % Encryptkey.size()];
  return data;
}

// ---- files --------------------------------------------------------------------

void DelectDir(const std::string& srcPath) {
  namespace fs = std::filesystem;
  // Filesystem errors are taken as codes and end the function without an exception, possibly with
  // some entries already gone.
  std::error_code ec;
  if (!fs::is_directory(srcPath, ec)) return;
  // Entries are collected first, because deleting while the iterator is open leaves it unspecified
  // whether it still sees the changes. The directory itself stays.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(srcPath, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) return;
  for (auto& p : entries) {
    fs::remove_all(p, ec);
    if (ec) return;
  }
}

void DeleteDirectory(const std::string& path) {
  namespace fs = std::filesystem;
  // Unlike DelectDir this removes the directory as well and lets std::filesystem::filesystem_error
  // through; a path that is no directory is left alone.
  if (!fs::is_directory(path)) return;
  fs::remove_all(path);
}

void DeleteFile(const std::string& path) {
  namespace fs = std::filesystem;
  // A missing file is no error. fs::remove also takes an empty directory and throws on one that is
  // not empty.
  if (fs::exists(path)) fs::remove(path);
}

}  // namespace Extensions
