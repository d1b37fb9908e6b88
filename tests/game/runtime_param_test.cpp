/*
 * Checks RuntimeParam, the settings object that loads stored preferences, counts days and starts,
 * and works out row time and board geometry. The first GetInstance() in a test does the start
 * work, so preferences, clock and screen size have to be set before it. The tests then compare the
 * object's getters and static fields with the stored keys, the log and the journalled analytics
 * calls. Most of them are tables of cases run through one parameterised body, and ForgetInstance()
 * allows a second start within one test.
 */
#include "game/RuntimeParam.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

using engine::Prefs::GetInt;
using testing_world::WorldTest;

using journal::events::UserProperty;
// Counts what the journal holds since it was last cleared, so a test with two starts must clear it
// between them or the first start's calls are counted too.
int CountCalls(const std::string& channel, const std::string& first) { return journal::events::Count(channel, first); }

class RuntimeParamTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
  }
  // Writes straight to Prefs instead of through the setters, so a case can hold values the setters
  // would not store, such as 2 for a flag. It has to run before the first GetInstance(), because
  // the start is what reads these keys.
  static void Store(const std::vector<std::pair<const char*, int>>& prefs) {
    for (const auto& [key, value] : prefs) engine::Prefs::SetInt(key, value);
  }
};

// ---------------------------------------------------------------- day bookkeeping

struct DayCase {
  const char* name;
  // Preferences present before the start. A key left out reads as 0: the cases without a continue
  // count expect 0, except on a first run.
  std::vector<std::pair<const char*, int>> stored;
  int year, month, day;  // local date of the start
  // Expected both from the getter and in the preferences, so a count raised only in memory would
  // fail.
  int dayCount;
  // A first day is also a new day, but not the reverse. An install with a last day and no first
  // day is not on its first day, even though today is stored as such.
  bool isFirstDay, isNewDay;
  int aahEvents;
  // Days are kept as year * 10000 + month * 100 + day, so 17 May 2024 is 20240517 and a plain
  // comparison of two numbers orders the dates.
  int firstDayKey;
  // Normally today, but a stored day later than the clock is kept: with 20240520 stored and a
  // clock at 20240517 the key stays 20240520.
  int lastDayKey;
  // 2 on a first run; otherwise the stored value is carried over unchanged.
  int nowContinueCount;
  // The stored count plus this start, so 4 becomes 5. At the largest int it stays where it is.
  int openAppCount;
};

class RuntimeParamDays : public RuntimeParamTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(RuntimeParamDays, InitKeepsTheDays) {
  const DayCase& c = GetParam();
  Store(c.stored);
  world().SetClockLocal(c.year, c.month, c.day, 9, 30);

  // The first call in the test, so the whole start runs here with the preferences and clock set
  // above.
  RuntimeParam& p = RuntimeParam::GetInstance();

  EXPECT_EQ(p.DayCount(), c.dayCount);
  EXPECT_EQ(GetInt(UserData::KeyDayCount), c.dayCount);
  EXPECT_EQ(p.IsFirstDay, c.isFirstDay);
  EXPECT_EQ(p.IsNewDay, c.isNewDay);
  EXPECT_EQ(CountCalls("SendYandexEvent", "AAH"), c.aahEvents);
  EXPECT_EQ(GetInt(UserData::KeyFirstDay), c.firstDayKey);
  EXPECT_EQ(p.FirstDay, c.firstDayKey);
  EXPECT_EQ(GetInt(UserData::KeyLastDay), c.lastDayKey);
  EXPECT_EQ(p.NowContinueCount(), c.nowContinueCount);
  EXPECT_EQ(p.OpenAppCount(), c.openAppCount);
  EXPECT_EQ(GetInt(UserData::KeyOpenAppCount), c.openAppCount);
  EXPECT_EQ(p.ToDayIsNotify(), c.isNewDay);
  // The login date is sent on the first day only. It stays empty when a missing first day is
  // merely filled in on a later day.
  EXPECT_EQ(UserProperty("zvb_first_login_date").empty(), !c.isFirstDay);
  EXPECT_EQ(UserProperty("gamedays"), std::to_string(c.dayCount));
  // Folds the three date parts into one number, so a single comparison covers the year, month and
  // day chosen at the start.
  EXPECT_EQ(RuntimeParam::selectYear * 10000 + RuntimeParam::selectMonth * 100 + RuntimeParam::selectDay,
            c.year * 10000 + c.month * 100 + c.day);
}

