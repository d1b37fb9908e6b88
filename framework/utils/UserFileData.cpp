#include "framework/utils/UserFileData.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/ReadWholeFile.h"
#include "engine/platform/Prefs.h"
#include "framework/utils/Extensions.h"
#include "framework/utils/KeySetting.h"
#include "framework/utils/Utf8Text.h"

namespace GameFrameWork {

namespace fs = std::filesystem;

namespace {

constexpr size_t kKeyLength = 7;
constexpr std::chrono::milliseconds kDefaultInterval{500};

// Process-wide configuration, read by the writer thread, and the instance.
// The instance is the last member, so that at process exit it is dropped (and
// its writer joined) while the rest still stands; the log is brought up first
// so that it outlives both.
struct Config {
  Config() { engine::LogCapture bringUpTheLog; }
  std::mutex mutex;
  std::function<std::string()> pathProvider;
  std::function<void()> cloudHandler;
  std::shared_ptr<const UserFileData::SaveHook> hook;
  std::chrono::milliseconds interval = kDefaultInterval;
  std::unique_ptr<UserFileData> instance;
};
Config& Cfg() {
  static Config config;
  return config;
}

std::unique_ptr<UserFileData>& Slot() { return Cfg().instance; }

std::string StartLine() { return std::string(UserFileData::dataStartKey) + "#" + UserFileData::dataStartKeyVal; }
std::string EndLine() { return std::string(UserFileData::dataEndKey) + "#" + UserFileData::dataEndKeyVal; }

std::string ReadWhole(const std::string& path) {
  engine::FileRead read = engine::ReadWholeFile(path, engine::FileLimits::kKeyValueStore);
  if (!read.ok()) throw std::runtime_error("could not read " + read.error);
  return std::move(read.bytes);
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::string error;
  if (!engine::DurableFile::WriteInPlace(path, bytes, error)) throw std::runtime_error("could not write " + error);
}

void CopyOver(const std::string& from, const std::string& to) {
  std::string error;
  if (!engine::DurableFile::Copy(from, to, error)) throw std::runtime_error(error);
}

std::string Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

// The pieces of text between separators, empty ones dropped.
std::vector<std::string> SplitNonEmpty(const std::string& text, const std::string& separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  return out;
}

std::string RemoveAll(std::string text, const std::string& piece) {
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
  return text;
}

}  // namespace

// ---- entries -------------------------------------------------------------------

void UserFileData::Entries::Set(const std::string& key, const std::string& value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    items_[it->second].second = value;
    return;
  }
  index_.emplace(key, items_.size());
  items_.emplace_back(key, value);
}

const std::string* UserFileData::Entries::Find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &items_[it->second].second;
}

void UserFileData::Entries::Clear() {
  items_.clear();
  index_.clear();
}

std::string UserFileData::Serialise(Entries copy, int& lineCount) {
  lineCount = 0;
  if (copy.empty()) return "";
  copy.Set(dataStartKey, dataStartKeyVal);
  copy.Set(dataEndKey, dataEndKeyVal);
  std::string text;
  text.reserve(512);
  for (auto& [key, value] : copy.items()) {
    if (!text.empty()) text += endLine;
    text += key;
    text += splitStr;
    text += value;
  }
  lineCount = static_cast<int>(copy.size());
  return text;
}

// ---- construction and the instance ----------------------------------------------

UserFileData& UserFileData::GetInstance() {
  auto& slot = Slot();
  if (!slot) {
    engine::StaticResets::Register("GameFrameWork::UserFileData", [] { ResetForTests(); });
    slot.reset(new UserFileData());
  }
  return *slot;
}

UserFileData::UserFileData() {
  std::function<std::string()> provider;
  {
    std::lock_guard lock(Cfg().mutex);
    provider = Cfg().pathProvider;
  }
  std::string folder = provider ? provider() : engine::Folders::InternalFilesPath();
  auto key = utils_keys::ReadHexKey(kKeySetting, kKeyLength);
  if (folder.empty()) {
    engine::Log::Error("UserFileData: no internal files folder; entries are kept in memory only");
  } else if (!key) {
    engine::Log::Error("UserFileData: no mask key; entries are kept in memory only and the files are left alone");
  } else {
    Encryptkey = *key;
    filesUsable = true;
  }
  filePath = folder + fileName;
  filePathTmp = folder + fileNameTmp;
  fileFeedBackNoEncryptPath = folder + fileFeedBackNoEncryptName;
  dataKeyNumPath = folder + dataKeyNumName;

  if (filesUsable) {
    restoresLeft = 2;
    LoadInto(_AllFileData);
  } else {
    _AllFileData.Set(dataStartKey, dataStartKeyVal);
  }
  writer = std::make_unique<ZQGameFramework::Core::PeriodicWriter<bool>>(
      [] {
        std::lock_guard lock(Cfg().mutex);
        return Cfg().interval;
      },
      [this](bool) { return RunPass(); });
}

