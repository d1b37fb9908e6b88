// The writer thread against setters and getters on the main thread.
#include <fstream>
#include <string>

#include "tests/framework/utils/user_file_data_support.h"

namespace user_file_data_test {
namespace {

// Runs setters and getters on the test thread while the store saves at a 1 ms interval, so saves
// can fall among the calls. Each test settles the store with Restart, Flush or Shutdown before its
// final check.
class StoreThreadsTest : public StoreTest {
 protected:
  void Configure() override {
    engine::Settings::Set(UserFileData::kKeySetting, kKeyHex);
    UserFileData::SetSaveInterval(std::chrono::milliseconds(1));
  }
};

TEST_F(StoreThreadsTest, SetsWhileTheWriterSavesEndWithTheLastValues) {
  auto& s = Store();
  for (int round = 0; round < 300; ++round) {
    // Rounds are 100 apart and k stays below 20, so a stale value never matches; round 299 leaves
    // 29900 + k.
    for (int k = 0; k < 20; ++k) s.SetIntForKey("key" + std::to_string(k), round * 100 + k);
    EXPECT_EQ(s.GetIntForKey("key7", -1), round * 100 + 7);
  }
  Restart();
  for (int k = 0; k < 20; ++k) EXPECT_EQ(Store().GetIntForKey("key" + std::to_string(k), -1), 29900 + k);
  EXPECT_EQ(Read(kCount), "22");
}

TEST_F(StoreThreadsTest, GettersStaySoundWhileACloudReloadReplacesTheMap) {
  auto& s = Store();
  s.SetStringForKey("k", "local");
  Flush();
  const std::string cloud = folder_ + "/cloud.dat";
  {
    std::ofstream(cloud, std::ios::binary) << Masked(StoreText({"k#cloud"}));
  }
  s.SetReplaceCloudData(cloud, PathOf(kMain), "");
  std::string seen;
  // The loop writes only other0 to other4, so "cloud" must come from the reload; the cap bounds
  // the wait.
  for (int i = 0; i < 20000 && seen != "cloud"; ++i) {
    seen = s.GetStringForKey("k", "");
    s.SetStringForKey("other" + std::to_string(i % 5), "x");
  }
  Flush();
  EXPECT_EQ(s.GetStringForKey("k", ""), "cloud");
}

TEST_F(StoreThreadsTest, DeleteFileStopsTheWriterMidStream) {
  auto& s = Store();
  for (int i = 0; i < 200; ++i) s.SetIntForKey("n", i);
  s.DeleteFile();
  // Sets after the delete must leave no file, even once Shutdown has run.
  for (int i = 0; i < 50; ++i) s.SetIntForKey("n", i);
  UserFileData::Shutdown();
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

}  // namespace
}  // namespace user_file_data_test
