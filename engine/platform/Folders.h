#pragma once
// The three folders: read-only data (build/data by default), persistent data
// and internal files (under $XDG_DATA_HOME/skorvat, else ~/.local/share/skorvat;
// --data-dir moves both). Writable folders are created before first use.
// Paths are absolute and carry no trailing "/". Safe from any thread.
#include <string>

namespace engine::Folders {
// Read-only data folder (packed bundles, texts, the start scene): the one set
// by SetDataPath, else $SKORVAT_DATA, else <executable folder>/../data.
std::string DataPath();
// Persistent data folder (saved game, preferences, calendar): <root>/persistent.
std::string PersistentDataPath();
// Internal files folder (key-value store, emergency report): <root>/files.
std::string InternalFilesPath();
// "" = back to the default.
void SetDataPath(const std::string& path);
// Moves both writable folders under root (root/persistent, root/files); "" = the default root.
void SetWritableRoot(const std::string& root);
// Back to the defaults (tests; also one of the static resets).
void Reset();
}  // namespace engine::Folders
