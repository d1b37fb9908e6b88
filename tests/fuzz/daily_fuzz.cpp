// daily.bytes: any bytes read as the calendar, then the counts the screens ask for.
#include <cstddef>
#include <cstdint>

#include "screens/DailyChallenge/DailyDate.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::InitGame();
  fuzz_support::WriteFile(fuzz_support::PersistentDir() + "/" + DailyDate::kFileName, fuzz_support::AsText(data, size));
  DailyDate calendar;
  (void)calendar.GetAllCompleteCount();
  (void)calendar.GetMonthCompleteCount(2024, 2);
  (void)calendar.IsMonthComplete(2024, 2);
  (void)calendar.GetDailyCompleteCount(2024, 2, 29);
  (void)calendar.FileText();
  return 0;
}
