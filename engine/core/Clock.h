#pragma once
// Wall clock with an injectable source, so that tests fix "now" and the time zone.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  auto operator<=>(const DateTime&) const = default;
  // Seconds from 1970-01-01 00:00 to this calendar time read as UTC.
  int64_t ToEpochSeconds() const;
  static DateTime FromEpochSeconds(int64_t seconds, int millisecond = 0);
  // Day of the week, 0 = Sunday.
  int DayOfWeek() const;
  int DayKey() const { return year * 10000 + month * 100 + day; }
  // "yyyy-MM-dd HH:mm:ss", culture-invariant.
  std::string ToString() const;
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static bool IsValid(int year, int month, int day);
};

namespace Clock {
// Milliseconds since 1970-01-01 00:00 UTC.
int64_t UtcNowMillis();
// Offset of local time from UTC in seconds at the current moment.
int LocalOffsetSeconds();
DateTime UtcNow();
DateTime LocalNow();
// Replace the source of "now" (tests). offsetSeconds is the local time zone.
void SetFake(int64_t utcMillis, int offsetSeconds);
void AdvanceFake(int64_t millis);
void ClearFake();
bool IsFake();
}  // namespace Clock

}  // namespace engine
