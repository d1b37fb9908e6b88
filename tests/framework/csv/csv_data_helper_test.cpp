/*
 * Drives each way of loading a table: from a file path, a stream, a text asset, the data folder
 * and an asset bundle, and then saves one back. The fixture sets the mask key and points the data
 * path at the world's temporary folder, and each test writes its own input there before loading.
 * Loads are compared by row keys. The sources differ in how they fail: files, streams and text
 * assets give a null table, while the data folder and bundle loaders throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/Manifest.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "framework/assets/AssetManager.h"
#include "framework/csv/CSVDataHelper.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using ZQGameFrameworkHelper::CSV::CSVDataHelper;

namespace {

// Goes into the settings for the loaders and is parsed by the tests to mask their input, so both
// sides work with the same key.
const char* const kKeyHex = "00112233445566778899aabbccddeeff102132435465768798a9ba";
// The second line holds types but is stored as a row like the others, so this table has three
// rows.
const std::string kTable = "id,name\nint,string\n1,a\n2,b";
// Three fields under two column keys, which the parser rejects.
const std::string kBroken = "id,name\nint,string\n1,a,extra";

// Creates the folders on the way and replaces an existing file. Binary mode keeps line ends as
// given, which the byte comparison after Save depends on.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class CsvLoaders : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::Settings::Set("bundleMaskKey", kKeyHex);
    engine::Folders::SetDataPath(world().dir().string());
  }
  static CSVDataHelper* Csv() { return CSVDataHelper::GetInstance(); }
  fs::path Dir() { return world().dir() / "tables"; }
  // A null table gives an empty list, so a failed load shows up as a mismatch and not as a crash.
  static std::vector<std::string> Ids(const std::shared_ptr<ZQGameFramework::CSV::CSVTable>& t) {
    std::vector<std::string> ids;
    if (t)
      for (auto& [key, row] : *t) ids.push_back(key);
    return ids;
  }
  // "int" is the key of the type line, taken from its first field.
  const std::vector<std::string> kIds{"int", "1", "2"};
};

TEST_F(CsvLoaders, FromFiles) {
  Write(Dir() / "plain.csv", kTable);
  Write(Dir() / "other.txt", kTable);
  Write(Dir() / "broken.csv", kBroken);
  auto masked = Bytes(kTable);
  // A masked table file is covered from start to end, unlike the bundle further down, where only
  // the head mask is applied.
  engine::bundle::ApplyFullMask(masked, *engine::bundle::ParseMaskKey(kKeyHex));
  Write(Dir() / "masked.csv", std::string(masked.begin(), masked.end()));

  engine::LogCapture log;
  auto plain = Csv()->Load("plain", Dir().string());
  EXPECT_EQ(Ids(plain), kIds);
  EXPECT_EQ(plain->tableName(), (Dir() / "plain.csv").string());
  EXPECT_EQ(Ids(Csv()->Load("other", Dir().string(), false, ".txt")), kIds);
  EXPECT_EQ(Ids(Csv()->Load("masked", Dir().string(), true)), kIds);
  // This overload takes the complete path, extension included, and the flag that asks for
  // unmasking.
  EXPECT_EQ(Ids(Csv()->Load((Dir() / "masked.csv").string(), true)), kIds);
  // Must stay ahead of the failing loads below, which write errors into the same capture.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  EXPECT_FALSE(Csv()->Load("absent", Dir().string()));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "Load err" + (Dir() / "absent.csv").string()), 1);
  EXPECT_FALSE(Csv()->Load("broken", Dir().string()));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "fields for 2 column keys"), 1);
  EXPECT_FALSE(Csv()->Load((Dir() / "broken.csv").string()));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "fields for 2 column keys"), 1);  // this form stays quiet
}

TEST_F(CsvLoaders, FromStreamsAndTextAssets) {
  engine::LogCapture log;
  std::istringstream in(kTable);
  EXPECT_EQ(Ids(Csv()->Load("s", &in)), kIds);
  std::istringstream broken(kBroken);
  EXPECT_FALSE(Csv()->Load("s", &broken));
  Write(Dir() / "f.csv", kTable);
  std::ifstream file(Dir() / "f.csv", std::ios::binary);
  EXPECT_EQ(Ids(Csv()->Load("f", &file)), kIds);
  // The loader closes a file stream handed to it, so the caller cannot go on reading from it.
  EXPECT_FALSE(file.is_open());
  // The cast selects the stream overload; a bare nullptr would not say which pointer type is
  // meant.
  EXPECT_FALSE(Csv()->Load("s", static_cast<std::istream*>(nullptr)));
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "传入的数据流为null!"), 1);

  auto asset = std::make_shared<engine::TextAsset>("levels", kTable);
  auto table = Csv()->Load("levels", asset);
  EXPECT_EQ(Ids(table), kIds);
  EXPECT_EQ(table->tableName(), "levels");
  EXPECT_FALSE(Csv()->Load("x", std::make_shared<engine::TextAsset>("x", kBroken)));
  EXPECT_FALSE(Csv()->Load("x", std::shared_ptr<engine::TextAsset>()));
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "传入的textAsset为null!"), 1);
}

TEST_F(CsvLoaders, FromTheDataFolder) {
  Write(world().dir() / "config" / "levels.csv", kTable);
  Write(world().dir() / "config" / "broken.csv", kBroken);
  auto table = Csv()->LoadFromResources("config", "levels");
  EXPECT_EQ(Ids(table), kIds);
  // The table is named after folder and name joined by a slash, without the extension.
  EXPECT_EQ(table->tableName(), "config/levels");
  // Here a missing table is an exception, and a malformed one lets the parser's own error through;
  // callers cannot rely on a null result.
  EXPECT_THROW(Csv()->LoadFromResources("config", "absent"), std::runtime_error);
  EXPECT_THROW(Csv()->LoadFromResources("config", "broken"), ZQGameFramework::CSV::CSVParseError);
}

// Builds a small bundle folder by hand: the masked bundle, plus a manifest that lists it under its
// path relative to the root. Both files have to be on disk before the asset manager is asked to
// load.
TEST_F(CsvLoaders, FromAnAssetBundle) {
  fs::path root = world().dir() / "ab_local";
  auto bundle = engine::bundle::Write({{{"levels", "text", 0, 0, {}}, Bytes(kTable)}});
  engine::bundle::ApplyHeadMask(bundle, *engine::bundle::ParseMaskKey(kKeyHex));
  Write(root / "config" / "tables.ab", std::string(bundle.begin(), bundle.end()));
  engine::bundle::Manifest manifest;
  manifest.Set("config/tables.ab", {});
  auto manifestBytes = engine::bundle::Write({{{"AssetBundleManifest", "manifest", 0, 0, {}}, Bytes(manifest.ToJson())}});
  // The manifest bundle carries the same name as its folder and is written without a mask.
  Write(root / "ab_local", std::string(manifestBytes.begin(), manifestBytes.end()));
  bool loaded = false;
  ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadAssetBundleEX(
      "config", "tables", [&](const std::string&) { loaded = true; });
  // The callback arrives in some later frame. The limit of 30 steps turns a load that never
  // finishes into a failed test instead of an endless loop.
  for (int i = 0; i < 30 && !loaded; ++i) Step();
  ASSERT_TRUE(loaded);

  engine::LogCapture log;
  auto table = Csv()->LoadFromAssetBundle("config", "tables", "levels");
  EXPECT_EQ(Ids(table), kIds);
  EXPECT_EQ(table->tableName(), "config/tables/levels");
  EXPECT_EQ(log.CountContaining(LogLevel::Info,
                                "fileName = config, bundleName = tables, objectName = levels, ifCache = False"),
            1);
  // An asset name absent from a loaded bundle throws, also with caching asked for.
  EXPECT_THROW(Csv()->LoadFromAssetBundle("config", "tables", "absent", true), std::runtime_error);
}

TEST_F(CsvLoaders, SaveWritesTheTableWhole) {
  // The temporary stream lives until the end of this statement, which is long enough because the
  // table is already parsed when Load returns.
  auto table = Csv()->Load("t", &*std::make_unique<std::istringstream>(kTable));
  // Longer than the table, so leftovers would show at the end of the file if Save merely wrote
  // over its start.
  Write(Dir() / "out.csv", "an older and much longer file that must not show through");
  Csv()->Save(table, "out", Dir().string());
  EXPECT_EQ(testing_world::ReadText(Dir() / "out.csv"), kTable);
  engine::LogCapture log;
  Csv()->Save(nullptr, "none", Dir().string());
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "The table is null."), 1);
  // A null table is refused before any file is created.
  EXPECT_FALSE(fs::exists(Dir() / "none.csv"));
}

}  // namespace
