#pragma once
// A small persistent map from text keys to text values, mirrored to files in
// the internal files folder by a background writer.
//
// Files: "userdata.dat" (the store text, every byte masked), "userdataTmp.dat"
// (the masked bytes of a save in progress), "userdataNoEncrypt.dat" (the same
// text unmasked) and "keyNum.dat" (the line count of the last save). The store
// text is "AAAAAAA#startData", one "key#value" line per entry in the order the
// keys first entered, then "zzzzzzz#endData", joined by CR LF.
//
// A save writes the plain copy and the count first, then the masked text to
// the temporary file, reads it back, and only when it verifies copies it over
// the main file. At start a main file that disagrees with the count (or lacks
// a marker) is rebuilt from the plain copy, so a crash during a save leaves
// either the old or the new entries.
//
// Setters write memory at once; the writer saves the whole map at most once
// per 500 ms when something changed, and tries a failed save again on the
// next pass. Call from the main thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/PeriodicWriter.h"

namespace GameFrameWork {

class UserFileData {
 public:
  // The steps of one save, in order. The test hook runs after each (and at
  // Begin, before the first); an exception from it ends the save there.
  enum class SaveStep {
    Begin,
    OpenTemp,     // temporary file created anew
    Encode,       // text as UTF-8 bytes
    DeletePlain,  // old plain copy deleted
    WritePlain,   // new plain copy written
    DeleteCount,  // old count deleted
    WriteCount,   // new count written
    WriteTemp,    // masked bytes written to the temporary file
    Verify,       // temporary file read back and compared
    CopyToMain,   // temporary file copied over the main file
    DeleteTemp,   // temporary file deleted
  };
  using SaveHook = std::function<void(SaveStep)>;

  // The single instance; the first call loads the files and starts the writer.
  static UserFileData& GetInstance();

  // The stored value as an int (throws on text that is not one); a missing
  // key is stored with defValue, which is returned.
  int GetIntForKey(const std::string& key, int defValue);
  // The stored value as a 64-bit int, else defValue (not stored).
  int64_t GetLongForKey(const std::string& key, int64_t defValue);
  std::string GetStringForKey(const std::string& key, const std::string& defValue);
  float GetFloatForKey(const std::string& key, float defVaule);
  // "True" / "False", otherwise true exactly for "1"; missing gives defVaule.
  bool GetBoolForKey(const std::string& key, bool defVaule);

  // Keys that are empty, hold "#", CR or LF, or name a marker, and values
  // that hold CR or LF, are refused with a log line.
  void SetIntForKey(const std::string& key, int vaule);
  void SetLongForKey(const std::string& key, int64_t vaule);
  void SetFloatForKey(const std::string& key, float vaule);
  void SetBoolForKey(const std::string& key, bool vaule);
  // An empty value changes nothing.
  void SetStringForKey(const std::string& key, const std::string& vaule);

  // One save of a store text with its line count (the writer calls it).
  void SaveFileData(const std::string& originData, int keyCount);
  // Stops the writer (without a last save), clears the whole preference
  // store and deletes the four files.
  void DeleteFile();
  // Asks the writer to move sourceFileName over destinationFileName (full
  // paths), keeping the old destination as destinationBackupFileName (none
  // when empty), tell the cloud handler, and load the store again.
  void SetReplaceCloudData(const std::string& sourceFileName, const std::string& destinationFileName,
                           const std::string& destinationBackupFileName);
  // The writer ends after one last save of pending changes.
  void OnApplicationQuitUserFileData();

  // Orderly exit (the application calls it when it quits): one last save of
  // pending changes, then the writer is joined. The store stays readable.
  static void Shutdown();

  // Where the internal files folder comes from; the default is
  // engine::Folders::InternalFilesPath(). The native bridge may set its own
  // before the first GetInstance.
  static void SetInternalPathProvider(std::function<std::string()> provider);
  // Told (on the writer thread) when a cloud replacement has been made.
  static void SetCloudReplaceCompleteHandler(std::function<void()> handler);

  // Tests: the save hook (for every instance from now on), the writer's
  // period, waiting for one whole writer pass that starts after the call, and
  // dropping the instance as a crash would (no last save). The last one is
  // also the static reset.
  static void SetSaveHook(SaveHook hook);
  static void SetSaveInterval(std::chrono::milliseconds interval);
  void WaitForSavePass();
  static void ResetForTests();

  ~UserFileData();
  UserFileData(const UserFileData&) = delete;
  UserFileData& operator=(const UserFileData&) = delete;

  static constexpr const char* splitStr = "#";
  static constexpr const char* endLine = "\r\n";
  static constexpr const char* fileName = "/userdata.dat";
  static constexpr const char* fileNameTmp = "/userdataTmp.dat";
  static constexpr const char* fileFeedBackNoEncryptName = "/userdataNoEncrypt.dat";
  static constexpr const char* dataKeyNumName = "/keyNum.dat";
  static constexpr const char* dataStartKey = "AAAAAAA";
  static constexpr const char* dataEndKey = "zzzzzzz";
  static constexpr const char* dataStartKeyVal = "startData";
  static constexpr const char* dataEndKeyVal = "endData";
  // The setting holding the 7-byte mask key as 14 hex digits.
  static constexpr const char* kKeySetting = "userFileKey";

 private:
  // Entries in the order their keys first entered.
  class Entries {
   public:
    void Set(const std::string& key, const std::string& value);
    const std::string* Find(const std::string& key) const;
    void Clear();
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }

   private:
    std::vector<std::pair<std::string, std::string>> items_;
    std::unordered_map<std::string, size_t> index_;
  };

  // Store text of a copy of the map (markers set); lineCount gets its lines.
  static std::string Serialise(Entries copy, int& lineCount);

  UserFileData();

  bool Accept(const std::string& key, const std::string& value) const;
  void Store(const std::string& key, const std::string& value);
  std::optional<std::string> Lookup(const std::string& key) const;

  // Loading.
  void LoadInto(Entries& map);
  void Parse(const std::string& text, Entries& map);
  bool ConfirmData(Entries& map);
  int ReadExpectedCount() const;
  std::optional<std::string> ReadMasked(const std::string& path, bool logMissing) const;
  void Encrypt(std::string& bytes) const;
  void Decrypt(std::string& bytes) const { Encrypt(bytes); }

  // The writer: one pass of a pending save (or cloud replacement); false when
  // the save failed and must be tried again.
  bool RunPass();
  void SaveFailed(const std::string& what);
  void CloudReplacePass();
  void Reload();
  static void Step(SaveStep step);

  Entries _AllFileData;
  std::string filePath, filePathTmp, fileFeedBackNoEncryptPath, dataKeyNumPath;
  mutable std::mutex saveLock;
  std::vector<uint8_t> Encryptkey;
  const bool ifEncrypt = true;
  // False without a folder or a key: entries then live in memory only and the files are left alone.
  bool filesUsable = false;
  std::atomic<bool> ifCloudReplace{false};
  std::string sourceFileNameCloud, destinationFileNameCloud, destinationBackupFileNameCloud;  // guarded by saveLock
  std::atomic<bool> ifDoCloudData{false};
  bool isConfirmed = false;
  int restoresLeft = 2;  // per load, so that a restore can never loop

  std::string lastFailure;  // writer thread only
  // Last member: it is stopped and joined before the rest goes. Its request
  // says "something changed since the last save".
  std::unique_ptr<ZQGameFramework::Core::PeriodicWriter<bool>> writer;
};

}  // namespace GameFrameWork
