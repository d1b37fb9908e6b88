#pragma once
// The three folders: read-only data (build/data by default), persistent data
// and internal files (under $XDG_DATA_HOME/skorvat, else ~/.local/share/skorvat;
// --data-dir moves both). Created before first use.
#include <string>

namespace engine::Folders {
// Read-only data folder (packed bundles, texts, the start scene).
std::string DataPath();
// Persistent data folder (saved game, preferences, calendar).
std::string PersistentDataPath();
// Internal files folder (key-value store, emergency report).
std::string InternalFilesPath();
void SetDataPath(const std::string& path);
// Moves both writable folders under root (root/persistent, root/files).
void SetWritableRoot(const std::string& root);
// Back to the defaults (tests).
void Reset();
}  // namespace engine::Folders
