/*
 * Tests a set of static helpers for dates, divisors, UI layout, text encryption and XML files. The
 * calendar and divisor tests are plain tables of inputs and results. The other groups need an
 * engine world: for UI objects, for the password setting or for a folder to write in. Bad input is
 * answered in different ways, by a neutral value with a log line or by an exception, and the tests
 * fix which one applies.
 */
#include "framework/utils/CommUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/World.h"

// Reaches the two private XML helpers.
struct CommUtilsXmlAccess {
  static void Read(const std::string& path) { CommUtils().ReadXMLByPath(path); }
  static void Update(const std::string& path, const std::string& key, const std::string& value) {
    CommUtils().UpdateXMLData(path, key, value);
  }
};

namespace {

namespace fs = std::filesystem;

// Century years are leap years only when 400 divides them: 2000 has a 29 February and 2100 has
// not. Months outside 1 to 12 answer 31 rather than fail.
TEST(CommUtilsCalendar, DaysOfAMonth) {
  const struct {
    int year, month, days;
  } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {2023, 0, 31},
               {2023, -5, 31}, {2023, 13, 31}, {2023, 4, 30}, {2023, 12, 31}};
  for (auto c : cases) EXPECT_EQ(CommUtils::getDayCountByMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(CommUtilsCalendar, DateDiffAcrossLeapDaysAndYearEnds) {
  // Dates are packed as year, month and day in one integer. From 20240228 to 20240301 is 2 days
  // because 29 February lies between; the same span in 2100 is 1. The result is negative when the
  // end comes first, and a 0 on either side gives 0.
  const struct {
    int start, end, days;
  } cases[] = {{20240228, 20240301, 2},   {20240301, 20240228, -2}, {20230228, 20230301, 1},
               {20231231, 20240101, 1},   {20240101, 20250101, 366}, {20230101, 20240101, 365},
               {20000228, 20000301, 2},   {21000228, 21000301, 1},   {20240517, 20240517, 0},
               {0, 20240101, 0},          {20240101, 0, 0}};
  for (auto c : cases) EXPECT_EQ(CommUtils::DateDiff(c.start, c.end), c.days) << c.start << " -> " << c.end;

  // Each value has an impossible month or day, or a negative sign. Whichever side it is on, the
  // answer is 0 with one warning per call, hence two lines.
  for (int invalid : {20240230, 20230229, 20240431, 20240001, 20241301, 20240100, -20240101}) {
    engine::LogCapture log;
    EXPECT_EQ(CommUtils::DateDiff(invalid, 20240101), 0) << invalid;
    EXPECT_EQ(CommUtils::DateDiff(20240101, invalid), 0) << invalid;
    auto lines = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(lines.size(), 2u) << invalid;
    EXPECT_EQ(lines[0].rfind("DateDiff :", 0), 0u) << lines[0];
  }
}

TEST(CommUtilsCalendar, WeekDayAndDivisor) {
  // Weekdays run from 1 for Monday to 7 for Sunday; 2023-12-31 was a Sunday and gives 7, not 0.
  const struct {
    int y, m, d, weekday;
  } days[] = {{2024, 5, 17, 5}, {2024, 1, 1, 1}, {2000, 2, 29, 2}, {2023, 12, 31, 7}, {1970, 1, 1, 4}};
  for (auto c : days) EXPECT_EQ(CommUtils::getWeekDay(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;

  // The sign is dropped, and with one operand 0 the result is the other's absolute value, so (-4,
  // 0) gives 4.
  const struct {
    int a, b, gcd;
  } pairs[] = {{12, 18, 6}, {18, 12, 6}, {7, 13, 1}, {5, 0, 5}, {0, 5, 5}, {-4, 0, 4}, {-12, 18, 6}, {0, 0, 0},
               {INT_MAX, INT_MAX, INT_MAX}};
  for (auto c : pairs) EXPECT_EQ(CommUtils::GreatestCommonDivisor(c.a, c.b), c.gcd) << c.a << ", " << c.b;
  engine::LogCapture log;
  // The absolute value of INT_MIN, 2147483648, does not fit in an int, so the answer is 0 with a
  // warning.
  EXPECT_EQ(CommUtils::GreatestCommonDivisor(INT_MIN, 0), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

class CommUtilsLayout : public testing_world::WorldTest {
 protected:
  engine::Image* MakeImage(float width, float y = 0) {
    auto* image = engine::Object::Create("icon")->AddComponent<engine::Image>();
    image->transform().SetSizeDelta({width, 40});
    // The x of 999 is a marker that the layout must overwrite; y has to stay as given.
    image->transform().SetAnchoredPosition({999, y});
    return image;
  }
  engine::Text* MakeLabel(const std::string& text, float y = 0) {
    auto* label = engine::Object::Create("label")->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(40);
    label->transform().SetAnchoredPosition({999, y});
    return label;
  }
};

// Each side moves out by half the other side's width plus the spacing: the label sits at 40 / 2 +
// 7.5 = 27.5. With a label 100 wide and centred pivots, the icon covers -77.5 to -37.5 and the
// label -22.5 to 77.5. The pair is centred on 0, and the gap of 15 is twice the spacing passed in.
TEST_F(CommUtilsLayout, UiToMiddleXCentresThePair) {
  engine::Image* icon = MakeImage(40, 12);
  engine::Text* label = MakeLabel("x 120", -3);
  const float t = label->preferredWidth();
  // Null entries inside the arrays are skipped; they are not an error.
  std::vector<engine::Image*> images{icon, nullptr};
  std::vector<engine::Text*> labels{nullptr, label};
  CommUtils::UiToMiddleX(&images, &labels, 7.5f);
  // With a label 100 wide this is the icon at -57.5 and the label at 27.5.
  EXPECT_FLOAT_EQ(icon->transform().anchoredPosition().x, -t / 2 - 7.5f);
  EXPECT_FLOAT_EQ(label->transform().anchoredPosition().x, 27.5f);
  EXPECT_FLOAT_EQ(icon->transform().anchoredPosition().y, 12);
  EXPECT_FLOAT_EQ(label->transform().anchoredPosition().y, -3);
}

TEST_F(CommUtilsLayout, UiToMiddleXUsesTheWidestAndRefusesNullArrays) {
  engine::Image* narrow = MakeImage(20);
  engine::Image* wide = MakeImage(60);
  std::vector<engine::Image*> images{narrow, wide};
  std::vector<engine::Text*> none;
  // Without labels their width counts as 0, so both images land at -0 / 2 - 5 = -5, whatever their
  // own widths.
  CommUtils::UiToMiddleX(&images, &none, 5);
  EXPECT_FLOAT_EQ(narrow->transform().anchoredPosition().x, -5);
  EXPECT_FLOAT_EQ(wide->transform().anchoredPosition().x, -5);

  engine::LogCapture log;
  // A null array, unlike a null entry, is refused with an error line, and nothing is moved.
  CommUtils::UiToMiddleX(nullptr, &none, 5);
  CommUtils::UiToMiddleX(&images, nullptr, 5);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "UiToMiddleX error"), 2);
  EXPECT_FLOAT_EQ(wide->transform().anchoredPosition().x, -5);
}

class CommUtilsCipher : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Settings::Set("encryptPassword", "3f1d26393a06bccf654aaf51f0139550");
  }
};

TEST_F(CommUtilsCipher, RoundTripsWithAFreshVectorEachTime) {
  for (const std::string& text : {std::string(), std::string("hello"), std::string("grüße 漢字"), std::string(1000, 'z')}) {
    auto sealed = CommUtils::EncryptStringToBytes(text);
    // The result is the 16-byte vector followed by the padded text. Padding adds 1 to 16 bytes, so
    // even an empty text takes a full block: 0 bytes give 32, 5 give 32, and 1000 give 16 + 63 *
    // 16 = 1024.
    EXPECT_EQ(sealed.size(), 16 + (text.size() / 16 + 1) * 16) << text.size();
    EXPECT_EQ(CommUtils::DecryptStringFromBytes(sealed), text);
    // The same text sealed twice must differ, because the vector is new for each call.
    EXPECT_NE(CommUtils::EncryptStringToBytes(text), sealed);
  }
}

TEST_F(CommUtilsCipher, DamagedDataAndAMissingKeyThrow) {
  auto sealed = CommUtils::EncryptStringToBytes("hello");  // one block: 5 bytes and 11 of padding
  auto badPadding = sealed;
  // A bit flipped in the vector flips the same bit in the first decrypted block. The last byte
  // then announces 10 bytes of padding while the ones before it still say 11, so the padding is
  // rejected.
  badPadding[15] ^= 0x01;  // the vector's last byte turns the padding's last byte into 10
  EXPECT_THROW(CommUtils::DecryptStringFromBytes(badPadding), std::runtime_error);
  auto cut = sealed;
  // The 31 bytes left do not end on a block boundary; the 15 bytes tried below are not even enough
  // for the vector.
  cut.pop_back();
  EXPECT_THROW(CommUtils::DecryptStringFromBytes(cut), std::runtime_error);
  EXPECT_THROW(CommUtils::DecryptStringFromBytes(std::vector<uint8_t>(15)), std::runtime_error);

  // The changed setting takes effect on the next call, and a password of the wrong length throws.
  engine::Settings::Set("encryptPassword", "too short");
  EXPECT_THROW(CommUtils::EncryptStringToBytes("x"), std::runtime_error);
}

class CommUtilsXml : public testing_world::WorldTest {
 protected:
  std::string File(const std::string& name, const std::string& text) {
    std::string path = (world().dir() / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(path) << text;
    return path;
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// The root must be Web and a site needs a whole number as id, though it may be without children. A
// bad number throws invalid_argument; the other failures throw runtime_error.
TEST_F(CommUtilsXml, ReadWalksWebAndRejectsBadFiles) {
  EXPECT_NO_THROW(CommUtilsXmlAccess::Read(
      File("ok.xml", "<Web><site id=\"1\"><name>a</name><url>b</url></site><site id=\"2\"/></Web>")));
  EXPECT_THROW(CommUtilsXmlAccess::Read(File("bad.xml", "<Web><site id=\"1\"></Web>")), std::runtime_error);
  EXPECT_THROW(CommUtilsXmlAccess::Read(File("noid.xml", "<Web><site/></Web>")), std::runtime_error);
  EXPECT_THROW(CommUtilsXmlAccess::Read(File("nan.xml", "<Web><site id=\"x\"/></Web>")), std::invalid_argument);
  EXPECT_THROW(CommUtilsXmlAccess::Read(File("root.xml", "<Other/>")), std::runtime_error);
  EXPECT_THROW(CommUtilsXmlAccess::Read((world().dir() / "missing.xml").string()), std::runtime_error);
}

TEST_F(CommUtilsXml, UpdateSetsEveryMatchingChildAndNeverLoadsExternalEntities) {
  std::string secret = File("secret.txt", "SECRET-MARKER-4711");
  // The entity points to a file that really exists, so its marker text would turn up in the saved
  // file if the parser loaded it. There are two elements named a, one of them with a nested
  // element.
  std::string path = File("save.xml", "<!DOCTYPE SaveData [<!ENTITY leak SYSTEM \"file://" + secret +
                                          "\">]><SaveData><a>1</a><b>&leak;</b><a>3<i>x</i></a></SaveData>");
  CommUtilsXmlAccess::Update(path, "a", "9");
  std::string saved = Slurp(path);
  size_t first = saved.find("<a>9</a>");
  ASSERT_NE(first, std::string::npos) << saved;
  EXPECT_NE(saved.find("<a>9</a>", first + 1), std::string::npos) << saved;
  // Setting the value replaces the element's whole content, the nested element included.
  EXPECT_EQ(saved.find("<i>"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("SECRET-MARKER"), std::string::npos) << saved;

  EXPECT_THROW(CommUtilsXmlAccess::Update(File("w.xml", "<Web/>"), "a", "1"), std::runtime_error);
  EXPECT_THROW(CommUtilsXmlAccess::Update(File("m.xml", "<SaveData><a>"), "a", "1"), std::runtime_error);
}

}  // namespace
