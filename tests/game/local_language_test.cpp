/*
 * Checks how LocalLanguage picks a language from the device locale, parses Local.txt and
 * LocalNotify.txt, and loads both through routines. The parser tests pass strings straight to
 * static functions. The loader tests write files into the data folder of the test world, start the
 * routines on a component and step one frame, then read the results back through static members
 * and lookups by id. The last tests run the same parsers over the packed files, so that the row
 * and column layout found there matches what those lookups rely on.
 */
#include "screens/LocalLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace {

using Texts = std::vector<std::string>;

// ---------------------------------------------------------------- language

struct LanguageCase {
  const char* locale;
  LanguageType language;
  // Index of a block of NotifyCount lines in LocalNotify.txt. It is chosen apart from the text
  // language: ko_KR gets English texts but block 2.
  int notifyRow;
};

// The two Chinese variants share block 1, and Japanese and Russian have texts of their own but use
// block 0. The empty locale gives the same result as en_US.
TEST(LocalLanguageBinding, FromDeviceLanguage) {
  const std::vector<LanguageCase> cases = {
      {"zh_TW", LanguageType::ChineseZN, 1},  {"zh_HANS_CN", LanguageType::ChineseCN, 1},
      {"zh_CN", LanguageType::ChineseCN, 1},  {"pt_BR", LanguageType::Portuguese, 3},
      {"ko_KR", LanguageType::English, 2},    {"ja_JP", LanguageType::Japanese, 0},
      {"ru_RU", LanguageType::Russian, 0},    {"de_DE", LanguageType::English, 0},
      {"en_US", LanguageType::English, 0},    {"", LanguageType::English, 0},
  };
  for (const auto& c : cases) {
    auto b = LocalLanguage::LanguageFor(c.locale);
    EXPECT_EQ(b.language, c.language) << c.locale;
    EXPECT_EQ(b.notifyRow, c.notifyRow) << c.locale;
  }
}

// ---------------------------------------------------------------- Local.txt

struct LocalCase {
  const char* name;
  std::string content;
  // Zero-based comma field: in "0,k,Hello,你好" column 3 is 你好.
  int column;
  Texts texts;
};

