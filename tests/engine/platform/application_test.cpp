/*
 * Checks how the locale is chosen, how settings feed the network and version answers, and which
 * addresses are opened and how. Most tests walk a table and count log lines with LogCapture, made
 * afresh for a row so that earlier lines do not count. The address tests first replace the process
 * start with a recorder; the last two let a real process start and steer it through PATH.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/support/World.h"

namespace {
namespace fs = std::filesystem;
namespace App = engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using namespace std::string_literals;

class ApplicationTest : public testing_world::WorldTest {};

TEST(LocaleParse, NamesLanguageThenRegion) {
  // Either "_" or "-" separates the parts, and the encoding and the modifier are cut off. A script
  // name is skipped, so zh_Hant_TW gives zh_TW and zh-Hans only zh, while a numeric region such as
  // 419 stays. The language must have two or three letters: "e" is too short and "english" too
  // long.
  struct Case {
    const char* text;
    std::optional<std::string> locale;
  } cases[] = {
      {"en_US.UTF-8", "en_US"},
      {"zh_CN", "zh_CN"},
      {"zh-TW", "zh_TW"},
      {"pt_BR.utf8@euro", "pt_BR"},
      {"sr_RS@latin", "sr_RS"},
      {"ja_JP.eucJP", "ja_JP"},
      {"EN_us", "en_US"},
      {"zh_Hant_TW", "zh_TW"},
      {"zh-Hans", "zh"},
      {"es_419", "es_419"},
      {"de", "de"},
      {"fil_PH", "fil_PH"},
      {"en_US_POSIX", "en_US"},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"", std::nullopt},
      {"12_34", std::nullopt},
      {"e", std::nullopt},
      {"_US", std::nullopt},
      {"english_US", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(App::ParseLocale(c.text), c.locale) << '"' << c.text << '"';
}

TEST_F(ApplicationTest, LocaleComesFromOverrideThenLcAllThenLang) {
  // The first source that names a language wins. An empty LC_ALL or one with "C.UTF-8" names none,
  // so LANG decides: C.UTF-8 with ko_KR.UTF-8 gives ko_KR. When no source is left the answer is
  // en_US.
  struct Case {
    const char* override;
    std::optional<std::string> lcAll, lang;
    std::string locale;
  } cases[] = {
      {"", std::nullopt, std::nullopt, "en_US"},   {"", std::nullopt, "ru_RU.UTF-8", "ru_RU"},
      {"", "ja_JP.UTF-8", "ru_RU.UTF-8", "ja_JP"}, {"", "", "ru_RU.UTF-8", "ru_RU"},
      {"", "C.UTF-8", "ko_KR.UTF-8", "ko_KR"},     {"", "C", std::nullopt, "en_US"},
      {"zh_CN", "ja_JP.UTF-8", "ru_RU", "zh_CN"},  {"pt-br", std::nullopt, std::nullopt, "pt_BR"},
  };
  for (auto& c : cases) {
    ScopedEnv env;
    // Both variables are set or cleared for each row, so the locale of the machine running the
    // test cannot leak in.
    env.Set("LC_ALL", c.lcAll);
    env.Set("LANG", c.lang);
    App::SetLocaleOverride(c.override);
    EXPECT_EQ(App::Locale(), c.locale) << "override \"" << c.override << '"';
  }
}

TEST_F(ApplicationTest, LocaleOverrideWithoutALanguageIsRefused) {
  ScopedEnv env;
  env.Set("LC_ALL", "de_DE.UTF-8");
  LogCapture log;
  App::SetLocaleOverride("zh_CN");
  App::SetLocaleOverride("C");
  // The refused "C" does not leave the earlier zh_CN in force; the answer comes from the
  // environment again.
  EXPECT_EQ(App::Locale(), "de_DE");
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"C\""), 1);
}

TEST_F(ApplicationTest, ReachabilityAndVersionComeFromSettings) {
  // No setting has been made yet, so these two are the defaults.
  EXPECT_EQ(App::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(App::version(), "1.0.0");
  struct Case {
    const char* value;
    engine::NetworkReachability expected;
    bool warns;
  } cases[] = {
      {"0", engine::NetworkReachability::NotReachable, false},
      {"1", engine::NetworkReachability::ReachableViaCarrierDataNetwork, false},
      {"2", engine::NetworkReachability::ReachableViaLocalAreaNetwork, false},
      {"3", engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
      {"-1", engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
  };
  for (auto& c : cases) {
    App::Reset();
    LogCapture log;
    engine::Settings::Set("networkReachability", c.value);
    // 3 and -1 lie outside the values 0 to 2. They fall back to the default answer with one
    // warning that names the setting.
    EXPECT_EQ(App::internetReachability(), c.expected) << c.value;
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "networkReachability"), c.warns ? 1 : 0) << c.value;
  }
  engine::Settings::Set("version", "2.4.1");
  EXPECT_EQ(App::version(), "2.4.1");
}

// ---------------------------------------------------------------- URL opener

class OpenUrlTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    // Stands in for the process start: keeps the argument list and reports success without
    // starting anything.
    App::SetSpawner([this](const std::vector<std::string>& argv, std::string&) {
      calls.push_back(argv);
      return true;
    });
  }
  std::vector<std::vector<std::string>> calls;
};

TEST_F(OpenUrlTest, OnlyHttpHttpsAndMailtoOpen) {
  struct Case {
    // A std::string because the last row holds a zero byte. Its literal has the s suffix, so the
    // text after the zero is kept; as a C string it would end there and look like an ordinary
    // address.
    std::string url;
    bool opens;
  } cases[] = {
      {"http://example.com", true},
      {"https://example.com/privacy?lang=en", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"MailTo:help@example.com?subject=a+b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"httpx://example.com", false},
      {"example.com/page", false},
      {"//example.com", false},
      {"-http://example.com", false},
      {" https://example.com", false},
      {"", false},
      {"https://example.com/\0--version"s, false},
  };
  for (auto& c : cases) {
    calls.clear();
    LogCapture log;
    EXPECT_EQ(App::OpenURL(c.url), c.opens) << c.url;
    // The scheme is matched as a whole and without regard to case: HTTPS and MailTo open, httpx
    // does not. A leading blank or dash is refused and not trimmed, and a refused address never
    // reaches the spawner.
    EXPECT_EQ(calls.size(), c.opens ? 1u : 0u) << c.url;
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "open URL: refused"), c.opens ? 0 : 1) << c.url;
  }
}

// The addresses hold blanks, quotes, a line break and shell operators. Each must arrive as one
// list element, unchanged: neither split nor escaped.
TEST_F(OpenUrlTest, TheAddressIsTheOneArgumentOfXdgOpen) {
  const char* urls[] = {
      "https://example.com/a;rm -rf ~",
      "https://example.com/a b c",
      "https://example.com/$(touch /tmp/skorvat-pwned)",
      "https://example.com/`id`|cat&&echo 'q' \"d\"\n>out",
      "mailto:a@example.com?subject=x&body=y%26z",
  };
  for (const char* url : urls) {
    calls.clear();
    ASSERT_TRUE(App::OpenURL(url));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
  }
}

TEST_F(OpenUrlTest, AFailedStartIsLogged) {
  // Replaces the recorder from SetUp. The reason is handed back through the reference and has to
  // show up in the error log.
  App::SetSpawner([](const std::vector<std::string>&, std::string& error) {
    error = "cannot start xdg-open: No such file or directory";
    return false;
  });
  LogCapture log;
  EXPECT_FALSE(App::OpenURL("https://example.com"));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "No such file or directory"), 1);
}

// The real start: a stand-in xdg-open on PATH records the arguments it gets.
// A shell between us and it would run the $(...) and split at the blanks.
TEST_F(ApplicationTest, RealStartPassesTheAddressUntouched) {
  fs::path bin = world().dir() / "bin";
  fs::create_directories(bin);
  fs::path record = world().dir() / "args";
  fs::path pwned = world().dir() / "pwned";
  {
    // The enclosing block closes the stream, so the script is fully written before it is started.
    std::ofstream script(bin / "xdg-open");
    // Writes the number of arguments on the first line, then each argument followed by "|". One
    // untouched address therefore gives "1", a line break, the address and "|".
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$SKORVAT_TEST_RECORD\"\n"
              "for a in \"$@\"; do printf '%s|' \"$a\" >> \"$SKORVAT_TEST_RECORD\"; done\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  ScopedEnv env;
  env.Set("PATH", bin.string());
  env.Set("SKORVAT_TEST_RECORD", record.string());

  // Three ways in which a shell would run touch: after the semicolon, in $(...) and in backquotes.
  // Any of them would create the file whose absence is checked at the end.
  std::string url = "https://example.com/a;touch " + pwned.string() + " b$(touch " + pwned.string() + ")`touch " +
                    pwned.string() + "`";
  ASSERT_TRUE(App::OpenURL(url));
  // OpenURL returns while the child may still be running. Waiting for its exit makes sure the
  // record is complete before it is read.
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);  // the only child of this test
  ASSERT_TRUE(WIFEXITED(status));

  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1\n" + url + "|");
  EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(ApplicationTest, RealStartWithoutXdgOpenFails) {
  ScopedEnv env;
  // The test creates no such folder, so the lookup of xdg-open finds nothing and the start itself
  // has to report the failure.
  env.Set("PATH", (world().dir() / "empty").string());
  LogCapture log;
  EXPECT_FALSE(App::OpenURL("https://example.com"));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "xdg-open"), 1);
}

}  // namespace
