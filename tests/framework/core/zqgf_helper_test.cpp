/*
 * Checks the helper's switchable debug log, its clock in whole seconds, and what creating the
 * component does to the process locale. The world's clock is set by hand, so times are exact, and
 * tests that change the global locale put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/core/ZQGFHelper.h"
#include "tests/support/World.h"

using ZQGameFramework::Core::ZQGFHelper;

namespace {
class ZQGFHelperTest : public testing_world::WorldTest {};
}  // namespace

TEST_F(ZQGFHelperTest, DebugLogWritesOneTimeStampedLineOnlyWhenSwitchedOn) {
  world().SetClockLocal(2024, 3, 15, 9, 5, 7, 3600);
  engine::LogCapture log;
  ZQGFHelper::DebugLog("Download", "before switching on");
  // Logging is off until ShowLog is set, so the first call leaves no line at all.
  EXPECT_TRUE(log.Lines().empty());

  ZQGFHelper::ShowLog = true;
  ZQGFHelper::DebugLog("Download", "done");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
  // The stamp shows local time with each part padded to its width, so 9:05:07 becomes 09:05:07.
  EXPECT_EQ(log.Lines()[0].text, "2024-03-15 09:05:07 Download : done");

  world().SetClockLocal(2024, 12, 31, 23, 59, 59, -18000);
  ZQGFHelper::DebugLog("", "");
  // Empty arguments keep their separators, which leaves two spaces before the colon and one after
  // it.
  EXPECT_EQ(log.Lines().back().text, "2024-12-31 23:59:59  : ");
}

TEST_F(ZQGFHelperTest, EpochSecondsRoundHalvesToEven) {
  struct Case {
    int64_t utcMillis;
    int offsetSeconds;
    int64_t utc, local;
  };
  // 1.5 s and 2.5 s both give 2, whereas rounding halves up would give 3 for the latter. The
  // offset is added to the rounded value: 3500 ms gives 4, and with 7200 the local result is 7204.
  const Case cases[] = {
      {1500, 0, 2, 2},   {2500, 0, 2, 2},           {3500, 7200, 4, 7204},
      {2499, 0, 2, 2},   {2501, -3600, 3, -3597},   {1710493507000, 3600, 1710493507, 1710497107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utcMillis);
    world().SetClock(c.utcMillis, c.offsetSeconds);
    EXPECT_EQ(ZQGFHelper::GetCurUtcSecLong(), c.utc);
    EXPECT_EQ(ZQGFHelper::GetCurSecLong(), c.local);
  }
}

TEST_F(ZQGFHelperTest, CreatingTheComponentSetsTheInvariantLocaleAndCallsBack) {
  // Copied into a string because the buffer returned by setlocale may be overwritten by a later
  // call.
  std::string previous = std::setlocale(LC_ALL, nullptr);
  std::locale previousGlobal;
  int called = 0;
  // Set before the first GetInstance, since the callback fires when the component is created; the
  // second call finds it existing and adds nothing.
  ZQGFHelper::InitSucCallBack = [&called] { ++called; };
  ZQGFHelper::GetInstance();
  ZQGFHelper::GetInstance();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(std::locale(), std::locale::classic());
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  std::locale::global(previousGlobal);
  // Comes last because setting a named global C++ locale also changes the C locale.
  std::setlocale(LC_ALL, previous.c_str());
}