// A text's id is its position among the accepted rows after the header, so a skipped line must not
// use one up. "1,a" has three characters and is dropped, while "0,key" has five and is kept: it
// lacks column 2, yields an empty text and still holds id 0, which leaves "Two" at id 1.
TEST(LocalLanguageParse, LocalText) {
  const std::vector<LocalCase> cases = {
      {"HeaderNeverRead", "id,key,English\n0,k,Hello\n", 2, {"Hello"}},
      {"ShortAndCommalessLinesTakeNoId", "h,h,h\n1,a\nno comma here\n\n0,k,Hi\n1,k,Yo", 2, {"Hi", "Yo"}},
      // Four characters are short even when they take more bytes.
      {"ShortCountsCharacters", "h,h,h\n0,中文\n0,中文字\n", 1, {"中文字"}},
      {"ShortRowKeepsItsId", "h,h,h\n0,key\n1,k,Two\n", 2, {"", "Two"}},
      {"CarriageReturnsDropped", "h,h,h\r\n0,k,Hi\r\n1,k,Yo\r\n", 2, {"Hi", "Yo"}},
      {"QuotesTrimmedAtTheEnds", "h,h,h\n0,k,\"Hi\"\n1,k,\"say \"so\" now\"\n", 2, {"Hi", "say \"so\" now"}},
      {"ColumnOfTheLanguage", "h,h,h,h\n0,k,Hello,你好\n", 3, {"你好"}},
      {"EmptyFile", "", 2, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalLanguage::ParseLocalText(c.content, c.column), c.texts) << c.name;
}

// ---------------------------------------------------------------- LocalNotify.txt

struct NotifyCase {
  const char* name;
  std::string content;
  Texts lines;
};

// An escape is "U+" and exactly five more characters, counted as characters and not bytes. "U+
// 004F" therefore still decodes to O, and "abU+0004" has only four left and is copied as it
// stands. The text is split at carriage returns and leading line feeds are dropped from each
// piece: "a\rb\r\nc" gives a, b and c.
TEST(LocalLanguageParse, NotifyText) {
  const std::vector<NotifyCase> cases = {
      {"OK", "U+0004FU+0004B", {"OK"}},
      {"LineBreakPair", "U+00041\\nU+00042", {"A\nB"}},
      {"BeyondTheBasicPlane", "U+1F600", {"\xF0\x9F\x98\x80"}},
      {"PlainLettersStay", "HiU+00021", {"Hi!"}},
      {"BlanksAroundDigits", "U+ 004F", {"O"}},
      {"NotHexIsABlank", "aU+zzzzzb", {"a b"}},
      {"SurrogateIsABlank", "U+0D800x", {" x"}},
      {"EscapeCutOffAtTheEndIsCopied", "abU+0004", {"abU+0004"}},
      {"EscapeOverMultibyteCharacters", "U+中文字00x", {" x"}},
      {"LinesSplitAtCarriageReturns", "a\rb\r\nc", {"a", "b", "c"}},
      {"EmptyLinesCount", "a\r\r\rb", {"a", "", "", "b"}},
      {"LeadingLineFeedsDropped", "\n\nU+00041\r\n", {"A", ""}},
      // A file written with line feeds only is one line, breaks kept.
      {"LineFeedOnlyFile", "a\nb\nc", {"a\nb\nc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalLanguage::ParseNotifyText(c.content), c.lines) << c.name;
}

// ---------------------------------------------------------------- loaders

class Host : public engine::Behaviour {};

class LocalLanguageLoad : public testing_world::WorldTest {
 protected:
  // The base set-up comes first because the data folder is placed below the directory of its
  // world. Txt is created empty; a test that wants files writes them itself.
  void SetUp() override {
    WorldTest::SetUp();
    data_ = world().dir() / "data";
    std::filesystem::create_directories(data_ / "Txt");
    engine::Folders::SetDataPath(data_.string());
    host_ = engine::Object::Create("Host")->AddComponent<Host>();
  }
  void Write(const std::string& name, const std::string& content) {
    // Binary mode keeps "\r" and "\n" as given on every platform, which matters because the two
    // parsers treat them differently. The temporary stream closes at the end of the statement, so
    // the file is complete when Write returns.
    std::ofstream(data_ / "Txt" / name, std::ios::binary) << content;
  }
  std::filesystem::path data_;
  Host* host_ = nullptr;
};

TEST_F(LocalLanguageLoad, ReadsBothFilesInTheNextFrame) {
  engine::Application::SetLocaleOverride("pt_BR");
  Write("Local.txt", "h\n0,k,Best,a,b,Recorde\n1,k,Score,a,b,Pontos\n");
  std::string notify;
  // Each line holds its own index, so a lookup result shows which line was read. The separator
  // goes before every number but the first, which avoids an extra empty line at the end.
  for (int i = 0; i < 4 * LocalLanguage::NotifyCount; ++i) notify += (i ? "\r" : "") + std::to_string(i);
  Write("LocalNotify.txt", notify);

  host_->StartRoutine(LocalLanguage::ReadNotifyText());
  host_->StartRoutine(LocalLanguage::ReadLocalText());
  // The language is already set when the routines have been started, but the texts are not there
  // until the next frame; until then a lookup gives an empty string.
  EXPECT_EQ(LocalLanguage::NowLanguage, LanguageType::Portuguese);
  EXPECT_FALSE(LocalLanguage::IsLodingEnd());
  EXPECT_EQ(LocalLanguage::GetStringById(0), "");

  Step();
  ASSERT_TRUE(LocalLanguage::IsLodingEnd());
  EXPECT_EQ(LocalLanguage::GetStringById(0), "Recorde");
  EXPECT_EQ(LocalLanguage::GetStringById(1), "Pontos");
  EXPECT_EQ(LocalLanguage::GetStringById(2), "");
  EXPECT_EQ(LocalLanguage::GetStringById(-1), "");
  // Portuguese notifications are the fourth block.
  EXPECT_EQ(LocalLanguage::GetNotifyContent(0), "51");
  EXPECT_EQ(LocalLanguage::GetNotifyContent(16), "67");
  EXPECT_EQ(LocalLanguage::GetNotifyContent(17), "");
  EXPECT_EQ(LocalLanguage::GetNotifyContent(-52), "");
}

TEST_F(LocalLanguageLoad, UnreadableFilesStillFinish) {
  engine::LogCapture log;
  // Neither file was written, so both reads fail. Loading must still report its end, or code
  // waiting on IsLodingEnd would wait forever.
  host_->StartRoutine(LocalLanguage::ReadNotifyText());
  host_->StartRoutine(LocalLanguage::ReadLocalText());
  Step();
  EXPECT_TRUE(LocalLanguage::IsLodingEnd());
  EXPECT_TRUE(LocalLanguage::TxtArray.empty());
  EXPECT_TRUE(LocalLanguage::NotifyArray.empty());
  EXPECT_EQ(LocalLanguage::GetStringById(0), "");
  EXPECT_EQ(LocalLanguage::GetNotifyContent(0), "");
  // "LocalNotify.txt" does not contain "Local.txt", so the two counts do not overlap.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Local.txt"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "LocalNotify.txt"), 1);
}

// ---------------------------------------------------------------- the shipped files

std::string ReadShipped(const std::string& name) {
  return testing_world::ReadText(testing_world::PackedDataDir() / "Txt" / name);
}

// Keeps empty pieces: n separators give n + 1 entries, so "a,,b" becomes a, an empty string and b,
// and an empty text gives one empty entry.
std::vector<std::string> SplitAll(const std::string& text, char sep) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == sep) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

TEST(ShippedTexts, EveryRowHasEveryColumn) {
  const std::string content = ReadShipped("Local.txt");
  ASSERT_FALSE(content.empty()) << "Local.txt not found under SKORVAT_DATA";
  std::vector<std::string> lines = SplitAll(content, '\n');
  // A closing line feed leaves an empty last piece that is not a row.
  if (lines.back().empty()) lines.pop_back();
  ASSERT_GE(lines.size(), 95u);  // header and text ids 0..93
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields = SplitAll(lines[i], ',');
    // Columns are found by counting commas, so a comma inside a text would move every later
    // language by one. It shows up here as a 13th field.
    ASSERT_EQ(fields.size(), 12u) << "row " << i - 1 << ": " << lines[i];
    EXPECT_EQ(fields[0], std::to_string(i - 1)) << "rows out of order";
    for (size_t col = 2; col < fields.size(); ++col) EXPECT_FALSE(fields[col].empty()) << lines[i];
  }
  // Every language keeps what the code fills in: the best score and the number.
  for (int language = 2; language <= 7; ++language) {
    Texts texts = LocalLanguage::ParseLocalText(content, language);
    // No row may be dropped as too short, because all later ids would shift. This also guards the
    // fixed indices below.
    ASSERT_EQ(texts.size(), lines.size() - 1);
    EXPECT_NE(texts[23].find("{0}"), std::string::npos) << language;
    EXPECT_NE(texts[24].find("20"), std::string::npos) << language;
  }
}

TEST(ShippedTexts, NotificationBlocksDecode) {
  const std::string content = ReadShipped("LocalNotify.txt");
  ASSERT_FALSE(content.empty()) << "LocalNotify.txt not found under SKORVAT_DATA";
  Texts lines = LocalLanguage::ParseNotifyText(content);
  ASSERT_EQ(lines.size(), 4u * LocalLanguage::NotifyCount);
  for (const auto& line : lines) {
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find("U+"), std::string::npos) << line;  // an escape that did not decode
    EXPECT_NE(line.front(), ' ') << line;                    // nor one that decoded to a blank
  }
}

}  // namespace
