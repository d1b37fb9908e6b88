#pragma once
// A read-only data folder for start-up tests: the packed bundles and texts of
// the build, with title bundles of our own in place of "preloadsecond/en" and
// "preloadsecond/cn" (with or without the title template, to stall the title).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/BundleFormat.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "game/StartScene.h"
#include "tests/support/Journal.h"
#include "tests/support/PackedData.h"
#include "tests/support/World.h"

namespace startup_fixture {

namespace fs = std::filesystem;

inline fs::path PackedData() { return testing_world::PackedDataDir(); }

// The repository's data folder, which holds the start scene.
// (From the build's own record of the source folder: __FILE__ can be relative
// to the build folder, e.g. when the compiler launcher rewrites paths.)
inline fs::path SourceData() { return fs::path(SKORVAT_SOURCE_DIR) / "data"; }

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

inline int CountEntries(const std::string& name) { return journal::calls::Count(name); }

// Journal entries of the name, as "Name(args)".
inline std::vector<std::string> Calls(const std::string& name) { return journal::calls::Of(name); }

inline bool Shown(const std::string& text) { return journal::screens::WasShown(text); }

class StartupTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_FALSE(PackedData().empty()) << "SKORVAT_DATA is not set";
    data_ = world().dir() / "data";
    const fs::path packed = PackedData();
    fs::create_directories(data_ / "ab_local" / "preloadsecond");
    fs::create_directory_symlink(packed / "Txt", data_ / "Txt");
    fs::create_symlink(packed / "settings.json", data_ / "settings.json");
    fs::create_symlink(packed / "ab_local" / "ab_local", data_ / "ab_local" / "ab_local");
    for (const auto& group : fs::directory_iterator(packed / "ab_local"))
      if (group.is_directory() && group.path().filename() != "preloadsecond")
        fs::create_directory_symlink(group.path(), data_ / "ab_local" / group.path().filename());
    fs::copy_file(packed / "ab_local" / "preloadsecond" / "depend.ab", data_ / "ab_local" / "preloadsecond" / "depend.ab");
    std::ifstream settings(packed / "settings.json");
    key_ = nlohmann::json::parse(settings).value("bundleMaskKey", "");
    engine::Settings::Set("bundleMaskKey", key_);
    engine::Folders::SetDataPath(data_.string());
    engine::Application::SetLocaleOverride("en_US");
    WriteTitleBundles(true);
  }

  // The title bundles; without the title template the title never ends.
  void WriteTitleBundles(bool withTitle) {
    for (const char* lang : {"en", "cn"}) {
      const std::string suffix = std::string(lang) == "cn" ? "CN" : "";
      const std::string state = suffix.empty() ? "SKORVAT" : "KVNT";
      std::vector<engine::bundle::PayloadEntry> entries;
      if (withTitle)
        entries.push_back({{"SKORVATTitle" + suffix, "template", 0, 0, {}},
                           Bytes(R"({"name": "SKORVATTitle)" + suffix + R"("})")});
      entries.push_back(
          {{"SKORVATWood" + suffix, "template", 0, 0, {}},
           Bytes(R"({"name": "SKORVATWood)" + suffix + R"(", "children": [{"name": "SKORVAT0", "components": [
               {"type": "Animator", "controller": {"states": {")" +
                 state + R"(": {"duration": 1, "tracks": {"": {"scale": [[0, 0, 0], [1, 1, 1]]}}}}}}]}]})")});
      auto bytes = engine::bundle::Write(entries);
      engine::bundle::ApplyHeadMask(bytes, *engine::bundle::ParseMaskKey(key_));
      std::ofstream(data_ / "ab_local" / "preloadsecond" / (std::string(lang) + ".ab"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
  }

  engine::Object* LoadScene() { return StartScene::Load(SourceData().string()); }

  // Steps frame by frame for the given seconds, calling each after every frame;
  // stops early when each returns true.
  void Run(double seconds, const std::function<bool()>& each = {}) {
    const double end = engine::Runtime::Get().time() + seconds - 1e-9;
    while (engine::Runtime::Get().time() < end) {
      Step();
      if (each && each()) return;
    }
  }
  static double Now() { return engine::Runtime::Get().time(); }

  fs::path data_;
  std::string key_;
};

}  // namespace startup_fixture