// An install with three counted days and four starts. The last day is left out on purpose, since
// Returning() adds it and each case differs in just that. The check flag is 1, so the new-user
// check does not run again.
const std::vector<std::pair<const char*, int>> kReturning = {
    {UserData::KeyDayCount, 3}, {UserData::KeyOpenAppCount, 4}, {UserData::KeyFirstDay, 20240510},
    {UserData::KeyNowContinueCount, 1}, {UserData::KeyCanCheckNewUser, 1}};

// Works on a copy, so the shared list never collects last days from several cases.
std::vector<std::pair<const char*, int>> Returning(int lastDay) {
  auto prefs = kReturning;
  prefs.push_back({UserData::KeyLastDay, lastDay});
  return prefs;
}

// The new-year case shows that a day counts as new when its number is larger, not when it is one
// more: 20231231 to 20240101 adds one day, 3 to 4. With the clock set back the number is smaller,
// so neither the count nor the last day changes.
INSTANTIATE_TEST_SUITE_P(
    Starts, RuntimeParamDays,
    ::testing::Values(
        DayCase{"FirstRun", {}, 2024, 5, 17, 1, true, true, 1, 20240517, 20240517, 2, 1},
        DayCase{"SameDay", Returning(20240517), 2024, 5, 17, 3, false, false, 0, 20240510, 20240517, 1, 5},
        DayCase{"NextDay", Returning(20240516), 2024, 5, 17, 4, false, true, 1, 20240510, 20240517, 1, 5},
        DayCase{"NewYear", Returning(20231231), 2024, 1, 1, 4, false, true, 1, 20240510, 20240101, 1, 5},
        DayCase{"ClockSetBack", Returning(20240520), 2024, 5, 17, 3, false, false, 0, 20240510, 20240520, 1, 5},
        // An install that has a last day but no first day takes today as its first day.
        DayCase{"NoFirstDayYet",
                {{UserData::KeyLastDay, 20240516}, {UserData::KeyDayCount, 3}, {UserData::KeyCanCheckNewUser, 1}},
                2024, 5, 17, 4, false, true, 1, 20240517, 20240517, 0, 1},
        // Counters at the largest int stay there instead of wrapping round.
        DayCase{"CountersAtTheTop",
                {{UserData::KeyLastDay, 20240516}, {UserData::KeyFirstDay, 20240510},
                 {UserData::KeyDayCount, std::numeric_limits<int>::max()},
                 {UserData::KeyOpenAppCount, std::numeric_limits<int>::max()}, {UserData::KeyCanCheckNewUser, 1}},
                2024, 5, 17, std::numeric_limits<int>::max(), false, true, 1, 20240510, 20240517, 0,
                std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// Records and counts that play cannot have made are refused at start, with a log line.
struct StoredCase {
  const char* name;
  const char* key;
  int stored;
  // What the getter must return. If it equals the stored value, the record was accepted and no
  // warning may appear; otherwise exactly one is expected.
  int used;
};

class RuntimeParamStored : public RuntimeParamTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(RuntimeParamStored, ImpossibleRecordsAreRefused) {
  const StoredCase& c = GetParam();
  // Last day equals today and a first day exists, so this is a plain repeat start. On a first run
  // the continue count would become 2 and hide what happened to the stored one.
  Store({{c.key, c.stored}, {UserData::KeyLastDay, 20240517}, {UserData::KeyFirstDay, 20240510}});
  world().SetClockLocal(2024, 5, 17, 9, 30);
  // Has to exist before GetInstance(), because the warning is logged during the start.
  engine::LogCapture log;
  RuntimeParam& p = RuntimeParam::GetInstance();
  // Held as std::string so that the comparisons below compare the text of the keys and not their
  // addresses.
  const std::string key = c.key;
  // The last branch takes whatever key is left, so a case with a new key needs its own branch here
  // or it would be checked against Best20Count().
  const int used = key == UserData::KeyBestNumber         ? p.BestNumber()
                   : key == UserData::KeyBestScore        ? p.BestScore()
                   : key == UserData::KeyNowContinueCount ? p.NowContinueCount()
                   : key == UserData::KeyNow20Count       ? p.Now20Count()
                                                          : p.Best20Count();
  EXPECT_EQ(used, c.used);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "cannot come from play"), c.used == c.stored ? 0 : 1);
}

// The best number is bounded on both sides: 99 is kept, while 100 and -3 become 0. The best score
// has only a lower bound, so even the largest int is kept.
INSTANTIATE_TEST_SUITE_P(
    Records, RuntimeParamStored,
    ::testing::Values(StoredCase{"BestNumberAtTheTopOfInt", UserData::KeyBestNumber, 2147483647, 0},
                      StoredCase{"BestNumberAbove99", UserData::KeyBestNumber, 100, 0},
                      StoredCase{"BestNumber99", UserData::KeyBestNumber, 99, 99},
                      StoredCase{"NegativeBestNumber", UserData::KeyBestNumber, -3, 0},
                      StoredCase{"NegativeBestScore", UserData::KeyBestScore, -1, 0},
                      StoredCase{"LargestBestScore", UserData::KeyBestScore, 2147483647, 2147483647},
                      StoredCase{"NegativeContinueCount", UserData::KeyNowContinueCount, -2, 0},
                      StoredCase{"NegativeTwenties", UserData::KeyNow20Count, -1, 0},
                      StoredCase{"NegativeBestTwenties", UserData::KeyBest20Count, -5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeParamTest, SecondStartKeepsTheDrawAndTheUserKind) {
  // The two starts use different seeds, so a second start that drew again would probably get
  // another number instead of the stored one.
  engine::Random::InitState(7);
  RuntimeParam& first = RuntimeParam::GetInstance();
  const int drawn = first.RandomTestNum();
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 4);
  EXPECT_EQ(GetInt(UserData::KeyRandomTest), drawn);
  EXPECT_TRUE(first.IsNewUser());
  first.SetTutorialOff(true);  // the first game's tutorial was finished

  // The preferences outlive the restart, which is why the start count reaches 2. ForgetInstance()
  // is needed as well: without it GetInstance() would hand back the object already set up.
  world().SimulateRestart();
  RuntimeParam::ForgetInstance();
  journal::Clear();
  engine::Random::InitState(12345);
  RuntimeParam& second = RuntimeParam::GetInstance();

  EXPECT_EQ(second.RandomTestNum(), drawn);
  EXPECT_EQ(second.OpenAppCount(), 2);
  EXPECT_EQ(second.DayCount(), 1);
  EXPECT_FALSE(second.IsNewDay);
  EXPECT_EQ(CountCalls("SendYandexEvent", "AAH"), 0);
  // The check ran once, on the first start: a new user stays new.
  EXPECT_TRUE(second.IsNewUser());
  EXPECT_EQ(UserData::NormalProgressTime, 10);
}

struct NewUserCase {
  const char* name;
  std::vector<std::pair<const char*, int>> stored;
  bool isNewUser;
  // Row time in seconds that the start sets by user kind: 10 for new users, 13 for old ones.
  int rowSeconds;
  const char* gmFb;
};

class RuntimeParamNewUser : public RuntimeParamTest, public ::testing::WithParamInterface<NewUserCase> {};

TEST_P(RuntimeParamNewUser, ChecksOnce) {
  const NewUserCase& c = GetParam();
  Store(c.stored);
  RuntimeParam& p = RuntimeParam::GetInstance();
  EXPECT_EQ(p.IsNewUser(), c.isNewUser);
  EXPECT_FALSE(p.CanCheckNewUser());
  // The key is stored inverted, so 1 goes with CanCheckNewUser() being false.
  EXPECT_EQ(GetInt(UserData::KeyCanCheckNewUser), 1);
  EXPECT_EQ(UserData::NormalProgressTime, c.rowSeconds);
  EXPECT_EQ(UserProperty("gm_fb"), c.gmFb);
  // The property is sent on every start, also when the check was already done earlier.
  EXPECT_EQ(CountCalls("SendYandexUserProperties", "gm_fb"), 1);
}

// An unchecked install is judged by its tutorial: not done means new, done means old. In the last
// case the check is marked done but no user kind is stored, which reads as 0 and so as old.
INSTANTIATE_TEST_SUITE_P(
    Users, RuntimeParamNewUser,
    ::testing::Values(NewUserCase{"FreshInstall", {}, true, 10, "new"},
                      NewUserCase{"TutorialAlreadyDone", {{UserData::KeyTutorial, 1}}, false, 13, "old"},
                      // Already checked: the stored answer holds even though the tutorial is done now.
                      NewUserCase{"CheckedBefore",
                                  {{UserData::KeyCanCheckNewUser, 1},
                                   {UserData::KeyIsNewUser, 1},
                                   {UserData::KeyTutorial, 1}},
                                  true, 10, "new"},
                      NewUserCase{"CheckedBeforeAsOld", {{UserData::KeyCanCheckNewUser, 1}}, false, 13, "old"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- setters

TEST_F(RuntimeParamTest, SettersWriteTheirKeysByTheirRules) {
  RuntimeParam& p = RuntimeParam::GetInstance();

  // Stored inverted: 0 means the check may still run.
  p.SetCanCheckNewUser(true);
  EXPECT_EQ(GetInt(UserData::KeyCanCheckNewUser), 0);
  p.SetCanCheckNewUser(false);
  EXPECT_EQ(GetInt(UserData::KeyCanCheckNewUser), 1);

  // The tutorial and rating flags are only ever written as 1.
  p.SetTutorialOff(false);
  p.SetRateOff(false);
  EXPECT_FALSE(engine::Prefs::HasKey(UserData::KeyTutorial));
  EXPECT_FALSE(engine::Prefs::HasKey(UserData::KeyRate));
  p.SetTutorialOff(true);
  p.SetRateOff(true);
  p.SetTutorialOff(false);
  p.SetRateOff(false);
  // Getter and key part ways here: the object follows the last call and says false, while the key
  // keeps the 1 from the call before. The next start would therefore read the tutorial as off.
  EXPECT_FALSE(p.TutorialOff());
  EXPECT_FALSE(p.RateOff());
  EXPECT_EQ(GetInt(UserData::KeyTutorial), 1);
  EXPECT_EQ(GetInt(UserData::KeyRate), 1);

  // The running game's 20s raise the best, never lower it.
  p.SetNow20Count(3);
  // The current count drops to 1, but the best stays at the 3 set just before.
  p.SetNow20Count(1);
  EXPECT_EQ(p.Best20Count(), 3);
  EXPECT_EQ(GetInt(UserData::KeyBest20Count), 3);
  EXPECT_EQ(GetInt(UserData::KeyNow20Count), 1);

  p.SetEveryGameTime(12.5f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(UserData::KeyEveryGameTime), 12.5f);
  p.SetCloseSound(true);
  EXPECT_EQ(GetInt(UserData::KeySound), 1);
  p.SetAllAdShowCount(4);
  EXPECT_EQ(GetInt(UserData::KeyAllAdShowCount), 4);
}

TEST_F(RuntimeParamTest, ReadsBooleansByTheirRules) {
  // "= 1" flags read other values as false; "not 0" flags read them as true.
  Store({{UserData::KeyIsNewUser, 2}, {UserData::KeyTutorial, 2}, {UserData::KeyShake, -1},
         {UserData::KeyCanCheckNewUser, 1}, {UserData::KeyDailyIsUnlock, 1}});
  // The check is marked as done in the stored keys, so the start leaves the stored user kind of 2
  // alone and the getter is tested on that value.
  RuntimeParam& p = RuntimeParam::GetInstance();
  EXPECT_FALSE(p.IsNewUser());
  EXPECT_TRUE(p.TutorialOff());
  EXPECT_TRUE(p.CloseShake());
  EXPECT_TRUE(p.DailyIsUnLock());
  EXPECT_FALSE(p.CloseSound());
}

// ---------------------------------------------------------------- highest number and row time

struct NumberCase {
  int rowSeconds;
  int set;
  int number;
  float maxProgressTime;
};

class RuntimeParamNumber : public RuntimeParamTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(RuntimeParamNumber, SetsRowTime) {
  const NumberCase& c = GetParam();
  RuntimeParam& p = RuntimeParam::GetInstance();
  // Set after GetInstance(), because the start writes this field itself, and before
  // SetNowNumber(), which derives the row time from it.
  UserData::NormalProgressTime = c.rowSeconds;
  p.SetNowNumber(c.set);
  EXPECT_EQ(p.NowNumber(), c.number);
  EXPECT_FLOAT_EQ(p.MaxProgressTime, c.maxProgressTime);
}

// The number never falls below 5, so 3 and -1 both give 5. The row time loses one second at each
// of 10, 15 and 20 and nothing after that: 13 becomes 12, 11, 10, and 31 still gives 10. With a
// base of 10 the result at 20 is 7.
INSTANTIATE_TEST_SUITE_P(Numbers, RuntimeParamNumber,
                         ::testing::Values(NumberCase{13, 3, 5, 13}, NumberCase{13, -1, 5, 13},
                                           NumberCase{13, 5, 5, 13}, NumberCase{13, 9, 9, 13},
                                           NumberCase{13, 10, 10, 12}, NumberCase{13, 14, 14, 12},
                                           NumberCase{13, 15, 15, 11}, NumberCase{13, 19, 19, 11},
                                           NumberCase{13, 20, 20, 10}, NumberCase{13, 31, 31, 10},
                                           NumberCase{10, 20, 20, 7}));

TEST_F(RuntimeParamTest, RowTimeFollowsTheNextNumberChange) {
  RuntimeParam& p = RuntimeParam::GetInstance();  // a new user: 10 s rows
  EXPECT_EQ(p.NowNumber(), 5);
  EXPECT_FLOAT_EQ(p.MaxProgressTime, 13);  // taken at construction, before the check
  UserData::NormalProgressTime = 12;       // remote configuration
  EXPECT_FLOAT_EQ(p.MaxProgressTime, 13);
  // Only this call brings the new base into effect; 6 is below the first step at 10, so the full
  // 12 seconds apply.
  p.SetNowNumber(6);
  EXPECT_FLOAT_EQ(p.MaxProgressTime, 12);
}

// ---------------------------------------------------------------- geometry

struct GeometryCase {
  const char* name;
  int width, height;
  float tile;
  // Six tiles and seven spaces wide, eight tiles and nine spaces high. For a tile of 136: 6 * 136
  // + 7 * 14 = 914 and 8 * 136 + 9 * 14 = 1214.
  engine::Vec2 gameSize;
  // Lower left corner of the board: half the width to the left, and half the height plus 60 down,
  // so -914 / 2 = -457 and -1214 / 2 - 60 = -667.
  engine::Vec3 firstPos;
  // Tile centres. Cell 0 lies one space and half a tile in from the corner, -457 + 14 + 68 = -375,
  // and each column or row adds 150. Cells outside 0 to 47 continue the grid: -3 is column 3 of
  // the row below the board, 50 is column 2 of the row above it.
  engine::Vec3 cell0, cell5, cell42, cell47, belowCol3, cell50;
};

class RuntimeParamGeometry : public RuntimeParamTest, public ::testing::WithParamInterface<GeometryCase> {};

void ExpectVec(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_P(RuntimeParamGeometry, Golden) {
  const GeometryCase& c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  // Called for its effect alone: the start fills the static geometry fields from the screen size
  // set above.
  RuntimeParam::GetInstance();

  EXPECT_FLOAT_EQ(RuntimeParam::ItemSize.x, c.tile);
  EXPECT_FLOAT_EQ(RuntimeParam::ItemSize.y, c.tile);
  EXPECT_FLOAT_EQ(RuntimeParam::HalfItemSize.x, c.tile / 2);
  EXPECT_FLOAT_EQ(RuntimeParam::ItemSpace, 14);
  EXPECT_FLOAT_EQ(RuntimeParam::GameSize.x, c.gameSize.x);
  EXPECT_FLOAT_EQ(RuntimeParam::GameSize.y, c.gameSize.y);
  ExpectVec(RuntimeParam::mFirstPos, c.firstPos);
  ASSERT_EQ(RuntimeParam::mItemPositions.size(), 48u);
  ExpectVec(RuntimeParam::mItemPositions[0], c.cell0);
  ExpectVec(RuntimeParam::GetItemPos(5), c.cell5);
  ExpectVec(RuntimeParam::GetItemPos(42), c.cell42);
  ExpectVec(RuntimeParam::GetItemPos(47), c.cell47);
  // The two-argument form takes column and row, so column 0 of row 7 is cell 7 * 6 + 0 = 42.
  ExpectVec(RuntimeParam::GetItemPos(0, 7), c.cell42);
  ExpectVec(RuntimeParam::GetItemPos(-3), c.belowCol3);
  ExpectVec(RuntimeParam::GetItemPos(50), c.cell50);

  const float px = 177.77779f;
  EXPECT_FLOAT_EQ(RuntimeParam::NormalizePX, px);
  EXPECT_FLOAT_EQ(RuntimeParam::WorldItemSize.x, c.tile / px);
  EXPECT_FLOAT_EQ(RuntimeParam::WorldItemSpace, 14 / px);
  // The world corners lie one space beyond the centres of cells 0 and 47, not at the tiles' outer
  // edges.
  EXPECT_FLOAT_EQ(RuntimeParam::WorldLefrDown.x, (c.cell0.x - 14) / px);
  EXPECT_FLOAT_EQ(RuntimeParam::WorldLefrDown.y, (c.cell0.y - 14) / px);
  EXPECT_FLOAT_EQ(RuntimeParam::WorldRightUp.x, (c.cell47.x + 14) / px);
  EXPECT_FLOAT_EQ(RuntimeParam::WorldRightUp.y, (c.cell47.y + 14) / px);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RuntimeParamGeometry,
    ::testing::Values(
        // Quotient 1: the larger tiles.
        GeometryCase{"Screen1080x2159", 1080, 2159, 136, {914, 1214}, {-457, -667, 0},
                     {-375, -585, 0}, {375, -585, 0}, {-375, 465, 0}, {375, 465, 0}, {75, -735, 0},
                     {-75, 615, 0}},
        // Quotient 2: smaller tiles.
        GeometryCase{"Screen1080x2160", 1080, 2160, 116, {794, 1054}, {-397, -587, 0},
                     {-325, -515, 0}, {325, -515, 0}, {-325, 395, 0}, {325, 395, 0}, {65, -645, 0},
                     {-65, 525, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- tile looks

TEST(RuntimeParamLooks, LookIndexRepeatsEvery30) {
  // Looks run from 1 to 30, not from 0: 30 keeps look 30 and 31 starts again at 1. For 95, three
  // full rounds are 90, which leaves 5.
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {5, 5}, {30, 30}, {31, 1}, {60, 30}, {61, 1}, {95, 5}};
  for (auto [num, look] : cases) EXPECT_EQ(RuntimeParam::LookIndex(num), look) << num;
}

TEST_F(RuntimeParamTest, SetBlockImgColoursTheNumber) {
  engine::Object* tile = engine::Object::Create("Tile");
  auto* text = tile->AddComponent<engine::Text>();
  auto* image = tile->AddComponent<engine::Image>();

  const std::vector<std::pair<int, int>> cases = {{31, 1}, {60, 30}, {61, 1}, {7, 7}};
  for (auto [num, look] : cases) {
    RuntimeParam::SetBlockImg(num, image, text);
    EXPECT_EQ(text->text(), std::to_string(num));
    // Looks start at 1 and the table at 0, hence the minus one: 60 has look 30 and takes entry 29.
    EXPECT_EQ(text->color(), RuntimeParam::NumColors[look - 1]) << num;
  }
  RuntimeParam::SetBlockImg(9, nullptr, text);
  EXPECT_EQ(text->text(), "9");
  RuntimeParam::SetBlockImg(9, image, nullptr);  // an absent text is fine
}

TEST_F(RuntimeParamTest, SetBlockImgBelowOneLeavesTheTile) {
  engine::Object* tile = engine::Object::Create("Tile");
  auto* text = tile->AddComponent<engine::Text>();
  // Gives the tile a known text and colour first, so that the refused calls below can be seen to
  // change neither.
  RuntimeParam::SetBlockImg(8, nullptr, text);

  engine::LogCapture log;
  RuntimeParam::SetBlockImg(0, nullptr, text);
  RuntimeParam::SetBlockImg(-4, nullptr, text);
  EXPECT_EQ(text->text(), "8");
  EXPECT_EQ(text->color(), RuntimeParam::NumColors[7]);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "SetBlockImg"), 2);
}

TEST(RuntimeParamLooks, ColourTablesAreOpaqueBytes) {
  EXPECT_EQ(RuntimeParam::ItemColors[0], engine::Color::FromBytes(0x52, 0xEC, 0xFF));
  EXPECT_EQ(RuntimeParam::ItemColors[29], engine::Color::FromBytes(0xF5, 0x58, 0x39));
  EXPECT_EQ(RuntimeParam::NumColors[0], engine::Color::FromBytes(0x09, 0x45, 0x57));
  EXPECT_EQ(RuntimeParam::NumColors[22], engine::Color::FromBytes(0x00, 0x7D, 0x20));
}

// ---------------------------------------------------------------- seed

TEST_F(RuntimeParamTest, SeedCountsLocalSecondsModulo2To32) {
  // The last argument is the offset from UTC in seconds. The seed is 10 despite an offset of 3600,
  // so it counts the local clock reading as it stands and does not convert it to UTC.
  world().SetClockLocal(1970, 1, 1, 0, 0, 10, 3600);
  EXPECT_EQ(RuntimeParam::LocalTimeSeed(), 10u);
  world().SetClockLocal(2024, 5, 17, 12, 0, 0, -7200);
  EXPECT_EQ(RuntimeParam::LocalTimeSeed(), 1715947200u);
  // 2106-02-07 06:28:16 is 2^32 seconds: the count wraps.
  world().SetClockLocal(2106, 2, 7, 6, 28, 21);
  EXPECT_EQ(RuntimeParam::LocalTimeSeed(), 5u);
}

}  // namespace