UserFileData::~UserFileData() { writer.reset(); }

void UserFileData::Shutdown() {
  if (auto& slot = Slot()) slot->writer->Shutdown();
}

void UserFileData::ResetForTests() {
  Slot().reset();
  std::lock_guard lock(Cfg().mutex);
  Cfg().hook.reset();
  Cfg().interval = kDefaultInterval;
  Cfg().pathProvider = nullptr;
  Cfg().cloudHandler = nullptr;
}

void UserFileData::SetInternalPathProvider(std::function<std::string()> provider) {
  std::lock_guard lock(Cfg().mutex);
  Cfg().pathProvider = std::move(provider);
}

void UserFileData::SetCloudReplaceCompleteHandler(std::function<void()> handler) {
  std::lock_guard lock(Cfg().mutex);
  Cfg().cloudHandler = std::move(handler);
}

void UserFileData::SetSaveHook(SaveHook hook) {
  std::lock_guard lock(Cfg().mutex);
  Cfg().hook = hook ? std::make_shared<const SaveHook>(std::move(hook)) : nullptr;
}

void UserFileData::SetSaveInterval(std::chrono::milliseconds interval) {
  std::lock_guard lock(Cfg().mutex);
  Cfg().interval = interval;
}

void UserFileData::Step(SaveStep step) {
  std::shared_ptr<const SaveHook> hook;
  {
    std::lock_guard lock(Cfg().mutex);
    hook = Cfg().hook;
  }
  if (hook) (*hook)(step);
}

// ---- getters and setters ------------------------------------------------------------

std::optional<std::string> UserFileData::Lookup(const std::string& key) const {
  std::lock_guard lock(saveLock);
  const std::string* value = _AllFileData.Find(key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

bool UserFileData::Accept(const std::string& key, const std::string& value) const {
  const char* reason = nullptr;
  if (key.empty()) reason = "an empty key";
  else if (key.find_first_of("#\r\n") != std::string::npos) reason = "a key holding '#', CR or LF";
  else if (key == dataStartKey || key == dataEndKey) reason = "a marker key";
  else if (value.find_first_of("\r\n") != std::string::npos) reason = "a value holding CR or LF";
  if (!reason) return true;
  engine::Log::Warning(std::string("UserFileData: refused ") + reason + " (key \"" + key + "\")");
  return false;
}

void UserFileData::Store(const std::string& key, const std::string& value) {
  if (!Accept(key, value)) return;
  {
    std::lock_guard lock(saveLock);
    _AllFileData.Set(key, value);
  }
  writer->Request(true);
}

int UserFileData::GetIntForKey(const std::string& key, int defValue) {
  if (auto value = Lookup(key)) return Extensions::IntParse(*value);
  SetIntForKey(key, defValue);
  return defValue;
}

int64_t UserFileData::GetLongForKey(const std::string& key, int64_t defValue) {
  auto value = Lookup(key);
  return value ? Extensions::LongParse(*value) : defValue;
}

std::string UserFileData::GetStringForKey(const std::string& key, const std::string& defValue) {
  return Lookup(key).value_or(defValue);
}

float UserFileData::GetFloatForKey(const std::string& key, float defVaule) {
  auto value = Lookup(key);
  return value ? Extensions::FloatParse(*value) : defVaule;
}

bool UserFileData::GetBoolForKey(const std::string& key, bool defVaule) {
  auto value = Lookup(key);
  if (!value) return defVaule;
  if (*value == "True") return true;
  if (*value == "False") return false;
  return *value == "1";
}

void UserFileData::SetIntForKey(const std::string& key, int vaule) { Store(key, std::to_string(vaule)); }
void UserFileData::SetLongForKey(const std::string& key, int64_t vaule) { Store(key, std::to_string(vaule)); }
void UserFileData::SetFloatForKey(const std::string& key, float vaule) {
  Store(key, Extensions::ConvertToString(vaule));
}
void UserFileData::SetBoolForKey(const std::string& key, bool vaule) { Store(key, vaule ? "1" : "0"); }
void UserFileData::SetStringForKey(const std::string& key, const std::string& vaule) {
  if (vaule.empty()) return;
  Store(key, vaule);
}

// ---- loading --------------------------------------------------------------------------

void UserFileData::Encrypt(std::string& bytes) const {
  if (!ifEncrypt || Encryptkey.empty()) return;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ Encryptkey[i % Encryptkey.size()]);
}

std::optional<std::string> UserFileData::ReadMasked(const std::string& path, bool logMissing) const {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    if (logMissing) engine::Log::Info("loadFileToStrinig : NO FIEL:" + path);
    return std::nullopt;
  }
  try {
    std::string bytes = ReadWhole(path);
    Decrypt(bytes);
    return bytes;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("UserFileData: ") + e.what());
    return std::nullopt;
  }
}

