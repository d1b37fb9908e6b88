#pragma once
// Whole-file reads and durable whole-file writes. A durable write goes to a
// temporary file beside the target, is flushed to the disk, then renamed over
// the target, so a crash leaves either the old or the new contents.
#include <string>

namespace engine::DurableFile {

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file into out. error names the problem when Failed.
ReadResult Read(const std::string& path, std::string& out, std::string& error);

// Writes contents to path through path + ".tmp": write, fsync, rename, then
// fsync of the folder. False (and error set, temporary file removed) on failure.
bool Write(const std::string& path, const std::string& contents, std::string& error);

// Moves a damaged file out of the way to path + ".bad" (or ".bad1", ".bad2", ...
// when that name is taken), so that nothing in it is lost. Returns the new
// name, or "" when the rename failed.
std::string KeepAside(const std::string& path);

}  // namespace engine::DurableFile
