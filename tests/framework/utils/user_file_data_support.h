#pragma once
// Shared fixture of the key-value file store tests: a world whose internal
// files folder is a temporary one, the mask key setting, and file helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Folders.h"
#include "engine/platform/Settings.h"
#include "framework/utils/UserFileData.h"
#include "tests/support/World.h"

namespace user_file_data_test {

using GameFrameWork::UserFileData;

inline constexpr const char* kKeyHex = "5a3c9e17b46d21";
inline constexpr unsigned char kKey[] = {0x5a, 0x3c, 0x9e, 0x17, 0xb4, 0x6d, 0x21};

inline constexpr const char* kMain = "/userdata.dat";
inline constexpr const char* kTemp = "/userdataTmp.dat";
inline constexpr const char* kPlain = "/userdataNoEncrypt.dat";
inline constexpr const char* kCount = "/keyNum.dat";

// The store text of a list of "key#value" lines.
inline std::string StoreText(std::initializer_list<const char*> lines) {
  std::string text = "AAAAAAA#startData";
  for (const char* line : lines) text += std::string("\r\n") + line;
  return text + "\r\nzzzzzzz#endData";
}

inline std::string Masked(std::string bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ kKey[i % 7]);
  return bytes;
}

class StoreTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    folder_ = engine::Folders::InternalFilesPath();
    std::filesystem::create_directories(folder_);
    Configure();
  }

  // The writer then saves only when a test waits for a pass (or at exit).
  virtual void Configure() {
    engine::Settings::Set(UserFileData::kKeySetting, kKeyHex);
    UserFileData::SetSaveInterval(std::chrono::hours(1));
  }

  UserFileData& Store() { return UserFileData::GetInstance(); }
  void Flush() { Store().WaitForSavePass(); }
  // The process dies: no last save; the next Store() starts afresh.
  void Crash() {
    UserFileData::ResetForTests();
    Configure();
  }
  // Orderly exit, then a new start.
  void Restart() {
    UserFileData::Shutdown();
    Crash();
  }

  std::string PathOf(const char* name) const { return folder_ + name; }
  bool Exists(const char* name) const { return std::filesystem::exists(PathOf(name)); }
  std::string Read(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Files as a completed save leaves them.
  void WriteSaved(const std::string& text, int lines) const {
    Write(kMain, Masked(text));
    Write(kPlain, text);
    Write(kCount, std::to_string(lines));
  }

  std::string folder_;
};

}  // namespace user_file_data_test