int UserFileData::ReadExpectedCount() const {
  std::error_code ec;
  if (!fs::exists(dataKeyNumPath, ec)) return -1;
  try {
    int count = 0;
    if (Extensions::IntTryParse(ReadWhole(dataKeyNumPath), count) && count > 0) return count;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("UserFileData: ") + e.what());
  }
  return -1;
}

void UserFileData::LoadInto(Entries& map) {
  if (auto text = ReadMasked(filePath, true)) {
    map.Clear();
    Parse(*text, map);
    return;
  }
  if (!ConfirmData(map)) {
    map.Clear();
    map.Set(dataStartKey, dataStartKeyVal);
  }
}

void UserFileData::Parse(const std::string& text, Entries& map) {
  int expected = ReadExpectedCount();
  if (text.find(StartLine()) != std::string::npos && text.find(EndLine()) != std::string::npos) {
    std::string body = RemoveAll(text, endLine + EndLine());
    for (const std::string& line : SplitNonEmpty(body, endLine)) {
      size_t split = line.find(splitStr);
      if (split == std::string::npos || split == 0 || split + 1 == line.size()) {
        engine::Log::Info("parseKeyAndValue key or value null");
        continue;
      }
      std::string key = line.substr(0, split);
      if (key == dataEndKey) {
        engine::Log::Info("parseKeyAndValue end marker inside the data, line dropped");
        continue;
      }
      // A key on two lines (never written so): the later value wins.
      map.Set(key, line.substr(split + 1));
    }
    if (expected == -1 || expected == static_cast<int>(map.size()) + 1) return;
  } else {
    map.Clear();
    map.Set(dataStartKey, dataStartKeyVal);
    std::error_code ec;
    if (!fs::exists(fileFeedBackNoEncryptPath, ec)) return;
  }
  if (!ifDoCloudData && !isConfirmed) {
    isConfirmed = true;
    ConfirmData(map);
  }
}

bool UserFileData::ConfirmData(Entries& map) {
  std::error_code ec;
  if (!fs::exists(fileFeedBackNoEncryptPath, ec)) return false;
  std::string plain;
  try {
    plain = ReadWhole(fileFeedBackNoEncryptPath);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("UserFileData: ") + e.what());
    return false;
  }
  if (utils_text::Utf16Length(plain) <= 20) return false;
  if (restoresLeft <= 0) {
    engine::Log::Warning("UserFileData: the plain copy was restored twice already; what was read is kept");
    return false;
  }
  --restoresLeft;
  try {
    std::string bytes = plain;
    Encrypt(bytes);
    WriteWhole(filePathTmp, bytes);
    CopyOver(filePathTmp, filePath);
    fs::remove(filePathTmp);
  } catch (const std::exception& e) {
    // The plain copy is still good: use its entries, and the next save writes the main file.
    engine::Log::Error(std::string("UserFileData: the main file could not be rebuilt from the plain copy (") +
                       e.what() + "); its entries are used as they are");
    map.Clear();
    Parse(plain, map);
    return true;
  }
  map.Clear();
  LoadInto(map);
  return true;
}

// ---- saving -----------------------------------------------------------------------------

