/*
 * Checks that preferences keep their values and types, reach the disk in time, and recover from
 * damaged files or folders that cannot be written. Most tests change values in memory, then
 * simulate a restart or a crash and read again, so that the answer has to come from the file. A
 * crash stands for losing whatever was not yet written. The file tests work with three names: the
 * main file, the previous good copy ending in .1, and damaged files set aside as .bad.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "tests/support/World.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
namespace Prefs = engine::Prefs;

// Binary mode keeps the bytes as stored, so damaged text can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class PrefsTest : public testing_world::WorldTest {};

TEST_F(PrefsTest, ValuesSurviveARestart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct IntCase {
    const char* key;
    int value;
  } ints[] = {{"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"neg", -7}};
  struct FloatCase {
    const char* key;
    float value;
  } floats[] = {{"tenth", 0.1f}, {"tiny", 1e-38f}, {"big", 3.4e38f}, {"negzero", -0.0f},
                {"inf", inf},    {"ninf", -inf},   {"nan", nan}};
  // The last value is built with an explicit length of 3, because a plain literal would stop at
  // the embedded zero byte.
  struct StringCase {
    const char* key;
    std::string value;
  } strings[] = {{"empty", ""},
                 {"quotes", "say \"hi\"\n\ttab\\"},
                 {"utf8", "\xe4\xb8\xad\xe6\x96\x87 \xc3\xa9"},
                 {"nul", std::string("a\0b", 3)}};
  for (auto& c : ints) Prefs::SetInt(c.key, c.value);
  for (auto& c : floats) Prefs::SetFloat(c.key, c.value);
  for (auto& c : strings) Prefs::SetString(c.key, c.value);
  Prefs::SetString("key with spaces/and \"quotes\"", "v");

  world().SimulateRestart();

  // The default 99 is none of the stored values, so a lost key cannot pass for a kept one.
  for (auto& c : ints) EXPECT_EQ(Prefs::GetInt(c.key, 99), c.value) << c.key;
  for (auto& c : floats) {
    float got = Prefs::GetFloat(c.key, 99);
    // NaN does not compare equal to itself, so it is checked by kind. The others are compared bit
    // by bit, since == would accept 0.0 for -0.0.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(got)) << c.key;
    else
      EXPECT_EQ(std::memcmp(&got, &c.value, sizeof got), 0) << c.key << " read " << got;
  }
  for (auto& c : strings) EXPECT_EQ(Prefs::GetString(c.key, "?"), c.value) << c.key;
  EXPECT_EQ(Prefs::GetString("key with spaces/and \"quotes\""), "v");
}

TEST_F(PrefsTest, AbsentKeysAndOtherTypesReadTheDefault) {
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a"), 0);
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("a"), 0.0f);
  EXPECT_EQ(Prefs::GetString("a"), "");

  Prefs::SetInt("a", 5);
  EXPECT_TRUE(Prefs::HasKey("a"));
  // Types are not converted: the stored int 5 does not read as 5.0, and the caller's default comes
  // back.
  EXPECT_EQ(Prefs::GetFloat("a", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("a", "d"), "d");

  Prefs::SetString("a", "12");  // a key holds one type: the int is gone
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  EXPECT_EQ(Prefs::GetString("a"), "12");

  Prefs::DeleteKey("a");
  EXPECT_FALSE(Prefs::HasKey("a"));
  world().SimulateRestart();
  EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, ChangesReachTheFileWithinOneSecond) {
  Step();
  Prefs::SetInt("count", 1);
  world().StepSeconds(0.5);
  Prefs::SetInt("count", 2);  // coalesced with the first change
  EXPECT_FALSE(fs::exists(Prefs::FilePath()));

  // A full second has now passed since the first change but only half since the second, so a later
  // change must not restart the delay. The crash drops the memory, which means the 2 is read from
  // the file.
  world().StepSeconds(0.5);
  world().SimulateCrash();
  EXPECT_EQ(Prefs::GetInt("count"), 2);
}

TEST_F(PrefsTest, PauseAndQuitWritePendingChanges) {
  struct Case {
    const char* name;
    void (*act)();
  } cases[] = {
      {"pause", [] { engine::Application::SetPaused(true); }},
      {"quit", [] { engine::Application::Quit(); }},
      {"shutdown", [] { engine::Platform::Shutdown(); }},
  };
  // The cases run in order on one store. Each writes its own name, so a value left by the case
  // before cannot pass.
  for (auto& c : cases) {
    Prefs::SetString("by", c.name);
    c.act();
    world().SimulateCrash();
    EXPECT_EQ(Prefs::GetString("by"), c.name);
  }
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(PrefsTest, DeleteAllIsOnDiskBeforeQuit) {
  Prefs::SetInt("best", 300);
  Prefs::SetString("name", "p");
  // The values must be on disk first; otherwise a DeleteAll that cleared only the memory would
  // pass too.
  Prefs::Save();
  Prefs::DeleteAll();
  world().SimulateCrash();  // no quit, no frame
  EXPECT_FALSE(Prefs::HasKey("best"));
  EXPECT_FALSE(Prefs::HasKey("name"));

  Prefs::SetInt("best", 1);  // the store is usable afterwards
  world().SimulateRestart();
  EXPECT_EQ(Prefs::GetInt("best"), 1);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStarts) {
  // Text that does not parse as the expected object loses everything, while a bad entry costs only
  // itself: "a" stays 1 when "b" is a string or 9999999999, which is above INT_MAX (2147483647).
  struct Case {
    const char* name;
    std::string text;
    int keptA;  // what "a" reads afterwards (-1 = absent)
  } cases[] = {
      {"not JSON", "{\"int\": {\"a\": 1", -1},
      {"empty file", "", -1},
      {"array", "[1, 2]", -1},
      {"section of the wrong kind", "{\"int\": 4}", -1},
      {"one bad entry", "{\"int\": {\"a\": 1, \"b\": \"x\"}, \"string\": {\"s\": \"ok\"}}", 1},
      {"integer too big", "{\"int\": {\"a\": 1, \"b\": 9999999999}}", 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the store held in memory, so that the next read loads the file placed below.
    world().SimulateCrash();
    std::string path = Prefs::FilePath();
    // A .bad file left by the case before would push this one to another name, and the check on
    // path + ".bad" would read the wrong text.
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) fs::remove(e.path());
    WriteAll(path, c.text);

    LogCapture log;
    // This read triggers the load, so the log capture has to exist before it.
    EXPECT_EQ(Prefs::GetInt("a", -1), c.keptA);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, path), 1);
    EXPECT_EQ(ReadAll(path + ".bad"), c.text);  // nothing is lost
    EXPECT_FALSE(Prefs::HasKey("b"));

    // What could be read is written back under the proper name.
    world().SimulateRestart();
    LogCapture after;
    EXPECT_EQ(Prefs::GetInt("a", -1), c.keptA);
    EXPECT_EQ(after.Count(LogLevel::Error), 0);
  }
}

TEST_F(PrefsTest, EachReplaceKeepsThePreviousGoodFileForADamagedOne) {
  const std::string path = Prefs::FilePath();
  EXPECT_EQ(Prefs::LastLoad(), Prefs::LoadOutcome::NoFile);
  Prefs::SetInt("best", 7);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(fs::exists(path + ".1"));  // nothing was replaced yet
  Prefs::SetInt("best", 9);
  // The second save moves best = 7 to the .1 file and puts 9 in the main one. The cases below
  // start from this pair.
  ASSERT_TRUE(Prefs::Save());
  world().SimulateRestart();
  EXPECT_EQ(Prefs::LastLoad(), Prefs::LoadOutcome::Read);
  EXPECT_EQ(Prefs::GetInt("best"), 9);

  struct Case {
    const char* name;
    bool damagePrevious;
    int best;  // what "best" reads afterwards
    Prefs::LoadOutcome outcome;
  } cases[] = {
      {"the previous copy stands in", false, 7, Prefs::LoadOutcome::FromPrevious},
      {"both damaged: what could be read", true, 0, Prefs::LoadOutcome::Lost},
  };
  // Both texts are taken before the loop, because each case empties the folder and builds its
  // files again.
  const std::string good = ReadAll(path), previous = ReadAll(path + ".1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world().SimulateCrash();
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) fs::remove(e.path());
    std::string flipped = good;
    // With a bracket in place of the opening brace the text no longer parses, although its length
    // is unchanged.
    flipped[flipped.find('{')] = '[';  // one flipped byte
    WriteAll(path, flipped);
    // The damaged variant is cut off in the middle of an entry, so neither file yields a value and
    // "best" falls back to 0.
    WriteAll(path + ".1", c.damagePrevious ? "{\"int\": {\"best\": " : previous);
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("best"), c.best);
    EXPECT_EQ(Prefs::LastLoad(), c.outcome);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, path), 1);
    EXPECT_EQ(ReadAll(path + ".bad"), flipped);  // nothing is lost
  }
}

TEST_F(PrefsTest, DeleteAllLeavesNoPreviousCopyBehind) {
  const std::string path = Prefs::FilePath();
  Prefs::SetInt("best", 7);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("best", 8);
  ASSERT_TRUE(Prefs::Save());
  ASSERT_TRUE(fs::exists(path + ".1"));
  Prefs::DeleteAll();
  EXPECT_FALSE(fs::exists(path + ".1"));
  // This save must not bring the deleted key back through the copy it sets aside.
  Prefs::SetInt("other", 1);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(ReadAll(path + ".1").find("best"), std::string::npos);
}

TEST_F(PrefsTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
  std::string path = Prefs::FilePath();
  WriteAll(path, "first");
  // The result does not matter; the call makes the store load, which moves the damaged file aside.
  Prefs::HasKey("x");
  world().SimulateCrash();
  WriteAll(path, "second");
  Prefs::HasKey("x");
  EXPECT_EQ(ReadAll(path + ".bad"), "first");
  EXPECT_EQ(ReadAll(path + ".bad1"), "second");
}

TEST_F(PrefsTest, UnwritableFolderLogsOnceAndKeepsTheChanges) {
  // A regular file stands where the folder should be, so nothing can be created beneath that path,
  // whatever the permissions.
  fs::path blocked = world().dir() / "blocked";
  WriteAll(blocked.string(), "a file where the folder should be");
  engine::Folders::SetWritableRoot(blocked.string());
  LogCapture log;
  Prefs::SetInt("a", 3);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "preferences: cannot write"), 1);
  EXPECT_EQ(Prefs::GetInt("a"), 3);
}

TEST_F(PrefsTest, MovingTheFoldersWritesPendingChangesToTheOldFile) {
  Prefs::SetInt("a", 1);
  // The path is taken before the move, because FilePath follows the writable root. Nothing calls
  // Save here: changing the root has to write the pending value itself.
  std::string oldPath = Prefs::FilePath();
  engine::Folders::SetWritableRoot((world().dir() / "other").string());
  EXPECT_FALSE(Prefs::HasKey("a"));  // the new folder has its own store
  EXPECT_NE(ReadAll(oldPath).find("\"a\""), std::string::npos);
}

}  // namespace
