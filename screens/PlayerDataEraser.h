#pragma once
// Erases everything the game keeps about the player, then quits: the page
// of the privacy web view asks for it.
//
// Order matters. The stores' background writers are ended first without
// writing what is pending, so neither a pass still due nor the orderly exit
// re-creates a file afterwards. Then the preference store is emptied and
// written at once, and its previous copy and set-aside copies are deleted;
// then the saved running game, the daily calendar, the key-value store files
// and the emergency report, each with its set-aside copies, where they
// exist. Last the native SDK is asked to clear its own data; the game quits
// also when that fails (logged).
#include <string>
#include <vector>

namespace PlayerDataEraser {
// Main thread.
void EraseAllAndQuit();
// The copies the stores keep beside a file: path + ".1", and ".bad", ".bad1",
// ... set aside after a damaged read; only those that exist.
std::vector<std::string> CopiesBeside(const std::string& path);
}  // namespace PlayerDataEraser
