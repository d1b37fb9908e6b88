/*
 * Downloads one file into a temporary file, checks it, moves it to its save path and unpacks it if
 * the unit asks for that. Run does the work with blocking requests, while the routines yield to
 * the engine between steps and share Attempt for sending and retrying. Three of the four routines
 * first ask for the length with a HEAD request and can continue a partial temporary file; the
 * direct one fetches the whole file at once. The routines finish in DownloadCoroutineEnd. The
 * download unit is shared state: its size, and in some paths its md5, are overwritten with what
 * the server reports.
 */
#include "framework/net/DownloadFileMac.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/ZQGFHelper.h"

namespace fs = std::filesystem;

namespace ZQGameFramework::Download {

using NetHelper::BlockingResponse;
using NetHelper::BodySink;
using NetHelper::WebRequest;

namespace {

void Debug(const std::string& text) { Core::ZQGFHelper::DebugLog(DownloadFileMac::kLogTag, text); }

struct FileCloser {
  // Closing here drops the result of fclose. Code that must know whether the last buffered bytes
  // were written therefore releases the handle and calls fclose itself.
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

// A missing file, or one whose size cannot be read, counts as 0, so a resume simply starts from
// the first byte.
int64_t FileLength(const std::string& path) {
  std::error_code ec;
  auto n = fs::file_size(path, ec);
  return ec ? 0 : static_cast<int64_t>(n);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Throws std::filesystem_error when the file is there and cannot be removed.
void RemoveIfExists(const std::string& path) {
  if (fs::exists(path)) fs::remove(path);
}

void CreateParent(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
}

// A positive decimal length, else 0.
int64_t ParseLength(const std::string& text) {
  int64_t value = 0;
  auto begin = text.data(), end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be a number: "1024" gives 1024, while "", "12 " and a value too large for
  // 64 bits give 0. The length probes treat 0 as having no usable length.
  if (ec != std::errc() || ptr != end || value < 0) return 0;
  return value;
}

// Writes data in blocks of the copy buffer's size, reporting the position
// after each. False on a write error.
template <class OnBlock>
bool WriteBlocks(std::FILE* f, const char* data, size_t size, OnBlock onBlock) {
  size_t done = 0;
  while (done < size) {
    size_t n = std::min(DownloadFileMac::kBufferSize, size - done);
    if (std::fwrite(data + done, 1, n, f) != n) return false;
    done += n;
    // The count starts at 0 for each call, so a caller that appends adds the file position where
    // its data begins.
    onBlock(static_cast<int64_t>(done));
  }
  return true;
}

// An entry name that stays inside the target folder: relative, no "..".
bool SafeEntryName(const std::string& name) {
  if (name.empty()) return false;
  std::string n = name;
  // Both separators are treated alike, so "a\..\b" is refused just as "a/../b" is. Only a whole
  // part equal to ".." counts: "a..b" is accepted, and so is the empty part after the slash of
  // "dir/".
  std::replace(n.begin(), n.end(), '\\', '/');
  if (n[0] == '/' || (n.size() > 1 && n[1] == ':')) return false;
  size_t start = 0;
  while (start <= n.size()) {
    size_t slash = n.find('/', start);
    std::string part = n.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

bool IsLinkEntry(zip_t* za, zip_uint64_t i) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0) return false;
  // Entries made on Unix keep the file mode in the upper 16 bits of the external attributes.
  // Entries from other systems, or without readable attributes, are handled as ordinary ones.
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// With a sink, the entry is passed on block by block and the result is empty. Without one, the
// whole entry is collected and returned, which suits short contents such as a link's target.
std::string ReadEntry(zip_t* za, zip_uint64_t i, const std::function<void(const char*, size_t)>& sink) {
  zip_file_t* zf = zip_fopen_index(za, i, 0);
  if (!zf) throw std::runtime_error(std::string("cannot read entry: ") + zip_strerror(za));
  std::vector<char> buffer(DownloadFileMac::kBufferSize);
  std::string small;
  for (;;) {
    zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
    if (n < 0) {
      // The message is copied before zip_fclose, because its text belongs to the entry handle that
      // call frees.
      std::string error = zip_file_strerror(zf);
      zip_fclose(zf);
      throw std::runtime_error("cannot read entry: " + error);
    }
    if (n == 0) break;
    if (sink) sink(buffer.data(), static_cast<size_t>(n));
    else small.append(buffer.data(), static_cast<size_t>(n));
  }
  zip_fclose(zf);
  return small;
}

struct ZipCloser {
  void operator()(zip_t* za) const {
    if (za) zip_discard(za);
  }
};

}  // namespace

void ExtractZip(const std::string& archive, const std::string& target, const std::function<void()>& beforeExtract) {
  int err = 0;
  std::unique_ptr<zip_t, ZipCloser> za(zip_open(archive.c_str(), ZIP_RDONLY, &err));
  if (!za) {
    zip_error_t error;
    zip_error_init_with_code(&error, err);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw std::runtime_error("not a zip archive: " + archive + " (" + text + ")");
  }
  zip_int64_t count = zip_get_num_entries(za.get(), 0);
  fs::path root = fs::absolute(target).lexically_normal();
  std::vector<std::pair<zip_uint64_t, fs::path>> entries;
  // The first pass only checks entries and records their destinations. Nothing on disk is touched
  // until all of them pass, so an archive refused here leaves the target folder as it was,
  // including files that beforeExtract would remove.
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
    std::string name = raw ? raw : "";
    if (!SafeEntryName(name)) throw std::runtime_error("entry \"" + name + "\" leaves the target folder");
    std::string normalised = name;
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    fs::path dest = (root / normalised).lexically_normal();
    auto rel = dest.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") throw std::runtime_error("entry \"" + name + "\" leaves the target folder");
    if (IsLinkEntry(za.get(), static_cast<zip_uint64_t>(i))) {
      std::string linkTarget = ReadEntry(za.get(), static_cast<zip_uint64_t>(i), nullptr);
      // A link target is relative to the folder holding the link. For an entry a/b, the target
      // "../c" resolves to c inside the root and is accepted, while "../../c" resolves outside it
      // and is refused.
      fs::path resolved = (dest.parent_path() / linkTarget).lexically_normal();
      auto linkRel = resolved.lexically_relative(root);
      bool absolute = !linkTarget.empty() && (linkTarget[0] == '/' || linkTarget[0] == '\\' ||
                                              (linkTarget.size() > 1 && linkTarget[1] == ':'));
      if (linkTarget.empty() || absolute || linkRel.empty() || *linkRel.begin() == "..")
        throw std::runtime_error("link entry \"" + name + "\" points outside the target folder");
    }
    entries.emplace_back(static_cast<zip_uint64_t>(i), dest);
  }
  if (beforeExtract) beforeExtract();
  for (auto& [index, dest] : entries) {
    const char* raw = zip_get_name(za.get(), index, 0);
    std::string name = raw ? raw : "";
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) {
      fs::create_directories(dest);
      continue;
    }
    fs::create_directories(dest.parent_path());
    // Link entries take this path too: they become ordinary files holding the target's text, and
    // no symbolic link is created.
    File out = Open(dest.string(), "wb");
    if (!out) throw std::runtime_error("cannot create " + dest.string());
    bool writeFailed = false;
    ReadEntry(za.get(), index, [&](const char* data, size_t n) {
      // After a failed write the remaining blocks are ignored rather than ended by an exception,
      // so ReadEntry reaches its own zip_fclose.
      if (!writeFailed && std::fwrite(data, 1, n, out.get()) != n) writeFailed = true;
    });
    // The explicit fclose reveals a failure in writing the last buffered bytes. When writeFailed
    // is already set, release is not reached and the File object closes the handle.
    if (writeFailed || std::fclose(out.release()) != 0) throw std::runtime_error("cannot write " + dest.string());
  }
}

namespace {

bool SamePath(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // weakly_canonical resolves links and dots and accepts a path whose tail does not exist, so
  // different spellings of one location compare equal.
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// Removes everything inside dir but keep (and the folders leading to it).
void EmptyFolder(const fs::path& dir, const fs::path& keep) {
  for (auto& entry : fs::directory_iterator(dir)) {
    const fs::path& p = entry.path();
    if (!keep.empty() && SamePath(p, keep)) continue;
    // symlink_status does not follow links, so a link to a folder counts as a non-folder: the link
    // is removed and the contents of its target stay.
    bool isDir = fs::is_directory(entry.symlink_status());
    if (isDir && !keep.empty()) {
      // With keep at /out/dl/a.zip, the folder /out/dl gives "a.zip" and is emptied recursively
      // around it. The folder /out/other gives "../dl/a.zip" and is removed whole.
      auto rel = fs::weakly_canonical(keep).lexically_relative(fs::weakly_canonical(p));
      if (!rel.empty() && *rel.begin() != "..") {
        EmptyFolder(p, keep);
        continue;
      }
    }
    if (isDir) fs::remove_all(p);
    else fs::remove(p);
  }
}

}  // namespace

const char* DownloadMacStateName(DownloadMacState state) {
  switch (state) {
    case DownloadMacState::None: return "None";
    case DownloadMacState::ResetSize: return "ResetSize";
    case DownloadMacState::Download: return "Download";
    case DownloadMacState::Md5: return "Md5";
    case DownloadMacState::Complete: return "Complete";
    case DownloadMacState::Error: return "Error";
  }
  return "None";
}

std::string GetMD5HashFromFile(const std::string& path, std::string* error) {
  File f = Open(path, "rb");
  if (!f) {
    if (error) *error = "cannot open " + path;
    return "";
  }
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
    if (error) *error = "MD5 is not available";
    return "";
  }
  std::vector<unsigned char> buffer(DownloadFileMac::kBufferSize);
  for (;;) {
    size_t n = std::fread(buffer.data(), 1, buffer.size(), f.get());
    if (n > 0) EVP_DigestUpdate(ctx.get(), buffer.data(), n);
    // A short read means either the end of the file or an error; the ferror test after the loop
    // tells them apart.
    if (n < buffer.size()) break;
  }
  if (std::ferror(f.get())) {
    if (error) *error = "cannot read " + path;
    return "";
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &length);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // Each byte becomes two lower-case digits, high half first, so 0xAF gives "af".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

DownloadFileMac::DownloadFileMac(DownloadUnitPtr downUnit)
    : _downUnit(std::move(downUnit)), _requestHeaders{{"User-Agent", kUserAgent}} {}

std::string DownloadFileMac::error() const {
  std::lock_guard lock(errorMutex_);
  return _error;
}

void DownloadFileMac::SetError(const std::string& error) {
  std::lock_guard lock(errorMutex_);
  _error = error;
}

void DownloadFileMac::Fail(const std::string& text, bool logError) {
  // The text is stored before the state changes, so code that reacts to Error can already read the
  // message that belongs to it.
  SetError(text);
  SetState(DownloadMacState::Error);
  if (logError) engine::Log::Error(text);
}

NetHelper::RequestSpec DownloadFileMac::Spec(const std::string& method, const std::string& range) const {
  NetHelper::RequestSpec spec;
  spec.url = _downUnit->downUrl;
  spec.method = method;
  spec.headers = _requestHeaders;
  if (!range.empty()) spec.headers.emplace_back("Range", range);
  return spec;
}

// ---- blocking ----

void DownloadFileMac::Run() {
  // The first GET has two uses. onProbe reads its headers and chooses a plan, and only if no
  // partial file can be used does the same response go on to deliver the body. Otherwise a second,
  // ranged GET fetches the rest, or no further request is needed. file, pos and the error strings
  // are shared by reference among the callbacks, so they must outlive both requests.
  _tryCount += 1;
  DownloadUnit& u = *_downUnit;
  const std::string T = tempPath();
  NetHelper::BlockingOptions options{u.timeOut, u.readWriteTimeOut};

  // Body takes the file from the probe's own response, Resume continues at pos, and Whole means
  // the temporary file already has the full length. None remains when the probe ended before a
  // choice was made.
  enum class Plan { None, Body, Resume, Whole };
  Plan plan = Plan::None;
  int64_t S = 0, pos = 0;
  File file;
  std::string requestError, writeError;

  auto onBody = [&](const char* data, size_t n) -> bool {
    // The file may not grow beyond the announced length S: with pos 900 and S 1000, a block of 200
    // bytes is refused before any of it is written.
    if (pos + static_cast<int64_t>(n) > S) {
      writeError = "本地文件与线上文件长度不一致";
      return false;
    }
    if (!WriteBlocks(file.get(), data, n, [&](int64_t done) { _curSize = pos + done; })) {
      writeError = "cannot write " + T;
      return false;
    }
    pos += static_cast<int64_t>(n);
    if (pos == S) std::fflush(file.get());
    return true;
  };

  auto onProbe = [&](const BlockingResponse& r) -> bool {
    if (r.status >= 400) {
      requestError = "HTTP/1.1 " + std::to_string(r.status);
      return false;
    }
    SetState(DownloadMacState::ResetSize);
    std::string lengthText = NetHelper::FindHeader(r.headers, "Content-Length");
    if (u.isS3md5) u.md5 = NetHelper::FindHeader(r.headers, kMd5Header);
    Debug("Download " + u.downUrl + " totalLengthStr " + lengthText + "  md5 " + u.md5);
    int64_t length = ParseLength(lengthText);
    if (length <= 0) {
      Fail("获取文件长度为 0");
      return false;
    }
    _curSize = 0;
    _allSize = length;
    u.size = length;
    S = length;
    SetState(DownloadMacState::Download);
    try {
      if (u.clearTempFile) RemoveIfExists(T);
      if (fs::exists(T)) {
        int64_t L = FileLength(T);
        if (L == S) {
          _curSize = L;
          plan = Plan::Whole;
          return false;
        }
        if (L > S) {
          // Longer than the file on the server: it cannot be part of it.
          fs::remove(T);
        } else if (L > 0) {
          pos = L;
          plan = Plan::Resume;
          return false;
        }
      }
      CreateParent(T);
    } catch (const std::exception& e) {
      writeError = e.what();
      return false;
    }
    // Reached when there is no temporary file, when it is empty, or when an overlong one was just
    // removed, so truncating loses no usable data.
    file = Open(T, "wb");
    if (!file) {
      writeError = "cannot create " + T;
      return false;
    }
    plan = Plan::Body;
    return true;
  };

  BlockingResponse probe = NetHelper::PerformBlocking(Spec("GET"), options, onProbe, onBody);
  // onProbe has already called Fail for a missing length; failing again below would replace its
  // message.
  if (state() == DownloadMacState::Error) return;
  if (!probe.headersSeen || !requestError.empty()) {
    Fail("请求错误: " + (requestError.empty() ? probe.error : requestError));
    return;
  }
  if (plan == Plan::Resume && writeError.empty()) {
    file = Open(T, "ab");
    if (!file) writeError = "cannot open " + T;
    auto onRange = [&](const BlockingResponse& r) -> bool {
      if (r.status >= 400) {
        writeError = "HTTP/1.1 " + std::to_string(r.status);
        return false;
      }
      if (r.status == 200) {
        // The server sent the whole file instead of the rest: start over.
        file = Open(T, "wb");
        // onBody uses the same pos and file, so resetting both makes it write the full response
        // from byte 0.
        pos = 0;
        _curSize = 0;
        if (!file) {
          writeError = "cannot create " + T;
          return false;
        }
      }
      return true;
    };
    if (writeError.empty()) {
      // HTTP ranges include their end, and an end beyond the last byte is cut to the file's
      // length. With pos 400 and S 1000, "bytes=400-1000" therefore yields the 600 bytes from 400
      // to 999.
      std::string range = "bytes=" + std::to_string(pos) + "-" + std::to_string(S);
      BlockingResponse rest = NetHelper::PerformBlocking(Spec("GET", range), options, onRange, onBody);
      if (writeError.empty() && !rest.error.empty()) writeError = rest.error;
    }
  } else if (plan == Plan::Body && writeError.empty() && !probe.error.empty()) {
    writeError = probe.error;
  }
  // Catches a transfer that ended early without reporting an error. Under Whole nothing was
  // written in this run, so pos is still 0 and must not be compared.
  if (writeError.empty() && plan != Plan::Whole && pos != S) writeError = "本地文件与线上文件长度不一致";
  if (file && std::fclose(file.release()) != 0 && writeError.empty()) writeError = "cannot write " + T;
  if (!writeError.empty()) {
    // A transfer error discards the partial data, so the next Run starts at the first byte unless
    // something else left a temporary file.
    RemoveQuietly(T);
    Fail("下载中途出错:" + writeError);
    return;
  }
  if (!CheckMd5()) return;
  // A failed move leaves Run to its caller.
  RemoveIfExists(u.savePath);
  // The move comes after the length and MD5 checks, so a download that fails either of them leaves
  // an existing file at savePath alone.
  fs::rename(T, u.savePath);
  if (Unzip()) SetState(DownloadMacState::Complete);
}

// ---- shared steps ----

bool DownloadFileMac::CheckMd5() {
  const std::string md5 = _downUnit->md5;
  // An empty md5 switches the check off: the result is true and the state does not change.
  if (md5.empty()) return true;
  SetState(DownloadMacState::Md5);
  const std::string T = tempPath();
  std::string hashError;
  std::string hash = GetMD5HashFromFile(T, &hashError);
  // A hash that could not be computed is empty and so cannot equal the expected value. It is
  // logged here and then handled as a mismatch, which deletes the temporary file.
  if (hash.empty())
    engine::Log::Error("DownloadFileMac GetMD5HashFromFile $" + T + " Exception: " + hashError);
  // The comparison is case-sensitive and the computed hash is in lower case, so the expected value
  // must be in lower case as well.
  if (hash == md5) return true;
  RemoveQuietly(T);
  Fail("DownloadFileMac CheckMd5 false " + T, true);
  return false;
}

void DownloadFileMac::DelectDir(const std::string& srcPath, const std::string& keep) {
  try {
    fs::path dir = fs::absolute(srcPath).lexically_normal();
    // A path with a trailing slash, such as /data/out/, has an empty file name. Taking the parent
    // gives /data/out, so the root and home comparisons work on the folder itself.
    if (dir.has_filename() == false && dir != dir.root_path()) dir = dir.parent_path();
    if (dir == dir.root_path()) throw std::runtime_error("refusing to empty the root folder");
    const char* home = std::getenv("HOME");
    if (home && *home && SamePath(dir, home)) throw std::runtime_error("refusing to empty the home folder");
    if (!fs::exists(dir)) return;
    EmptyFolder(dir, keep.empty() ? fs::path() : fs::absolute(keep));
  } catch (const std::exception& e) {
    engine::Log::Error("DownloadFileMac DelectDir $" + srcPath + " Exception: " + e.what());
    // The error is thrown again after logging, so that extraction stops instead of unpacking into
    // a folder that was only partly emptied.
    throw std::runtime_error(e.what());
  }
}

bool DownloadFileMac::Unzip() {
  const DownloadUnit& u = *_downUnit;
  if (u.unzipPath.empty() || !u.isUnzip) return true;
  try {
    fs::create_directories(u.unzipPath);
    // The folder is emptied through the callback, once the archive's entries have passed their
    // checks. savePath is given as the path to keep because the archive may lie inside unzipPath
    // and is still being read.
    ExtractZip(u.savePath, u.unzipPath, [&] { DelectDir(u.unzipPath, u.savePath); });
    if (u.isDeleAfterUnzip) fs::remove(u.savePath);
  } catch (const std::exception& e) {
    Fail("DownloadFileMac Unzip " + u.unzipPath + " Exception : " + e.what(), true);
    return false;
  }
  return true;
}

// Common last step of the routines, entered with the temporary file complete and closed. The order
// matters: the MD5 check reads the temporary file, the move replaces savePath, and Unzip reads the
// archive from savePath. The state becomes Complete only after all three succeed.
void DownloadFileMac::DownloadCoroutineEnd() {
  if (!CheckMd5()) return;
  const std::string T = tempPath();
  // CheckMd5 does not open the file when no md5 is set, so a missing file has to be noticed here.
  if (!Exists(T)) {
    std::string text = "DownloadFileMac DownloadCoroutineEnd Exists false " + T;
    Debug(text);
    Fail(text, true);
    return;
  }
  try {
    RemoveIfExists(_downUnit->savePath);
    fs::rename(T, _downUnit->savePath);
  } catch (const std::exception& e) {
    std::string text = "DownloadFileMac DownloadCoroutineEnd " + T + " Exception: " + e.what();
    Debug(text);
    Fail(text, true);
    return;
  }
  if (!Unzip()) return;
  SetState(DownloadMacState::Complete);
}

bool DownloadFileMac::ReadProbe(const NetHelper::HeaderList& headers, const std::string& lengthText, int64_t& length) {
  // Replaces the unit's md5 with the header's value, and CheckMd5 later compares the file with
  // that one.
  if (_downUnit->isS3md5) _downUnit->md5 = NetHelper::FindHeader(headers, kMd5Header);
  length = ParseLength(lengthText);
  return length > 0;
}

// ---- routines ----

engine::Routine DownloadFileMac::DownloadCoroutine() { return CoroutineBody(shared_from_this()); }
// The routine body receives a shared_ptr to this object, which keeps it alive while the routine is
// suspended. The object must therefore already be owned by a shared_ptr when a routine is
// requested.
engine::Routine DownloadFileMac::DownloadChunkCoroutine() { return ChunkBody(shared_from_this()); }
engine::Routine DownloadFileMac::DownloadCoroutineHandlerFile() { return HandlerFileBody(shared_from_this()); }
engine::Routine DownloadFileMac::DownloadCoroutineHandlerFileDirect() {
  return HandlerFileDirectBody(shared_from_this());
}

namespace {
// Prepares T for a routine that resumes: returns the start position, or -1
// when T already holds the whole file. Throws on file-system errors.
int64_t PrepareTemp(const DownloadUnit& u, const std::string& T, int64_t S, const std::string& routineName) {
  // For S of 1000, a temporary file of 1000 bytes gives -1, one of 400 gives 400, and one of 1200
  // is deleted and gives 0. With clearTempFile set, the result is always 0.
  if (u.clearTempFile) RemoveIfExists(T);
  if (fs::exists(T)) {
    int64_t P = FileLength(T);
    if (P == S) return -1;
    if (P < S) {
      Debug(routineName + " 继续上次下 " + u.downUrl + " " + std::to_string(P));
      return P;
    }
    fs::remove(T);
  }
  CreateParent(T);
  // Creating the empty file now makes an unwritable path fail before the body is requested.
  File created = Open(T, "wb");
  if (!created) throw std::runtime_error("cannot create " + T);
  return 0;
}
}  // namespace

// Sends the request until it succeeds or the limit is reached. A routine cannot return a value, so
// the successful request is stored through result, and callers recognise failure by its staying
// empty. At the limit the error is already set through Fail. With how.single, an earlier failure
// returns without setting an error and leaves the waiting and repeating to the caller.
engine::Routine DownloadFileMac::Attempt(std::shared_ptr<DownloadFileMac> self, NetHelper::RequestSpec spec,
                                         long timeout, BodySink sink, Attempts how,
                                         std::shared_ptr<std::shared_ptr<WebRequest>> result) {
  DownloadUnit& u = *self->_downUnit;
  // With a limit of 3, a firstNumber of 0 allows tries 0, 1, 2 and 3, and a firstNumber of 1
  // allows tries 1, 2 and 3.
  for (int n = how.firstNumber;; ++n) {
    auto req = WebRequest::Send(spec, timeout, sink, sink == BodySink::Memory ? "" : self->tempPath());
    while (!req->isDone()) {
      if (how.reportProgress) {
        // progressBase is the length the file had before this request, so a resumed download
        // reports its position in the whole file: 400 already there plus 50 received gives 450.
        self->_curSize = how.progressBase + req->downloadedBytes();
        if (how.sizeFromProgress) u.size = req->downloadedBytes();
      }
      co_yield engine::NextFrame{};
    }
    std::string line =
        how.linePrefix + " " + std::to_string(n) + " " + u.downUrl + " " + (req->failed() ? req->error() : "");
    if (req->failed() || how.logSuccess) Debug(line);
    if (!req->failed()) {
      *result = req;
      co_return;
    }
    // Counted from 0 the limit allows one more request than counted from 1.
    if (n >= self->Limit()) {
      self->Fail(line);
      co_return;
    }
    if (how.single) co_return;
    co_yield engine::WaitSeconds{3};
  }
}

bool DownloadFileMac::TakeHeadProbe(const WebRequest& head, const std::string& routineName) {
  DownloadUnit& u = *_downUnit;
  std::string lengthText = head.GetResponseHeader("Content-Length");
  int64_t S = 0;
  if (!ReadProbe({{kMd5Header, head.GetResponseHeader(kMd5Header)}}, lengthText, S)) return false;
  Debug(routineName + " " + u.downUrl + " totalLengthStr " + lengthText + "  md5 " + u.md5);
  u.size = S;
  _allSize = S;
  return true;
}

// Leaves the resume position in start, or -1 when the caller has nothing more to do. That covers
// failures, whose error is already set, and a temporary file that was already complete, for which
// DownloadCoroutineEnd has run here.
engine::Routine DownloadFileMac::ProbeAndPrepare(std::shared_ptr<DownloadFileMac> self, std::string routineName,
                                                  std::shared_ptr<int64_t> start) {
  DownloadUnit& u = *self->_downUnit;
  const std::string T = self->tempPath();
  // The name is more than log text: for exactly this string the state stays at ResetSize after the
  // probe and a preparation error is also logged.
  const bool chunked = routineName == "DownloadChunkCoroutine";
  *start = -1;
  self->SetState(DownloadMacState::ResetSize);
  auto head = std::make_shared<std::shared_ptr<WebRequest>>();
  engine::Routine probe =
      Attempt(self, self->Spec("HEAD"), u.timeOut, BodySink::Memory, {routineName + " 1 headRequest", 0}, head);
  co_yield std::move(probe);
  if (!*head) co_return;
  if (!self->TakeHeadProbe(**head, routineName)) {
    self->Fail("请求错误: totalLengthStr null");
    co_return;
  }
  if (!chunked) self->SetState(DownloadMacState::Download);
  int64_t P = 0;
  try {
    P = PrepareTemp(u, T, u.size, routineName);
  } catch (const std::exception& e) {
    if (chunked) engine::Log::Error("DownloadFileMac DownloadChunkCoroutine 1 " + T + " Exception: " + e.what());
    RemoveQuietly(T);
    self->Fail(std::string("下载中途出错:") + e.what());
    co_return;
  }
  if (P < 0) {
    self->_curSize = u.size;
    self->DownloadCoroutineEnd();
    co_return;
  }
  *start = P;
}

// Fetches everything from the resume position in one request and holds it in memory before
// writing. _curSize therefore moves only during the write, and memory use grows with the size of
// the missing part.
engine::Routine DownloadFileMac::CoroutineBody(std::shared_ptr<DownloadFileMac> self) {
  DownloadUnit& u = *self->_downUnit;
  const std::string T = self->tempPath();
  auto start = std::make_shared<int64_t>(-1);
  engine::Routine prepare = ProbeAndPrepare(self, "DownloadCoroutine", start);
  co_yield std::move(prepare);
  if (*start < 0) co_return;
  const int64_t S = u.size;
  int64_t P = *start;
  auto get = std::make_shared<std::shared_ptr<WebRequest>>();
  engine::Routine fetch =
      Attempt(self, self->Spec("GET", "bytes=" + std::to_string(P) + "-" + std::to_string(S)), u.timeOut,
              BodySink::Memory, {"DownloadCoroutine 2 downloadRequest", 0}, get);
  co_yield std::move(fetch);
  if (!*get) {
    // Attempt has already set the error. The partial file is deleted as well, so this routine
    // resumes only from data left by something other than its own failed request.
    RemoveQuietly(T);
    co_return;
  }
  // The whole file instead of the rest: start the temporary file again.
  if (P > 0 && (*get)->responseCode() == 200) P = 0;
  const std::string& body = (*get)->text();
  File f = Open(T, P == 0 ? "wb" : "ab");
  bool written = f && WriteBlocks(f.get(), body.data(), body.size(), [&](int64_t done) { self->_curSize = P + done; });
  if (f && std::fclose(f.release()) != 0) written = false;
  if (!written) {
    RemoveQuietly(T);
    self->Fail("下载中途出错:cannot write " + T);
    co_return;
  }
  // Compares the start position plus the received bytes with the announced length: 400 and 600
  // match an S of 1000. A shorter or longer body fails, and the file is deleted.
  if (P + static_cast<int64_t>(body.size()) != S) {
    RemoveQuietly(T);
    self->Fail("下载中途出错:DownloadCoroutine 写入文件错误");
    co_return;
  }
  self->DownloadCoroutineEnd();
}

engine::Routine DownloadFileMac::ChunkBody(std::shared_ptr<DownloadFileMac> self) {
  DownloadUnit& u = *self->_downUnit;
  const std::string T = self->tempPath();
  auto start = std::make_shared<int64_t>(-1);
  engine::Routine prepare = ProbeAndPrepare(self, "DownloadChunkCoroutine", start);
  co_yield std::move(prepare);
  if (*start < 0) co_return;
  const int64_t S = u.size;
  const int64_t P = *start;
  int64_t chunk = u.chunk;
  if (chunk < 1) {
    engine::Log::Warning("DownloadFileMac DownloadChunkCoroutine chunk " + std::to_string(chunk) +
                         " is not positive; using 1048576");
    chunk = 1048576;
  }
  int64_t B = P;
  while (B < S) {
    // E is the inclusive last byte of the piece. With S 2500 and a chunk of 1000, the ranges are
    // 0-999, 1000-1999 and 2000-2499.
    int64_t E = std::min(S, B + chunk) - 1;
    auto get = std::make_shared<std::shared_ptr<WebRequest>>();
    engine::Routine fetch =
        Attempt(self, self->Spec("GET", "bytes=" + std::to_string(B) + "-" + std::to_string(E)), u.readWriteTimeOut,
                BodySink::Memory, {"DownloadChunkCoroutine 2 downloadRequest", 0}, get);
    co_yield std::move(fetch);
    if (!*get) co_return;  // the temporary file stays for a later resume
    const std::string& body = (*get)->text();
    // A server that ignores ranges sends the whole file: it replaces the temporary file.
    bool whole = (*get)->responseCode() == 200;
    int64_t start = whole ? 0 : B;
    int64_t expected = whole ? S : E - B + 1;
    // The size is checked before the file is opened, so a piece of the wrong length is never
    // appended.
    if (static_cast<int64_t>(body.size()) != expected) {
      RemoveQuietly(T);
      self->Fail("下载中途出错:本地文件与线上文件长度不一致");
      co_return;
    }
    File f = Open(T, whole ? "wb" : "ab");
    bool written = f && WriteBlocks(f.get(), body.data(), body.size(),
                                    [&](int64_t done) { self->_curSize = start + done; });
    if (f && std::fclose(f.release()) != 0) written = false;
    if (!written) {
      engine::Log::Error("DownloadFileMac DownloadChunkCoroutine 2 " + T + " Exception: cannot write " + T);
      RemoveQuietly(T);
      self->Fail("下载中途出错:cannot write " + T);
      co_return;
    }
    // After a normal piece this is the first byte of the next one. After a whole-file response it
    // is 0 + S, which ends the loop.
    B = start + expected;
  }
  self->DownloadCoroutineEnd();
}

// The request appends to the temporary file itself, so the body need not fit in memory and a
// failed try can leave usable bytes behind. The loop here measures the file before each try,
// instead of letting Attempt repeat one fixed range.
engine::Routine DownloadFileMac::HandlerFileBody(std::shared_ptr<DownloadFileMac> self) {
  DownloadUnit& u = *self->_downUnit;
  const std::string T = self->tempPath();
  self->SetState(DownloadMacState::ResetSize);
  auto head = std::make_shared<std::shared_ptr<WebRequest>>();
  Attempts headAttempts{"DownloadCoroutineHandlerFile 1 headRequest", 1};
  headAttempts.logSuccess = true;
  engine::Routine probe = Attempt(self, self->Spec("HEAD"), u.timeOut, BodySink::Memory, headAttempts, head);
  co_yield std::move(probe);
  if (!*head) co_return;
  if (!self->TakeHeadProbe(**head, "DownloadChunkCoroutineHandlerFile")) {
    self->Fail("DownloadFileMac DownloadCoroutineHandlerFile 2: totalLengthStr null " + u.downUrl, true);
    co_return;
  }
  const int64_t S = u.size;
  try {
    if (u.clearTempFile) RemoveIfExists(T);
    CreateParent(T);
  } catch (const std::exception& e) {
    self->Fail("DownloadFileMac DownloadCoroutineHandlerFile 3: " + T + " " + e.what(), true);
    co_return;
  }
  for (int attempt = 1;; ++attempt) {
    int64_t L = FileLength(T);
    engine::Log::Info("文件总共大小:" + std::to_string(L) + ",totalLength=" + std::to_string(S));
    if (L > S) {
      // Longer than the file on the server: it cannot be part of it.
      RemoveQuietly(T);
      L = 0;
    }
    // The file already holds all S bytes, so no request is sent and the length check after the
    // loop passes.
    if (L >= S) break;
    // One attempt at a time: the range follows what the file holds by then.
    auto get = std::make_shared<std::shared_ptr<WebRequest>>();
    // Passing the loop's counter as the first number lets Attempt recognise the last permitted try
    // and set the error itself.
    Attempts one{"DownloadCoroutineHandlerFile 2 downloadRequest", attempt};
    one.reportProgress = true;
    one.progressBase = L;
    one.single = true;
    // The range has no end, so "bytes=400-" asks for everything from byte 400 onward.
    engine::Routine fetch = Attempt(self, self->Spec("GET", "bytes=" + std::to_string(L) + "-"), u.readWriteTimeOut,
                                    BodySink::AppendFile, one, get);
    co_yield std::move(fetch);
    if (*get) {
      Debug("DownloadCoroutineHandlerFile suc " + u.downUrl);
      break;
    }
    if (attempt >= self->Limit()) co_return;  // the attempt has set the error
    co_yield engine::WaitSeconds{3};
  }
  int64_t got = FileLength(T);
  self->_curSize = got;
  if (got != S) {
    // A file that is too long cannot be continued and is removed. One that is too short is kept,
    // so that a later start can resume from it.
    if (got > S) RemoveQuietly(T);
    self->Fail("下载中途出错:本地文件与线上文件长度不一致");
    co_return;
  }
  self->DownloadCoroutineEnd();
}

// Works without a HEAD request, so the size is unknown at the start: u.size follows the bytes
// received and is set from the finished file at the end. The MD5 check uses the value already in
// the unit, since no header replaces it here.
engine::Routine DownloadFileMac::HandlerFileDirectBody(std::shared_ptr<DownloadFileMac> self) {
  DownloadUnit& u = *self->_downUnit;
  const std::string T = self->tempPath();
  self->SetState(DownloadMacState::Download);
  try {
    if (u.clearTempFile) RemoveIfExists(T);
    CreateParent(T);
  } catch (const std::exception& e) {
    self->Fail("DownloadFileMac DownloadCoroutineHandlerFileDirect 3 " + T + " Exception: " + e.what(), true);
    co_return;
  }
  auto get = std::make_shared<std::shared_ptr<WebRequest>>();
  Attempts attempts{"DownloadCoroutineHandlerFileDirect downloadRequest", 1};
  attempts.reportProgress = true;
  attempts.sizeFromProgress = true;
  engine::Routine fetch = Attempt(self, self->Spec("GET"), u.readWriteTimeOut, BodySink::ReplaceFile, attempts, get);
  co_yield std::move(fetch);
  if (!*get) co_return;
  Debug("DownloadCoroutineHandlerFileDirect suc " + u.downUrl);
  int64_t got = FileLength(T);
  self->_curSize = got;
  u.size = got;
  // The length can be compared only when the response states one. Without Content-Length the
  // received size is accepted, and only a set md5 can still reject the file.
  if ((*get)->HasResponseHeader("Content-Length") && ParseLength((*get)->GetResponseHeader("Content-Length")) != got) {
    self->Fail("下载中途出错:本地文件与线上文件长度不一致");
    co_return;
  }
  self->DownloadCoroutineEnd();
}

}  // namespace ZQGameFramework::Download
