#pragma once
// The record of one file download: what to fetch, where to put it, what to
// check, and the caller's callbacks. Owned by the caller through a shared
// pointer; the download manager keys its tables by the record's identity.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ZQGameFramework::Download {

struct DownloadUnit;
using DownloadErrorCallBack = std::function<void(DownloadUnit& unit, const std::string& msg)>;
using DownloadProgressCallBack = std::function<void(DownloadUnit& unit, int64_t curSize, int64_t allSize)>;
using DownloadCompleteCallBack = std::function<void(DownloadUnit& unit)>;

struct DownloadUnit {
  int32_t downloadID = 0;
  std::string name;  // group name, for RemoveAllList
  int32_t version = 0;
  std::string downUrl;
  std::string savePath;  // the temporary file is savePath + ".temp"
  int64_t size = 0;      // set by the job's size probe
  std::string md5;       // 32 lower-case hex digits; empty = no check
  bool isS3md5 = false;  // take the expected MD5 from the header "x-amz-meta-zqmd5"
  std::atomic<bool> isStop{false};  // a worker-run job fails at once when its worker starts it
  bool isUnzip = false;
  std::string unzipPath;
  bool isDeleAfterUnzip = false;
  bool clearTempFile = true;  // no resume from an existing temporary file
  bool autoDownloadAfterError = false;
  int32_t downLoadType = 0;  // the kind the job was last started as
  DownloadErrorCallBack errorFunc;
  DownloadProgressCallBack progressFunc;
  DownloadCompleteCallBack completeFunc;
  int32_t timeOut = 60;
  int32_t readWriteTimeOut = 300;
  int32_t chunk = 1048576;
  int32_t downErrorCount = 3;  // failed requests a routine makes before it gives up
};

using DownloadUnitPtr = std::shared_ptr<DownloadUnit>;

}  // namespace ZQGameFramework::Download
