#pragma once
// One download of a DownloadUnit: learn the size (and optionally the expected
// MD5) from the server, write the body into savePath + ".temp", resume from an
// existing temporary file where allowed, verify the MD5, move the file into
// place and optionally unzip it.
//
// Run is the blocking form (a worker or the calling thread); the four
// routines advance once per frame on the main thread. The state, the sizes
// and the error are read by the manager from its frame step.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Routine.h"
#include "framework/net/DownloadUnit.h"
#include "framework/net/HttpTransfer.h"

namespace ZQGameFramework::Download {

enum class DownloadMacState { None = 0, ResetSize = 1, Download = 2, Md5 = 3, Complete = 4, Error = 5 };
const char* DownloadMacStateName(DownloadMacState state);

class DownloadFileMac : public std::enable_shared_from_this<DownloadFileMac> {
 public:
  static constexpr const char* kLogTag = "DownloadFileMac";
  static constexpr const char* kTempSuffix = ".temp";
  static constexpr size_t kBufferSize = 262144;
  static constexpr const char* kMd5Header = "x-amz-meta-zqmd5";
  static constexpr const char* kUserAgent =
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/100.0.4896.127 "
      "Safari/537.36";

  explicit DownloadFileMac(DownloadUnitPtr downUnit);

  // Blocking; ends in Complete or Error. Any thread.
  void Run();
  // The per-frame routines (main thread). Each holds the job alive while it runs.
  engine::Routine DownloadCoroutine();
  engine::Routine DownloadChunkCoroutine();
  engine::Routine DownloadCoroutineHandlerFile();
  engine::Routine DownloadCoroutineHandlerFileDirect();

  // Deletes everything inside srcPath and keeps the folder. Refuses the root
  // folder and the home folder; the file keep, when it lies inside, is spared.
  // Throws std::runtime_error on refusal or failure.
  static void DelectDir(const std::string& srcPath, const std::string& keep = "");

  const DownloadUnitPtr& unit() const { return _downUnit; }
  int64_t curSize() const { return _curSize.load(); }
  int64_t allSize() const { return _allSize.load(); }
  DownloadMacState state() const { return _state.load(); }
  void SetState(DownloadMacState state) { _state.store(state); }
  int32_t tryCount() const { return _tryCount.load(); }
  std::string error() const;
  void SetError(const std::string& error);
  std::string tempPath() const { return _downUnit->savePath + kTempSuffix; }
  const NetHelper::HeaderList& requestHeaders() const { return _requestHeaders; }

 private:
  // How Attempt numbers, logs and repeats the requests of one step.
  struct Attempts {
    std::string linePrefix;  // "<routine> <step> <kind>Request"
    int firstNumber = 0;     // the number of the first request (failures count from 0, attempts from 1)
    bool logSuccess = false;
    bool reportProgress = false;    // _curSize = progressBase + bytes received, once per frame
    bool sizeFromProgress = false;  // and the unit's size = bytes received
    int64_t progressBase = 0;
    bool single = false;  // one request only, numbered firstNumber
  };
  // Sends the request until it succeeds (into *result) or the unit's downErrorCount
  // is reached (the job then ends in Error with the last line), 3 s apart.
  static engine::Routine Attempt(std::shared_ptr<DownloadFileMac> self, NetHelper::RequestSpec spec, long timeout,
                                 NetHelper::BodySink sink, Attempts how,
                                 std::shared_ptr<std::shared_ptr<NetHelper::WebRequest>> result);
  // The size (and MD5) from a HEAD reply into the unit; false without a positive length.
  bool TakeHeadProbe(const NetHelper::WebRequest& head, const std::string& routineName);
  // The start of DownloadCoroutine and DownloadChunkCoroutine: the HEAD probe and
  // the temporary file made ready. *start = the first byte to fetch, or -1 when
  // the job has already ended (failed, or done from a whole temporary file).
  static engine::Routine ProbeAndPrepare(std::shared_ptr<DownloadFileMac> self, std::string routineName,
                                         std::shared_ptr<int64_t> start);
  static engine::Routine CoroutineBody(std::shared_ptr<DownloadFileMac> self);
  static engine::Routine ChunkBody(std::shared_ptr<DownloadFileMac> self);
  static engine::Routine HandlerFileBody(std::shared_ptr<DownloadFileMac> self);
  static engine::Routine HandlerFileDirectBody(std::shared_ptr<DownloadFileMac> self);
  // The final step of the routines: check, move, unzip, Complete.
  void DownloadCoroutineEnd();
  // Ends in Error with text (error log and debug log too when logged).
  void Fail(const std::string& text, bool logError = false);
  bool CheckMd5();
  bool Unzip();
  // Reads the size (and the MD5 with isS3md5) from a response's headers;
  // false when there is no positive length.
  bool ReadProbe(const NetHelper::HeaderList& headers, const std::string& lengthText, int64_t& length);
  NetHelper::RequestSpec Spec(const std::string& method, const std::string& range = "") const;
  int32_t Limit() const { return _downUnit->downErrorCount; }

  DownloadUnitPtr _downUnit;
  std::atomic<int64_t> _curSize{0};
  std::atomic<int64_t> _allSize{0};
  std::atomic<DownloadMacState> _state{DownloadMacState::None};
  std::atomic<int32_t> _tryCount{0};
  mutable std::mutex errorMutex_;
  std::string _error;
  NetHelper::HeaderList _requestHeaders;
};

// The unzip step: extracts the zip archive into target. Every entry is checked
// before anything is written (beforeExtract, when given, runs between the
// check and the first write); an entry that would land outside target throws.
// Link entries are written as plain files holding their target (no link is
// made), and only when that target stays inside the folder. Throws
// std::runtime_error for an archive that does not open or read.
void ExtractZip(const std::string& archive, const std::string& target, const std::function<void()>& beforeExtract);

// MD5 of a file as 32 lower-case hex digits; "" when it cannot be read.
std::string GetMD5HashFromFile(const std::string& path, std::string* error = nullptr);

}  // namespace ZQGameFramework::Download
