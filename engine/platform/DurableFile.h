#pragma once
// Whole-file writes through one place, with a fault seam for tests (reads go
// through ReadWholeFile).
//
// A durable write goes to a temporary file beside the target, is flushed to
// the disk, then renamed over the target, so a crash leaves either the old or
// the new contents. Stores with a save sequence of their own (the key-value
// store) use the plain write and the copy, which pass the same seam.
#include <functional>
#include <string>

namespace engine::DurableFile {

// Writes contents to path through path + ".tmp": write, flush (fsync), rename,
// then fsync of the folder. False (and error set, temporary file removed) on failure.
bool Write(const std::string& path, const std::string& contents, std::string& error);

// Writes contents to path itself: write, flush. False (and error set) on failure.
bool WriteInPlace(const std::string& path, const std::string& contents, std::string& error);

// Copies from over to (replacing it): copy, flush. False (and error set) on failure.
bool Copy(const std::string& from, const std::string& to, std::string& error);

// Moves a damaged file out of the way to path + ".bad" (or ".bad1", ".bad2", ...
// when that name is taken), so that nothing in it is lost. Returns the new
// name, or "" when the rename failed.
std::string KeepAside(const std::string& path);

// ---- the fault seam (tests) --------------------------------------------------
// The steps of the writes above; path is the file the step writes (the
// temporary file for Write's write and flush, the target for its rename).
enum class Step { Write, Flush, Copy, Rename };
enum class Fault {
  None,
  Fail,  // the step fails as if the disk refused it; the write reports the failure
  Stop,  // the step is carried out, then the process dies at once (SIGKILL)
};
using FaultSeam = std::function<Fault(Step step, const std::string& path)>;
// Asked at every step from now on, on the thread that writes; empty = none.
void SetFaultSeam(FaultSeam seam);

}  // namespace engine::DurableFile
