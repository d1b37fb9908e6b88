#pragma once
// Preference store: one file in the persistent folder. Setters write memory at
// once; the file is written durably (temporary file and rename) coalesced
// within 1 s, on application pause and at quit. DeleteAll is written at once.
// Each replace keeps the file it replaces, when that read cleanly, as
// "prefs.json.1"; a file that cannot be read is set aside (".bad") and the
// store falls back to that previous copy, else to the entries that could be
// read, else to empty, with one log line.
// A key holds one type: reading it as another type gives the default. Absent
// keys read as the default (0 unless the caller names another). Safe from any
// thread.
#include <string>

namespace engine::Prefs {
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes pending changes now. False when the write failed (logged; the changes
// stay pending and are tried again).
bool Save();

// The file the store reads and writes (in the persistent folder).
std::string FilePath();

enum class LoadOutcome {
  NoFile,        // no file yet: a first run
  Read,          // the file read cleanly
  FromPrevious,  // the file could not be read; the previous copy was
  Lost,          // a file existed, but neither it nor the previous copy could be read
};
// How the store's file was read (it is read now if it was not yet).
LoadOutcome LastLoad();
// Drops memory without writing; the next access reads the file again (tests:
// a restart or a crash; also the static reset).
void ForgetMemory();
// Main thread, once: adds the frame hook that writes changes at most 1 s after
// they were made (Platform::InstallFrameHooks calls it).
void InstallFlushHook();
}  // namespace engine::Prefs
