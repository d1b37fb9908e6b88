// The key-value file store's four files. The input is split at "@@@@" into
// the plain text of userdata.dat (masked here with the store's key, so the
// fuzzer works on the text), userdataTmp.dat (the same), the plain copy and
// keyNum.dat; a missing part leaves its file absent.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Settings.h"
#include "framework/utils/UserFileData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::vector<uint8_t> ReadKey() {
  // The store's key is hex text in the settings.
  const std::string hex = engine::Settings::GetString(GameFrameWork::UserFileData::kKeySetting);
  std::vector<uint8_t> key;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) key.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return key;
}

std::string Masked(std::string_view text) {
  static const std::vector<uint8_t> key = ReadKey();
  std::string bytes(text);
  if (!key.empty())
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  const std::string dir = fuzz_support::InternalDir();
  const char* names[] = {GameFrameWork::UserFileData::fileName, GameFrameWork::UserFileData::fileNameTmp, GameFrameWork::UserFileData::fileFeedBackNoEncryptName,
                         GameFrameWork::UserFileData::dataKeyNumName};
  std::string_view rest = fuzz_support::AsText(data, size);
  for (int i = 0; i < 4; ++i) {
    const std::string path = dir + names[i];
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (rest.data() == nullptr) continue;
    const size_t cut = rest.find("@@@@");
    const std::string_view part = rest.substr(0, cut);
    fuzz_support::WriteFile(path, i < 2 ? Masked(part) : std::string(part));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 4);
  }
  GameFrameWork::UserFileData& store = GameFrameWork::UserFileData::GetInstance();
  (void)store.GetStringForKey("LAST_SESSION_DAY", "");
  // The store alone is dropped (as a crash would): the settings it reads its
  // key from stay loaded from run to run.
  GameFrameWork::UserFileData::ResetForTests();
  return 0;
}
