/*
 * Builds the writes from small steps run through RunStep, which asks the installed fault seam
 * first and then does the real work. Write and WriteInPlace share WriteAndFlush; Write hands it
 * the temporary name, then adds the rename and the folder sync. The seam is the one piece of
 * shared state and sits behind the mutex in Slot(). A failure travels as a false return plus text
 * in the caller's string, which stays untouched on success.
 */
#include "engine/platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/core/StaticResets.h"

namespace engine::DurableFile {
namespace {

std::string ErrnoText(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

struct SeamSlot {
  std::mutex mutex;
  std::shared_ptr<const FaultSeam> seam;
};
SeamSlot& Slot() {
  static SeamSlot slot;
  return slot;
}

void ClearSeam() {
  std::lock_guard lock(Slot().mutex);
  Slot().seam.reset();
}

// Copies the shared pointer under the lock and calls the seam outside it. The seam may therefore
// call SetFaultSeam itself without a deadlock, and a function replaced meanwhile lives until this
// call ends.
Fault Ask(Step step, const std::string& path) {
  std::shared_ptr<const FaultSeam> seam;
  {
    std::lock_guard lock(Slot().mutex);
    seam = Slot().seam;
  }
  return seam && *seam ? (*seam)(step, path) : Fault::None;
}

const char* StepName(Step step) {
  switch (step) {
    case Step::Write: return "write";
    case Step::Flush: return "flush";
    case Step::Copy: return "copy";
    case Step::Rename: return "rename";
  }
  return "step";
}

// Runs one step under the seam: false (error set) when it failed.
template <class Action>
bool RunStep(Step step, const std::string& path, std::string& error, Action action) {
  const Fault fault = Ask(step, path);
  if (fault == Fault::Fail) {
    error = std::string(StepName(step)) + " " + path + ": failed (fault seam)";
    return false;
  }
  if (!action()) return false;
  // The kill follows the action, so a test can end the process with the flush done and the rename
  // not yet begun.
  if (fault == Fault::Stop) std::raise(SIGKILL);
  return true;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      // Interrupted before a byte was written: try again from the same offset.
      if (errno == EINTR) continue;
      return false;
    }
    // A write may be short: of 10 bytes the first call may take 4, and the next then starts at
    // offset 4 with 6 left.
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolderOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare name such as "save.dat" has no parent part; its folder is the current one.
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has happened
  ::close(fd);
}

// Write and flush of contents into path, which is created or truncated.
bool WriteAndFlush(const std::string& path, const std::string& contents, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("open", path, errno);
    return false;
  }
  bool ok = RunStep(Step::Write, path, error, [&] {
    if (WriteAll(fd, contents)) return true;
    error = ErrnoText("write", path, errno);
    return false;
  });
  ok = ok && RunStep(Step::Flush, path, error, [&] {
    if (::fsync(fd) == 0) return true;
    error = ErrnoText("fsync", path, errno);
    return false;
  });
  // The descriptor is closed on failure too, but a close error is reported only when nothing
  // failed earlier, so the first error text survives.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText("close", path, errno);
  }
  return ok;
}

}  // namespace

void SetFaultSeam(FaultSeam seam) {
  // The static initialiser runs on the first call only, so the reset is registered once however
  // often the seam changes.
  static const bool resets = (StaticResets::Register("engine.DurableFile.seam", ClearSeam), true);
  (void)resets;
  std::lock_guard lock(Slot().mutex);
  Slot().seam = seam ? std::make_shared<const FaultSeam>(std::move(seam)) : nullptr;
}

bool Write(const std::string& path, const std::string& contents, std::string& error) {
  // Beside the target means on the same file system, which rename needs in order to replace the
  // file in one step.
  const std::string tmp = path + ".tmp";
  bool ok = WriteAndFlush(tmp, contents, error);
  ok = ok && RunStep(Step::Rename, path, error, [&] {
    if (::rename(tmp.c_str(), path.c_str()) == 0) return true;
    error = ErrnoText("rename", path, errno);
    return false;
  });
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool WriteInPlace(const std::string& path, const std::string& contents, std::string& error) {
  return WriteAndFlush(path, contents, error);
}

bool Copy(const std::string& from, const std::string& to, std::string& error) {
  return RunStep(Step::Copy, to, error, [&] {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "copy " + from + " to " + to + ": " + ec.message();
      return false;
    }
    // copy_file leaves no descriptor behind, so the target is opened again to flush it.
    int fd = ::open(to.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
    return true;
  });
}

std::string KeepAside(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    std::string target = path + ".bad" + (i == 0 ? std::string() : std::to_string(i));
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link also counts as a taken name.
    if (::lstat(target.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) != 0) return "";
    SyncFolderOf(path);
    return target;
  }
  return "";
}

}  // namespace engine::DurableFile
