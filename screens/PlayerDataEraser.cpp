/*
 * Deletes the player's files with helpers that log a failure and carry on, so one file that cannot
 * be removed does not stop the later steps. File paths come from the stores themselves, and
 * CopiesBeside finds the leftovers next to them.
 */
#include "screens/PlayerDataEraser.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <string_view>

#include "bridge/ZQSDK.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Prefs.h"
#include "framework/utils/UserFileData.h"
#include "game/ItemModel.h"
#include "screens/UiManager.h"

namespace PlayerDataEraser {
namespace {

namespace fs = std::filesystem;

// A file that does not exist gives false with no error set, so it passes without a log line.
void Remove(const std::string& path) {
  std::error_code ec;
  if (fs::remove(path, ec))
    engine::Log::Debug("PlayerDataEraser: deleted " + path);
  else if (ec)
    engine::Log::Error("PlayerDataEraser: could not delete " + path + ": " + ec.message());
}

void RemoveWithCopies(const std::string& path) {
  Remove(path);
  // The list is complete before the first copy is deleted, so the folder does not change while it
  // is being read. Copies are found even when the main file is already gone.
  for (const std::string& copy : CopiesBeside(path)) Remove(copy);
}

// ".bad" followed by nothing or by decimal digits.
bool IsAsideSuffix(std::string_view rest) {
  if (rest.substr(0, 4) != ".bad") return false;
  // Valid only after the check above, which proves that there are four characters to drop.
  rest.remove_prefix(4);
  return std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::vector<std::string> CopiesBeside(const std::string& path) {
  std::vector<std::string> copies;
  const fs::path file(path);
  const std::string name = file.filename().string();
  std::error_code ec;
  if (fs::exists(path + ".1", ec)) copies.push_back(path + ".1");
  // A folder that cannot be read ends the loop through ec; the copies found so far are still
  // returned.
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string other = it->path().filename().string();
    // The name must be longer than the file's own, which keeps the file itself out of the list.
    // For "a.txt", "a.txt.bad2" is taken and "a.txt.bak" is not.
    if (other.size() > name.size() && other.compare(0, name.size(), name) == 0 &&
        IsAsideSuffix(std::string_view(other).substr(name.size())))
      copies.push_back(it->path().string());
  }
  // Folder order is unspecified; sorting makes the result repeatable.
  std::sort(copies.begin(), copies.end());
  return copies;
}

void EraseAllAndQuit() {
  engine::Log::Info("PlayerDataEraser: erasing the player's data");
  // 1. No writer may write again.
  ItemModel& savedGame = ItemModel::GetInstance();
  savedGame.AbandonWrites();
  DailyDate* calendar = UiManager::GetInstance()->dailyDate();
  // The calendar can be null, hence the test here and again before its path is used.
  if (calendar) calendar->AbandonWrites();
  // The key-value store stops its writer the same way, empties the
  // preference store and deletes its four files.
  GameFrameWork::UserFileData::GetInstance().DeleteFile();
  // 2. The preference store, emptied on disk at once, then its copies.
  engine::Prefs::DeleteAll();
  if (!engine::Prefs::Save()) engine::Log::Error("PlayerDataEraser: the emptied preferences could not be written");
  // Removes the copies alone: the preference file just written empty stays.
  for (const std::string& copy : CopiesBeside(engine::Prefs::FilePath())) Remove(copy);
  // 3. The files of the other stores.
  RemoveWithCopies(savedGame.LevelPath());
  if (calendar) RemoveWithCopies(calendar->LevelPath());
  std::string internal;
  try {
    internal = ZQSDK::GetInternalPath();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PlayerDataEraser: the native side names no files folder: ") + e.what());
  }
  // Reached with an empty name when the call threw or returned nothing; the engine's own folder
  // then stands in.
  if (internal.empty()) internal = engine::Folders::InternalFilesPath();
  RemoveWithCopies(internal + "/PlayerPrefs.txt");
  // 4. The native side's own data; the game quits either way.
  try {
    ZQSDK::clearZQSDKAllData();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PlayerDataEraser: the native clear failed: ") + e.what());
  }
  engine::Application::Quit();
}

}  // namespace PlayerDataEraser
