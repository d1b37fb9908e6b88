/*
 * Converts between calendar fields and seconds since 1970, and supplies the current time from the
 * system or from a fake. UtcNow and LocalNow both start from UtcNowMillis, so a fake set once
 * governs them all. The fake's values share one mutex, held only while they are read or written.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
// Days from civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from 1 March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years too, so that yoe stays within 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0: 1 March gives 0 and 1 May gives (153 * 2 + 2) / 5 = 61,
  // the days of March and April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era 4 and doe 135080 make 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0, so 10 and 11 are January and February, which the last line
  // moves back into the next calendar year.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

struct FakeClock {
  std::mutex mutex;
  bool active = false;
  int64_t utcMillis = 0;
  int offset = 0;
};
FakeClock& Fake() {
  static FakeClock f;
  return f;
}
}  // namespace

int64_t DateTime::ToEpochSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(int64_t seconds, int millisecond) {
  // Rounds down so that rest stays within 0..86399: -1 gives day -1 and rest 86399, which is
  // 1969-12-31 23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rest = seconds - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  t.millisecond = millisecond;
  return t;
}

int DateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Day 0 gives 4. Before 1970 the remainder can be negative: day -5 gives -1, corrected to 6, a
  // Saturday.
  int64_t w = (days + 4) % 7;  // 1970-01-01 was a Thursday
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An impossible month has no days, and the test also guards the table index below.
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::IsValid(int y, int m, int d) { return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m); }

namespace Clock {
int64_t UtcNowMillis() {
  {
    auto& f = Fake();
    std::lock_guard lock(f.mutex);
    if (f.active) return f.utcMillis;
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int LocalOffsetSeconds() {
  {
    auto& f = Fake();
    std::lock_guard lock(f.mutex);
    if (f.active) return f.offset;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

DateTime UtcNow() {
  int64_t ms = UtcNowMillis();
  // Rounds down as well, which keeps the millisecond within 0..999: -1 ms becomes second -1 and
  // millisecond 999.
  int64_t s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  return DateTime::FromEpochSeconds(s, static_cast<int>(ms - s * 1000));
}

DateTime LocalNow() {
  // Shifting the instant by the offset lets the UTC conversion produce local fields.
  int64_t ms = UtcNowMillis() + static_cast<int64_t>(LocalOffsetSeconds()) * 1000;
  int64_t s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  return DateTime::FromEpochSeconds(s, static_cast<int>(ms - s * 1000));
}

void SetFake(int64_t utcMillis, int offsetSeconds) {
  auto& f = Fake();
  std::lock_guard lock(f.mutex);
  f.active = true;
  f.utcMillis = utcMillis;
  f.offset = offsetSeconds;
}
void AdvanceFake(int64_t millis) {
  auto& f = Fake();
  std::lock_guard lock(f.mutex);
  // Shows only while a fake is active; SetFake overwrites the sum.
  f.utcMillis += millis;
}
void ClearFake() {
  auto& f = Fake();
  std::lock_guard lock(f.mutex);
  f.active = false;
}
bool IsFake() {
  auto& f = Fake();
  std::lock_guard lock(f.mutex);
  return f.active;
}
}  // namespace Clock
}  // namespace engine
