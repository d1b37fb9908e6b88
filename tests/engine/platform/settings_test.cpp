/*
 * Checks how settings are loaded from a defaults file and an optional overlay, and how values are
 * read back as a requested type. The tests write small JSON files into their own folder, load them
 * and compare both the values and the log. An overlay may add or change plain keys but not locked
 * ones, and a file that cannot be used leaves the current values in place. Settings are shared
 * state, so each test loads what it needs first.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "tests/support/World.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
namespace Settings = engine::Settings;

class SettingsTest : public testing_world::WorldTest {
 protected:
  std::string File(const std::string& name, const std::string& text) {
    std::string path = (world().dir() / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // The list locks storeId. bundleMaskKey and userFileKey are not on it, yet an overlay cannot
  // change them either.
  std::string Defaults() {
    return File("defaults.json", R"({
      "bannerId": "ca-banner-1", "leaderboards": ["best", "daily"], "bundleMaskKey": "mask-secret",
      "userFileKey": "file-secret", "storeId": "100", "lockedKeys": ["storeId"]
    })");
  }
};

TEST_F(SettingsTest, OverlayChangesPlainKeysButNotLockedOnes) {
  // The overlay tries each kind of change: a plain key, a new key, locked keys, and an empty
  // lockedKeys that would lift the lock. userFileKey repeats the default value.
  std::string overlay = File("overlay.json", R"({
    "bannerId": "test-banner", "extra": 5,
    "bundleMaskKey": "evil-mask", "userFileKey": "file-secret", "storeId": "999",
    "newLocked": 1, "lockedKeys": []
  })");
  LogCapture log;
  Settings::Load(Defaults(), overlay);

  EXPECT_EQ(Settings::GetString("bannerId"), "test-banner");
  EXPECT_EQ(Settings::GetInt("extra"), 5);
  EXPECT_EQ(Settings::GetStringList("leaderboards"), (std::vector<std::string>{"best", "daily"}));
  EXPECT_EQ(Settings::GetString("bundleMaskKey"), "mask-secret");
  EXPECT_EQ(Settings::GetString("userFileKey"), "file-secret");
  EXPECT_EQ(Settings::GetString("storeId"), "100");  // locked by the defaults' list
  EXPECT_EQ(Settings::GetStringList("lockedKeys"), (std::vector<std::string>{"storeId"}));
  EXPECT_EQ(Settings::GetInt("newLocked"), 1);

  // One warning per attempted change; the unchanged userFileKey is no attempt.
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"bundleMaskKey\""), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"storeId\""), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"lockedKeys\""), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"userFileKey\""), 0);
  // Both key values in the defaults contain this word, so one search covers them.
  EXPECT_FALSE(log.Contains("secret"));  // key values never reach the log
  EXPECT_FALSE(log.Contains("evil-mask"));
}

TEST_F(SettingsTest, BadFilesKeepWhatWasLoaded) {
  struct Case {
    const char* name;
    std::string text;
    const char* path = nullptr;  // a fixed path instead of a file with the text
  } cases[] = {{"not JSON", "{\"bannerId\": "},
               {"not an object", "[\"bannerId\"]"},
               {"missing", ""},
               {"a file that never ends", "", "/dev/zero"},
               {"far too large", "{\"bannerId\": \"" + std::string(1 << 20, 'x') + "\"}"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixed path wins, an empty text stands for a file that is not created, and any other text
    // is written to bad.json.
    std::string bad = c.path               ? std::string(c.path)
                      : c.text.empty() ? (world().dir() / "absent.json").string()
                                       : File("bad.json", c.text);
    // Loads the good defaults again before the capture starts, which undoes the Set from the round
    // before.
    Settings::Load(Defaults());

    LogCapture log;
    Settings::Load(Defaults(), bad);  // a bad overlay: the defaults stand
    EXPECT_EQ(Settings::GetString("bannerId"), "ca-banner-1");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, bad), 1);

    // This value differs from the one in the defaults file, so its survival shows that the failed
    // load replaced nothing.
    Settings::Set("bannerId", "set-by-test");
    Settings::Load(bad);  // bad defaults: what was there stays
    EXPECT_EQ(Settings::GetString("bannerId"), "set-by-test");
    EXPECT_EQ(Settings::GetString("userFileKey"), "file-secret");
  }
}

TEST_F(SettingsTest, ValuesReadAsTheAskedType) {
  std::string path = File("typed.json", R"({"n": 7, "s": "42", "t": "true", "f": 2.5, "b": false,
    "word": "abc", "big": 99999999999, "obj": {"a": 1}})");
  Settings::Load(path);
  // The capture starts after the load, so the counts below cover the reads alone.
  LogCapture log;
  EXPECT_EQ(Settings::GetInt("n"), 7);
  EXPECT_EQ(Settings::GetInt("s"), 42);
  EXPECT_EQ(Settings::GetString("n"), "7");
  EXPECT_TRUE(Settings::GetBool("t"));
  EXPECT_TRUE(Settings::GetBool("n"));
  EXPECT_FALSE(Settings::GetBool("b", true));
  EXPECT_EQ(Settings::GetString("f"), "2.5");
  EXPECT_EQ(Settings::GetInt("absent", -3), -3);
  EXPECT_FALSE(Settings::Has("absent"));
  // Neither the conversions above nor an absent key is worth a warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  EXPECT_EQ(Settings::GetInt("word", -1), -1);
  EXPECT_EQ(Settings::GetInt("word", -1), -1);
  // 99999999999 does not fit an int, so the default comes back instead of a truncated number.
  EXPECT_EQ(Settings::GetInt("big", -1), -1);
  EXPECT_EQ(Settings::GetString("obj", "d"), "d");
  EXPECT_TRUE(Settings::GetStringList("word").empty());
  // "word" was read three times, twice as an int and once as a list, and still gives one warning.
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"word\""), 1);  // warned once per key
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"big\""), 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "\"obj\""), 1);
}

// Nothing calls Load here. If Set did not bring in settings.json first, a later load could put
// "2.0.1" back over the "3", or storeId would be missing.
TEST_F(SettingsTest, FirstReadLoadsTheDataFolderDefaults) {
  engine::Folders::SetDataPath(world().dir().string());
  File("settings.json", R"({"version": "2.0.1", "storeId": "7"})");
  Settings::Set("version", "3");  // before any read: the defaults load first
  EXPECT_EQ(Settings::GetString("version"), "3");
  EXPECT_EQ(Settings::GetString("storeId"), "7");
}

}  // namespace