void UserFileData::SaveFileData(const std::string& originData, int keyCount) {
  if (!filesUsable) return;
  Step(SaveStep::Begin);
  {
    std::ofstream temp(filePathTmp, std::ios::binary | std::ios::trunc);
    if (!temp) throw std::runtime_error("could not create " + filePathTmp);
  }
  Step(SaveStep::OpenTemp);
  std::string bytes = originData;  // the text is held as UTF-8 already
  Step(SaveStep::Encode);
  Extensions::DeleteFile(fileFeedBackNoEncryptPath);
  Step(SaveStep::DeletePlain);
  WriteWhole(fileFeedBackNoEncryptPath, bytes);
  Step(SaveStep::WritePlain);
  Extensions::DeleteFile(dataKeyNumPath);
  Step(SaveStep::DeleteCount);
  WriteWhole(dataKeyNumPath, std::to_string(keyCount));
  Step(SaveStep::WriteCount);
  Encrypt(bytes);
  WriteWhole(filePathTmp, bytes);
  Step(SaveStep::WriteTemp);
  // Compared byte for byte (through the digests), so a damaged character
  // anywhere in the text keeps the main file as it was.
  auto readBack = ReadMasked(filePathTmp, false);
  bool verified = readBack && Md5Hex(*readBack) == Md5Hex(originData);
  Step(SaveStep::Verify);
  if (!verified) return;
  CopyOver(filePathTmp, filePath);
  Step(SaveStep::CopyToMain);
  fs::remove(filePathTmp);
  Step(SaveStep::DeleteTemp);
}

bool UserFileData::RunPass() {
  if (ifCloudReplace) {
    CloudReplacePass();
    return true;
  }
  Entries copy;
  {
    std::lock_guard lock(saveLock);
    copy = _AllFileData;
  }
  try {
    int count = 0;
    std::string text = Serialise(std::move(copy), count);
    if (!text.empty()) SaveFileData(text, count);
    lastFailure.clear();
    return true;
  } catch (const std::exception& e) {
    SaveFailed(e.what());
  } catch (...) {
    SaveFailed("unknown error");
  }
  return false;
}

void UserFileData::SaveFailed(const std::string& what) {
  // Once per distinct failure, so that a full disk does not flood the log every pass.
  if (what != lastFailure) engine::Log::Error("UserFileData: save failed, tried again on the next pass: " + what);
  lastFailure = what;
}

void UserFileData::CloudReplacePass() {
  std::string source, destination, backup;
  {
    std::lock_guard lock(saveLock);
    ifCloudReplace = false;
    source = sourceFileNameCloud;
    destination = destinationFileNameCloud;
    backup = destinationBackupFileNameCloud;
  }
  try {
    if (!fs::exists(destination)) throw std::runtime_error("no file " + destination + " to replace");
    if (!backup.empty()) fs::rename(destination, backup);
    fs::rename(source, destination);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UserFileData: cloud replacement failed: ") + e.what());
    return;
  }
  std::function<void()> handler;
  {
    std::lock_guard lock(Cfg().mutex);
    handler = Cfg().cloudHandler;
  }
  if (handler) handler();
  ifDoCloudData = true;
  Reload();
  ifDoCloudData = false;
}

void UserFileData::Reload() {
  Entries fresh;
  restoresLeft = 2;
  LoadInto(fresh);
  Entries copy;
  {
    std::lock_guard lock(saveLock);
    _AllFileData = fresh;
    copy = _AllFileData;
  }
  int count = 0;
  std::string text = Serialise(std::move(copy), count);
  if (text.empty()) return;
  try {
    Extensions::DeleteFile(fileFeedBackNoEncryptPath);
    WriteWhole(fileFeedBackNoEncryptPath, text);
    Extensions::DeleteFile(dataKeyNumPath);
    WriteWhole(dataKeyNumPath, std::to_string(count));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UserFileData: plain copy after the cloud replacement failed: ") + e.what());
  }
}

void UserFileData::SetReplaceCloudData(const std::string& sourceFileName, const std::string& destinationFileName,
                                       const std::string& destinationBackupFileName) {
  std::lock_guard lock(saveLock);
  sourceFileNameCloud = sourceFileName;
  destinationFileNameCloud = destinationFileName;
  destinationBackupFileNameCloud = destinationBackupFileName;
  ifCloudReplace = true;
  writer->Request(true);
}

// ---- the writer ----------------------------------------------------------------------------

void UserFileData::WaitForSavePass() { writer->WaitForPass(); }

void UserFileData::OnApplicationQuitUserFileData() { writer->RequestQuit(); }

void UserFileData::DeleteFile() {
  writer->Stop();
  engine::Prefs::DeleteAll();
  for (const std::string* path : {&filePath, &filePathTmp, &fileFeedBackNoEncryptPath, &dataKeyNumPath}) {
    try {
      Extensions::DeleteFile(*path);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("UserFileData: could not delete a file: ") + e.what());
    }
  }
}

}  // namespace GameFrameWork
