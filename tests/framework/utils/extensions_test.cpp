/*
 * Tests free functions that turn text into numbers, dates and bits and back, and a few that delete
 * files. Most tests are tables of input and expected result; where a function can fail in several
 * ways, the table or the checks after it name the exception. The strict parsers throw, while the
 * TryParse family returns false and writes 0. The time and file tests run in an engine world,
 * which supplies a settable clock and a folder.
 */
#include "framework/utils/Extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/framework/utils/comma_locale.h"
#include "tests/support/World.h"

namespace {

namespace fs = std::filesystem;
using namespace Extensions;

// Malformed stands for std::invalid_argument and Range for std::out_of_range; the two must not be
// mixed up.
enum class Fails { No, Malformed, Range };

// The value counts only when fails is No.
struct IntCase {
  const char* text;
  int64_t value;
  Fails fails;
};

// Runs a table through any parser that takes text. SCOPED_TRACE adds the input to a failure
// message, since the checks alone would not tell which row failed.
template <size_t N, class Parse>
void CheckIntegral(const IntCase (&cases)[N], Parse parse) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.fails == Fails::No) {
      EXPECT_EQ(parse(c.text), c.value);
    } else if (c.fails == Fails::Malformed) {
      EXPECT_THROW(parse(c.text), std::invalid_argument);
    } else {
      EXPECT_THROW(parse(c.text), std::out_of_range);
    }
  }
}

TEST(ExtensionsParse, IntegerSyntax) {
  // An empty text gives 0, but a single space is malformed. Spaces around the digits are allowed,
  // spaces after the sign are not, and thousands commas are refused.
  const IntCase ints[] = {
      {"", 0, Fails::No},           {" 12", 12, Fails::No},          {"12\t", 12, Fails::No},
      {"-5", -5, Fails::No},        {"+7", 7, Fails::No},             {"2147483647", 2147483647, Fails::No},
      {"-2147483648", -2147483648LL, Fails::No}, {"2147483648", 0, Fails::Range}, {"1.5", 0, Fails::Malformed},
      {"1,000", 0, Fails::Malformed}, {"abc", 0, Fails::Malformed},  {" ", 0, Fails::Malformed},
      {"- 5", 0, Fails::Malformed}, {"12a", 0, Fails::Malformed},    {"5-", 0, Fails::Malformed}};
  CheckIntegral(ints, IntParse);

  // Unlike IntParse, LongParse refuses an empty text.
  const IntCase longs[] = {{"9223372036854775807", INT64_MAX, Fails::No},
                           {"-9223372036854775808", INT64_MIN, Fails::No},
                           {"9223372036854775808", 0, Fails::Range},
                           {"", 0, Fails::Malformed}};
  CheckIntegral(longs, LongParse);

  EXPECT_EQ(ByteParse("255"), 255);
  EXPECT_THROW(ByteParse("256"), std::out_of_range);
  EXPECT_THROW(ByteParse("-1"), std::out_of_range);
  // A minus sign is accepted as long as the value is in range, so "-0" passes where "-1" does not.
  EXPECT_EQ(ByteParse("-0"), 0);
  EXPECT_EQ(ByteParse("fF", NumberStyles::HexNumber), 255);
  // Hexadecimal text may have spaces around it and digits in either case, but no 0x prefix.
  EXPECT_EQ(ByteParse(" 0a ", NumberStyles::HexNumber), 10);
  EXPECT_THROW(ByteParse("100", NumberStyles::HexNumber), std::out_of_range);
  EXPECT_THROW(ByteParse("1g", NumberStyles::HexNumber), std::invalid_argument);
  uint8_t b = 9;
  EXPECT_FALSE(ByteTryParse("0x1", NumberStyles::HexNumber, b));
  // A failed try overwrites the earlier 9 with 0, so a caller cannot keep a default in the
  // variable.
  EXPECT_EQ(b, 0);
}

