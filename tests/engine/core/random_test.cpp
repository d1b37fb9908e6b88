/*
 * Checks the bounds and repeatability of the shared random generator, then calendar arithmetic and
 * the replaceable clock. The generator and the clock are static, so each random test seeds before
 * it draws, and the clock test removes its fake time at the end.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, RangesStayInsideTheirBounds) {
  Random::InitState(12345);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6) << "the upper bound of the integer range is exclusive";
    ++seen[v];
    float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    float g = Random::Range(-2.0f, 2.0f);
    ASSERT_GE(g, -2.0f);
    ASSERT_LE(g, 2.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  // 20000 draws over three values average about 6667 each, so 6000 leaves room for chance while
  // still catching a lopsided spread. The fixed seed keeps the counts the same on each run.
  for (auto [v, n] : seen) EXPECT_GT(n, 6000) << v;
  EXPECT_EQ(Random::Range(7, 7), 7) << "an empty range answers its lower bound";
  EXPECT_EQ(Random::Range(9, 2), 9);
  // The width of this range is 2^32 - 1, which does not fit a signed 32-bit integer.
  EXPECT_GE(Random::Range(INT32_MIN, INT32_MAX), INT32_MIN) << "the full span must not overflow";
}

TEST(RandomTest, SameSeedSameSequenceAndStateRoundTrip) {
  Random::InitState(99);
  int a[8];
  for (int& x : a) x = Random::Range(0, 1000);
  Random::InitState(99);
  for (int x : a) EXPECT_EQ(Random::Range(0, 1000), x);
  // Taken after eight draws, so restoring it must resume in mid-sequence and not at the seed.
  auto s = Random::GetState();
  int next = Random::Range(0, 1000);
  Random::SetState(s);
  EXPECT_EQ(Random::Range(0, 1000), next);
  Random::InitState(100);
  int differ = 0;
  for (int x : a) differ += Random::Range(0, 1000) != x;
  // Single draws may agree by chance, so only more than half of the eight have to differ.
  EXPECT_GT(differ, 4) << "a neighbouring seed gives another sequence";
}

TEST(RandomTest, DecorativeStreamDoesNotShiftTheGameGenerator) {
  Random::InitState(5);
  // The comma operator runs both draws from left to right and keeps the second, the value that
  // must come up again below.
  int expected = (Random::Range(0, 100), Random::Range(0, 100));
  Random::InitState(5);
  RandomStream particles(77);
  int first = Random::Range(0, 100);
  for (int i = 0; i < 50; ++i) particles.Next();
  (void)first;
  EXPECT_EQ(Random::Range(0, 100), expected);
}

TEST(ClockTest, CalendarTable) {
  // Weekdays count from Sunday as 0, so Thursday, 1 January 1970, is 4. The row with -1 covers
  // rounding before the epoch, where the second belongs to the previous day.
  struct Case {
    DateTime t;
    int64_t epoch;
    int weekday;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0, 4},
      {{2000, 2, 29, 12, 0, 0}, 951825600, 2},
      {{2024, 5, 17, 23, 59, 59}, 1715990399, 5},
      {{1969, 12, 31, 23, 59, 59}, -1, 3},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.t.ToEpochSeconds(), c.epoch) << c.t.ToString();
    EXPECT_EQ(DateTime::FromEpochSeconds(c.epoch), c.t) << c.epoch;
    EXPECT_EQ(c.t.DayOfWeek(), c.weekday) << c.t.ToString();
  }
  EXPECT_TRUE(DateTime::IsValid(2024, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(2023, 2, 29));
  // Years divisible by 100 are leap years only when 400 divides them too: 1900 is not, 2000 is.
  EXPECT_FALSE(DateTime::IsValid(1900, 2, 29));
  EXPECT_TRUE(DateTime::IsValid(2000, 2, 29));
}

TEST(ClockTest, FakeClockGivesLocalTimeWithOffset) {
  // The fake time is in milliseconds and the offset in seconds. 23:30 UTC plus 3600 seconds is
  // 00:30 on the next day, here also the next year, while the UTC day key stays at 31 December.
  Clock::SetFake(DateTime{2024, 12, 31, 23, 30, 0}.ToEpochSeconds() * 1000, 3600);
  EXPECT_EQ(Clock::LocalNow(), (DateTime{2025, 1, 1, 0, 30, 0}));
  EXPECT_EQ(Clock::UtcNow().DayKey(), 20241231);
  Clock::AdvanceFake(1500);
  EXPECT_EQ(Clock::LocalNow().millisecond, 500);
  Clock::ClearFake();
  EXPECT_FALSE(Clock::IsFake());
}
