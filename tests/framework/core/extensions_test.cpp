/*
 * Checks date formatting by .NET patterns and the strict parsing of 64-bit integers. The fixture
 * sets the world's clock to a fixed local time, so each pattern has one exact result. The same
 * table is run again under a German locale, which must change nothing. A malformed pattern is
 * logged and gives empty text, while a malformed number throws.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "framework/core/Extensions.h"
#include "tests/support/World.h"

namespace Ext = ZQGameFramework::Core::Extensions;

namespace {
class ExtensionsTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Friday 2024-03-15 09:05:07.123 local, one hour east of UTC.
    engine::DateTime local{2024, 3, 15, 9, 5, 7, 0};
    // SetClock takes UTC milliseconds and the offset in seconds: 09:05:07 local less 3600 s is
    // 08:05:07 UTC, the time that the "r" pattern prints.
    world().SetClock((local.ToEpochSeconds() - 3600) * 1000 + 123, 3600);
  }
};

struct Pattern {
  const char* pattern;
  const char* expected;
};
// A single letter is a standard format, so "d" gives the whole date, while "%d" gives just the
// day, 15. F drops trailing zeros where f keeps them: "FFFFF" prints 123, not 12300.
const Pattern kPatterns[] = {
    {"yyyy-MM-dd HH:mm:ss ", "2024-03-15 09:05:07 "},
    {"yyyyMMddHHmmssfff", "20240315090507123"},
    {"HH:mm:ss.fff", "09:05:07.123"},
    {"HH:mm:ss.FFFFF", "09:05:07.123"},
    {"ss.F", "07.1"},
    {"d/M/yy h:m:s tt", "15/3/24 9:5:7 AM"},
    {"ddd dddd MMM MMMM", "Fri Friday Mar March"},
    {"zzz z zz K", "+01:00 +1 +01 +01:00"},
    {"'Day' dd \\o\\f MM", "Day 15 of 03"},
    {"%d", "15"},
    {"yyyyy", "02024"},
    {"", "03/15/2024 09:05:07"},
    {"d", "03/15/2024"},
    {"s", "2024-03-15T09:05:07"},
    {"o", "2024-03-15T09:05:07.1230000+01:00"},
    {"r", "Fri, 15 Mar 2024 08:05:07 GMT"},
    {"D", "Friday, 15 March 2024"},
};
}  // namespace

TEST_F(ExtensionsTest, DateTimeNowToStringFollowsDotNetPatterns) {
  for (const Pattern& p : kPatterns) EXPECT_EQ(Ext::DateTimeNowToString(p.pattern), p.expected) << p.pattern;
}

TEST_F(ExtensionsTest, TextIsTheSameUnderAGermanLocale) {
  // Copied into a string at once, since later setlocale calls may overwrite the returned text.
  std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  for (const Pattern& p : kPatterns) EXPECT_EQ(Ext::DateTimeNowToString(p.pattern), p.expected) << p.pattern;
  EXPECT_EQ(Ext::LongParse(" -1234 "), -1234);
  EXPECT_THROW(Ext::LongParse("1.234"), std::invalid_argument);
  std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(ExtensionsTest, MalformedPatternIsLoggedAndGivesEmptyText) {
  // Among them an unclosed quote, a trailing backslash and eight f's, one more than the seven .NET
  // allows.
  for (const char* bad : {"Q", "'open", "ffffffff", "HH\\", "%", "%%"}) {
    engine::LogCapture log;
    EXPECT_EQ(Ext::DateTimeNowToString(bad), "") << bad;
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "DateTimeNowToString"), 1) << bad;
  }
}

TEST(LongParse, ReadsWholeNumbersAndThrowsOnAnythingElse) {
  struct Good {
    const char* text;
    int64_t value;
  };
  const Good good[] = {
      {"0", 0},
      {"42", 42},
      {"+42", 42},
      {"-42", -42},
      {" \t 7 \n", 7},
      {"-0", 0},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"0012", 12},
  };
  for (const Good& g : good) EXPECT_EQ(Ext::LongParse(g.text), g.value) << g.text;

  // Spaces are accepted around a number, but not inside it or after its sign.
  for (const char* bad : {"", " ", "+", "-", "1.5", "1,000", "12a", "- 5", "+-5", "--5", "0x10", "1e3", "1 2"})
    EXPECT_THROW(Ext::LongParse(bad), std::invalid_argument) << '"' << bad << '"';
  // Well-formed numbers beyond the 64-bit limits, the first two by exactly one, throw a different
  // type from malformed text.
  for (const char* big : {"9223372036854775808", "-9223372036854775809", "99999999999999999999"})
    EXPECT_THROW(Ext::LongParse(big), std::out_of_range) << big;
}