TEST(ExtensionsParse, TryParseTakesTheLiberalSyntax) {
  struct Case {
    const char* text;
    // Accepted here are thousands commas, a sign after the digits, parentheses for a negative
    // number, a currency sign (the two bytes C2 A4) and an exponent. The value must still be
    // whole: "1.0" gives 1, while "1.5" fails.
    bool ok;
    int value;
  } cases[] = {{"1,000", true, 1000}, {"(42)", true, -42},  {"42-", true, -42},   {" \xC2\xA4" "5 ", true, 5},
               {"1e3", true, 1000},   {"1.0", true, 1},     {"+ 1", false, 0},    {"1.5", false, 0},
               {"abc", false, 0},     {"", false, 0},       {",5", false, 0},     {"2147483648", false, 0},
               {"(5", false, 0},      {"-5-", false, 0},    {"1e", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from 77 shows that the result is written on failure too.
    int result = 77;
    EXPECT_EQ(IntTryParse(c.text, result), c.ok);
    EXPECT_EQ(result, c.value);
  }
  int64_t l = 1;
  // The digits without their sign are one more than INT64_MAX, so they cannot be read as a
  // positive number first and negated afterwards.
  EXPECT_TRUE(LongTryParse("-9,223,372,036,854,775,808", l));
  EXPECT_EQ(l, INT64_MIN);
  double d = 1;
  // The parentheses negate and the exponent scales: 1,234.5 times 0.1 is 123.45, so the result is
  // -123.45.
  EXPECT_TRUE(DoubleTryParse("(1,234.5e-1)", d));
  EXPECT_DOUBLE_EQ(d, -123.45);
  float f = 1;
  EXPECT_FALSE(FloatTryParse("1e39", f));
  EXPECT_EQ(f, 0);
}

TEST(ExtensionsParse, FloatSyntax) {
  struct Case {
    const char* text;
    // Commas in the whole part are dropped without a look at the grouping, so "1,5" is 15. The
    // value 1e-60 is too small for a float and becomes 0, which is not an error.
    double value;
  } ok[] = {{"1.5", 1.5},       {"-0.25", -0.25},    {"1e3", 1000},  {"2.5E-1", 0.25},
            {"1,234.5", 1234.5}, {" 3 ", 3},         {"1,5", 15},    {".5", 0.5},
            {"5.", 5},           {"1e-60", 0}};
  for (const auto& c : ok) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(FloatParse(c.text), static_cast<float>(c.value));
    // The table holds the float result, so the one text that a double can still represent needs
    // its own expected value.
    EXPECT_DOUBLE_EQ(DoubleParse(c.text), c.text == std::string("1e-60") ? 1e-60 : c.value);
  }
  EXPECT_EQ(FloatParse("0.1"), 0.1f);  // rounded once, straight to float
  EXPECT_TRUE(std::isinf(FloatParse("Infinity")));
  EXPECT_LT(DoubleParse("-Infinity"), 0);
  EXPECT_TRUE(std::isnan(DoubleParse("NaN")));
  // Too large is an error, unlike too small: 1e39 is past the largest float, about 3.4e38, but
  // fits a double, for which 1e400 is too much.
  EXPECT_THROW(FloatParse("1e39"), std::out_of_range);
  EXPECT_DOUBLE_EQ(DoubleParse("1e39"), 1e39);
  EXPECT_THROW(DoubleParse("1e400"), std::out_of_range);
  // The form "(1)" is refused here, although the TryParse functions take it as -1.
  for (const char* bad : {"", "abc", "1.2.3", "1e", "--1", "(1)", "1 2"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(FloatParse(bad), std::invalid_argument);
  }
}

// Number text must not follow the process locale: the game's files are read
// the same on every phone.
TEST(ExtensionsParse, UnaffectedByACommaLocale) {
  // The locale lasts as long as this object; its destructor puts things back when the test ends,
  // also after a failed check.
  utils_test::ScopedCommaLocale locale;
  EXPECT_FLOAT_EQ(FloatParse("1.5"), 1.5f);
  EXPECT_DOUBLE_EQ(DoubleParse("1,234.5"), 1234.5);
  EXPECT_EQ(ConvertToString(1.5f), "1.5");
  // Following the locale would give 1.234.567.
  EXPECT_EQ(ConvertToString(1234567), "1234567");
  EXPECT_EQ(ConvertToInt32(std::string("1234")), 1234);
  if (!locale.german()) RecordProperty("note", "no German C locale installed; the C++ locale was changed only");
}

TEST(ExtensionsConvert, ValuesOfEveryKind) {
  // An empty Value converts to a neutral result in each function: "" here, then 0, false and 0
  // below.
  EXPECT_EQ(ConvertToString(Value{}), "");
  EXPECT_EQ(ConvertToString(std::string("abc")), "abc");
  EXPECT_EQ(ConvertToString(true), "True");
  EXPECT_EQ(ConvertToString(int64_t{-42}), "-42");
  // Large numbers switch to an exponent with a capital E and a sign.
  EXPECT_EQ(ConvertToString(1e20f), "1E+20");
  EXPECT_EQ(ConvertToString(0.1), "0.1");
  EXPECT_EQ(ConvertToString(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(ConvertToString(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(ConvertToString(std::nan("")), "NaN");

  EXPECT_EQ(ConvertToSingle(Value{}), 0);
  EXPECT_EQ(ConvertToSingle(std::string("2.5")), 2.5f);
  EXPECT_EQ(ConvertToSingle(true), 1);
  EXPECT_EQ(ConvertToSingle(3), 3);
  EXPECT_THROW(ConvertToSingle(std::string("x")), std::invalid_argument);

  EXPECT_FALSE(ConvertToBoolean(Value{}));
  // Case and surrounding spaces do not matter, but no words other than true and false are
  // accepted.
  EXPECT_TRUE(ConvertToBoolean(std::string("TRUE")));
  EXPECT_FALSE(ConvertToBoolean(std::string(" false ")));
  EXPECT_THROW(ConvertToBoolean(std::string("yes")), std::invalid_argument);
  EXPECT_FALSE(ConvertToBoolean(0));
  EXPECT_TRUE(ConvertToBoolean(2));
  EXPECT_TRUE(ConvertToBoolean(0.5));

  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  const std::pair<double, int> rounding[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {-0.6, -1}};
  for (auto [v, expected] : rounding) EXPECT_EQ(ConvertToInt32(v), expected) << v;
  EXPECT_EQ(ConvertToInt32(Value{}), 0);
  EXPECT_EQ(ConvertToInt32(std::string(" -12 ")), -12);
  // An empty string is an error here, unlike an empty Value and unlike IntParse.
  EXPECT_THROW(ConvertToInt32(std::string("")), std::invalid_argument);
  EXPECT_THROW(ConvertToInt32(std::string("1.5")), std::invalid_argument);
  EXPECT_THROW(ConvertToInt32(1e10), std::out_of_range);
  // NaN is treated as out of range, and so is a 64-bit integer beyond the int limits.
  EXPECT_THROW(ConvertToInt32(std::nan("")), std::out_of_range);
  EXPECT_THROW(ConvertToInt32(int64_t{1} << 40), std::out_of_range);
}

TEST(ExtensionsNumerals, RomanAndChinese) {
  // Zero and negative numbers have no numeral and give an empty text. Past 3999 further M signs
  // are added, so 4000 is "MMMM".
  const std::pair<int, const char*> roman[] = {
      {1994, "MCMXCIV"}, {0, ""}, {-3, ""}, {4, "IV"}, {58, "LVIII"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"}};
  for (auto [n, text] : roman) EXPECT_EQ(IntToRoman(n), text) << n;

  const std::pair<int, const char*> chinese[] = {
      {105, "一百十五"}, {20, "二十"}, {0, ""}, {7, "七"}, {10, "一十"}, {12345, "一万二千三百四十五"},
      {999999999, "九亿九千九百九十九万九千九百九十九"}};
  for (auto [n, text] : chinese) EXPECT_EQ(IntToChanese(n), text) << n;
  engine::LogCapture log;
  // The accepted range ends at 999999999. Outside it the text is empty and a warning is logged;
  // the capture starts after the table above, so it counts these two calls alone.
  EXPECT_EQ(IntToChanese(-1), "");
  EXPECT_EQ(IntToChanese(1000000000), "");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "IntToChanese"), 2);
}

TEST(ExtensionsText, ParseStringUnescapes) {
  const std::pair<const char*, const char*> cases[] = {
      {"\\na#\\\"", "\na,\""},
      {"a\xEF\xBC\x8C" "b#c", "a,b,c"},
      {"\\t\\r\\b\\f", "\t\r\b\f"},
      {"\\/\\'\\\\", "/'\\"},
      {"\\#", ","},
      {"\\x\\\xC3\xA9z", "z"},  // unknown escapes, a two-byte one included, emit nothing
      {"end\\", "end"},
      {"\\u0110z", "6z"},
      {"\\u1é11!", "f!"},
      {"plain \xE6\xBC\xA2", "plain \xE6\xBC\xA2"}};
  for (auto [in, out] : cases) EXPECT_EQ(ParseString(in), out) << in;

  engine::LogCapture log;
  EXPECT_EQ(ParseString("ok\\u01"), "ok");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ParseString"), 1);
}

TEST(ExtensionsText, BitsAndHex) {
  // The first character is the highest bit, and a character other than 0 counts as 1, so "x0x0"
  // reads as 1010, which is a. Any length but four gives the null character.
  const std::pair<const char*, char> hex[] = {
      {"1010", 'a'}, {"0000", '0'}, {"1111", 'f'}, {"x0x0", 'a'}, {"101", '\0'}, {"10100", '\0'}, {"", '\0'}};
  for (auto [bits, c] : hex) EXPECT_EQ(BitStrToHexChar(bits), c) << bits;

  // Four bits make one digit: 1010 is a and 0001 is 1. A count that four does not divide throws,
  // as the three bits below show.
  EXPECT_EQ(BitArrayToHexStr({true, false, true, false, false, false, false, true}), "a1");
  EXPECT_EQ(BitArrayToHexStr({}), "");
  EXPECT_THROW(BitArrayToHexStr({true, false, true}), std::invalid_argument);

  // A missing text gives a missing result, not an empty array.
  EXPECT_FALSE(HexStrToBitArray(std::nullopt).has_value());
  EXPECT_EQ(*HexStrToBitArray(std::string("F")), (std::vector<bool>{true, true, true, true}));
  // The way back writes lower-case digits, so the case of the input is lost.
  EXPECT_EQ(BitArrayToHexStr(*HexStrToBitArray(std::string("0f9A"))), "0f9a");
  EXPECT_THROW(HexStrToBitArray(std::string("0g")), std::invalid_argument);
  EXPECT_THROW(HexStrToBitArray(std::string("0 ")), std::invalid_argument);
}

TEST(ExtensionsText, DecryptSrcRepeatsTheKeyAndUndoesItself) {
  std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  const std::vector<uint8_t> key = {0xFF, 0x0F};
  // The work is done in place and the same vector is returned. Each byte is combined by exclusive
  // or with the key, which repeats: 1 with FF gives FE, 2 with 0F gives 0D, and 3 starts the key
  // again and gives FC. A second pass with the same key therefore restores the data.
  EXPECT_EQ(&DecryptSrc(data, key), &data);
  EXPECT_EQ(data, (std::vector<uint8_t>{0xFE, 0x0D, 0xFC, 0x0B, 0xFA}));
  DecryptSrc(data, key);
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  // An empty key leaves the data as it is.
  DecryptSrc(data, {});
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

class ExtensionsTime : public testing_world::WorldTest {};

TEST_F(ExtensionsTime, NowInPatterns) {
  // Tuesday 2024-03-05 14:07:09.042 local, one hour east of UTC.
  engine::DateTime local{2024, 3, 5, 14, 7, 9, 42};
  // The clock takes UTC milliseconds and an offset in seconds, so the hour is subtracted here and
  // given again as 3600. The 42 ms are added apart, after the change from seconds.
  world().SetClock((local.ToEpochSeconds() - 3600) * 1000 + 42, 3600);
  // A single letter names a whole standard pattern, so "d" is the full date, while "%d" asks for
  // the day alone. F digits drop trailing zeros where f digits keep them: 42 ms is .04 with FF and
  // .042 with FFFF. Quoted text and a character after a backslash are copied as they stand.
  const std::pair<const char*, const char*> cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
      {"yy/M/d h:m:s tt", "24/3/5 2:7:9 PM"},
      {"dddd, MMMM dd", "Tuesday, March 05"},
      {"ddd MMM t", "Tue Mar P"},
      {"HH:mm:ss.fff", "14:07:09.042"},
      {"ss.FF|ss.FFFF", "09.04|09.042"},
      {"'Day' d \"of\" M\\y", "Day 5 of 3y"},
      {"%d", "5"},
      {"zzz z", "+01:00 +1"},
      {"G", "03/05/2024 14:07:09"},
      {"", "03/05/2024 14:07:09"},
      {"d", "03/05/2024"},
      {"s", "2024-03-05T14:07:09"},
      {"u", "2024-03-05 14:07:09Z"},  // the local value with a Z, as the sortable pattern does
      {"o", "2024-03-05T14:07:09.0420000+01:00"}};
  for (auto [pattern, text] : cases) EXPECT_EQ(DateTimeNowToString(pattern), text) << pattern;
  // These are an unknown letter, too many fraction digits, a quote left open and a percent sign
  // with nothing after it.
  for (const char* bad : {"Q", "ffffffff", "'open", "%"}) EXPECT_THROW(DateTimeNowToString(bad), std::invalid_argument) << bad;
}

TEST_F(ExtensionsTime, ParseAndDifference) {
  struct Case {
    const char* text;
    // With slashes and the year last, the month comes first: 03/05/2024 is 5 March. A missing time
    // means midnight, a missing date means the clock's current day, and 12 AM is hour 0.
    engine::DateTime value;
  } cases[] = {{"2024-03-05 14:07:09", {2024, 3, 5, 14, 7, 9, 0}},
               {" 2024/3/5 ", {2024, 3, 5, 0, 0, 0, 0}},
               {"03/05/2024 2:07 PM", {2024, 3, 5, 14, 7, 0, 0}},
               {"12/31/2023 12:00:00 AM", {2023, 12, 31, 0, 0, 0, 0}},
               {"2024-02-29T23:59:59.5", {2024, 2, 29, 23, 59, 59, 500}},
               {"2024.02.29", {2024, 2, 29, 0, 0, 0, 0}},
               {"08:30", {2024, 5, 17, 8, 30, 0, 0}}};  // the world's today
  for (const auto& c : cases) EXPECT_EQ(DateTimeParse(c.text), c.value) << c.text;
  for (const char* bad : {"", "abc", "2023-02-29", "2024-13-01", "2024-03-05 25:00", "05-03-2024", "2024-03-05x",
                          "13:00 PM", "2024-03-05 10:61"})
    EXPECT_THROW(DateTimeParse(bad), std::invalid_argument) << bad;

  // The two times are 86401.001 s apart, 29 February included. The fraction is cut off, not
  // rounded, as 1.999 giving 1 shows below, and the order of the arguments does not matter.
  engine::DateTime a{2024, 2, 28, 23, 59, 59, 999}, b{2024, 3, 1, 0, 0, 1, 0};
  EXPECT_EQ(GetSubSeconds(a, b), 86401);
  EXPECT_EQ(GetSubSeconds(b, a), 86401);
  EXPECT_EQ(GetSubSeconds({2024, 1, 1, 10, 0, 0, 0}, {2024, 1, 1, 10, 0, 1, 999}), 1);
}

class ExtensionsFiles : public testing_world::WorldTest {
 protected:
  // Creates the missing parent folders and a one-byte file; the stream is closed again before the
  // path is returned.
  fs::path Make(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
    return p;
  }
};

// DelectDir empties a folder, subfolders included, but keeps the folder itself; DeleteDirectory
// removes it as well. A path that does not exist is no error for either of them, nor for
// DeleteFile.
TEST_F(ExtensionsFiles, DeleteHelpers) {
  const fs::path root = world().dir() / "tree";
  Make(root / "a.txt");
  Make(root / "sub" / "deep" / "b.txt");
  DelectDir(root.string());
  EXPECT_TRUE(fs::is_directory(root));
  EXPECT_TRUE(fs::is_empty(root));
  DelectDir((root / "missing").string());

  Make(root / "sub" / "c.txt");
  DeleteDirectory(root.string());
  EXPECT_FALSE(fs::exists(root));
  EXPECT_NO_THROW(DeleteDirectory(root.string()));

  fs::path file = Make(world().dir() / "f.dat");
  DeleteFile(file.string());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NO_THROW(DeleteFile(file.string()));
}

}  // namespace
