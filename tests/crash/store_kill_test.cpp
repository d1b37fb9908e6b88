// Every store survives a kill at any moment. A child process (this program
// run again, so no thread of ours is copied by a fork) saves state after state
// of one store as fast as its writer takes them; it is killed with SIGKILL at a
// random moment, and the store opened afresh must hold one whole state the
// child asked for — never a broken or an empty one.
//
// SKORVAT_KILLS sets the kills per store (50 unless told; the README has the
// long run's command).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Prefs.h"
#include "framework/utils/UserFileData.h"
#include "game/ItemModel.h"
#include "native_sim/NativeSim.h"
#include "game/RuntimeParam.h"
#include "screens/DailyChallenge/DailyDate.h"
#include "tests/support/PackedData.h"

namespace {

namespace fs = std::filesystem;
using GameFrameWork::UserFileData;

constexpr int kKeys = 8;  // a state is every key holding the same number

std::string Key(int k) { return "kill" + std::to_string(k); }

DailyDate*& DailyCalendarForKills() {
  static DailyDate* calendar = nullptr;
  return calendar;
}

// ---- the stores -------------------------------------------------------------
// save(i) asks the store to save state i; read() opens the store afresh and
// answers the state it holds, or -1 when what it holds is not one whole state.
struct Store {
  const char* name;
  std::function<void()> setUp;  // in the child, before the first state
  std::function<void(int)> save;
  std::function<void()> flushFirst;  // makes state 0 durable before the kills start
  std::function<int()> read;
};

int AllEqual(const std::vector<int>& values) {
  for (int v : values) {
    if (v != values.front() || v < 0) {
      std::string text;
      for (int w : values) text += std::to_string(w) + " ";
      std::printf("store after the kill holds: %s\n", text.c_str());
      return -1;
    }
  }
  return values.front();
}

const std::vector<Store>& Stores() {
  static const std::vector<Store> stores = {
      {"preferences", [] {},
       [](int i) {
         for (int k = 0; k < kKeys; ++k) engine::Prefs::SetInt(Key(k), i);
         engine::Prefs::Save();
       },
       [] { engine::Prefs::Save(); },
       [] {
         engine::Prefs::ForgetMemory();
         std::vector<int> values;
         for (int k = 0; k < kKeys; ++k) values.push_back(engine::Prefs::GetInt(Key(k), -1));
         return AllEqual(values);
       }},
      // One change per state: the store takes a snapshot of its map at any
      // moment, so a state spread over several keys could be caught half set.
      // The one value repeats the number, so a torn file would show.
      {"key-value store", [] { UserFileData::SetSaveInterval(std::chrono::milliseconds(1)); },
       [](int i) {
         std::string value;
         for (int k = 0; k < 64; ++k) value += std::to_string(i) + ";";
         UserFileData::GetInstance().SetStringForKey("kill", value);
       },
       [] { UserFileData::GetInstance().WaitForSavePass(); },
       [] {
         UserFileData::ResetForTests();
         const std::string value = UserFileData::GetInstance().GetStringForKey("kill", "");
         UserFileData::ResetForTests();
         std::vector<int> values;
         size_t start = 0;
         for (size_t end; (end = value.find(';', start)) != std::string::npos; start = end + 1)
           values.push_back(std::atoi(value.substr(start, end - start).c_str()));
         if (values.size() != 64) {
           std::printf("key-value store after the kill holds \"%s\"\n", value.c_str());
           return -1;
         }
         return AllEqual(values);
       }},
      {"saved game",
       [] {
         ItemModel::SetWriteInterval(std::chrono::milliseconds(1));
         RuntimeParam::GetInstance().SetTutorialOff(true);
         // The read restores the daily fields of the last file: before the states.
         ItemModel::GetInstance();
       },
       [](int i) {
         // No board: the state is the score and the daily fields, all equal.
         RuntimeParam::GetInstance().NowScore = i;
         RuntimeParam::dailyTargetNumber = i;
         RuntimeParam::dailyNowCount = i;
         ItemModel::GetInstance().SaveItemData();
       },
       [] { ItemModel::GetInstance().WaitForWritePass(); },
       [] {
         // The line as written: 11 fields, the score and the two daily fields equal.
         const std::string line =
             testing_world::ReadText(engine::Folders::PersistentDataPath() + "/" + ItemModel::kFileName);
         std::vector<std::string> fields(1);
         for (char c : line) {
           if (c == ',') fields.emplace_back();
           else fields.back() += c;
         }
         if (fields.size() != 11) {
           std::printf("saved game after the kill: \"%s\"\n", line.c_str());
           return -1;
         }
         return AllEqual({std::atoi(fields[2].c_str()), std::atoi(fields[4].c_str()), std::atoi(fields[7].c_str())});
       }},
      {"daily calendar", [] {},
       // State i: tasks 1 and 2 of the first i days of 2030 done (newest wins,
       // so what comes back is always such a prefix).
       [](int i) {
         static std::unique_ptr<DailyDate> calendar;
         if (!calendar) calendar = std::make_unique<DailyDate>();
         if (i > 0) {
           const int day = (i - 1) % 365;
           const engine::DateTime date = engine::DateTime::FromEpochSeconds(
               engine::DateTime{2030, 1, 1}.ToEpochSeconds() + int64_t{day} * 86400);
           calendar->SetDayDate(date.year, date.month, date.day, 1);
           calendar->SetDayDate(date.year, date.month, date.day, 2);
           calendar->WaitForSave();  // its writer sleeps a second between passes
         }
         DailyCalendarForKills() = calendar.get();
       },
       [] { DailyCalendarForKills()->WaitForSave(); },
       [] {
         DailyDate calendar;
         // Days of 2030 in order: every marked day has both tasks, and the
         // marked days are the first ones.
         int marked = 0;
         bool gap = false;
         for (int day = 0; day < 365; ++day) {
           const engine::DateTime date = engine::DateTime::FromEpochSeconds(
               engine::DateTime{2030, 1, 1}.ToEpochSeconds() + int64_t{day} * 86400);
           const int done = calendar.GetDailyCompleteCount(date.year, date.month, date.day);
           if (done != 0 && done != 2) return -1;
           if (done == 2 && gap) return -1;
           if (done == 2) ++marked;
           else gap = true;
         }
         return marked;
       }},
  };
  return stores;
}

void UseFolder(const std::string& root) {
  engine::StaticResets::ResetAll();
  native_sim::RegisterAll();  // the stores reach the native side (the internal folder, analytics)
  testing_world::UsePackedData();
  engine::Folders::SetWritableRoot(root);
  fs::create_directories(engine::Folders::PersistentDataPath());
  fs::create_directories(engine::Folders::InternalFilesPath());
}

// ---- the child --------------------------------------------------------------

// Runs only as the child: saves state after state until it is killed.
TEST(StoreKillChild, SaveForever) {
  const char* store = std::getenv("SKORVAT_KILL_STORE");
  const char* root = std::getenv("SKORVAT_KILL_ROOT");
  const char* fd = std::getenv("SKORVAT_KILL_FD");
  if (!store || !root || !fd) GTEST_SKIP() << "runs only as the child of the store kill test";
  for (const Store& s : Stores()) {
    if (s.name != std::string(store)) continue;
    UseFolder(root);
    s.setUp();
    s.save(0);
    s.flushFirst();
    const int ready = std::atoi(fd);
    (void)!write(ready, "r", 1);
    close(ready);
    for (int i = 1;; ++i) {
      s.save(i);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
  FAIL() << "no store named " << store;
}

// ---- the parent -------------------------------------------------------------

int Kills() {
  const char* n = std::getenv("SKORVAT_KILLS");
  return n ? std::max(1, std::atoi(n)) : 50;
}

pid_t StartChild(const std::string& store, const std::string& root, int& readyFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    setenv("SKORVAT_KILL_STORE", store.c_str(), 1);
    setenv("SKORVAT_KILL_ROOT", root.c_str(), 1);
    setenv("SKORVAT_KILL_FD", fd.c_str(), 1);
    const char* argv[] = {"/proc/self/exe", "--gtest_filter=StoreKillChild.SaveForever", nullptr};
    execv(argv[0], const_cast<char**>(argv));
    _exit(127);
  }
  close(fds[1]);
  readyFd = fds[0];
  return pid;
}

TEST(StoreKill, EveryKillLeavesOneWholeState) {
  if (std::getenv("SKORVAT_KILL_STORE")) GTEST_SKIP();
  ASSERT_TRUE(testing_world::UsePackedData()) << "SKORVAT_DATA is not set";
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  const int kills = Kills();
  for (const Store& store : Stores()) {
    SCOPED_TRACE(store.name);
    const fs::path root = fs::temp_directory_path() / ("skorvat-kill-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    int seen = 0, lastState = 0;
    for (int kill = 0; kill < kills; ++kill) {
      int readyFd = -1;
      const pid_t child = StartChild(store.name, root.string(), readyFd);
      ASSERT_GT(child, 0);
      char ready = 0;
      const bool started = read(readyFd, &ready, 1) == 1;
      close(readyFd);
      if (started) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
      }
      ::kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(started) << "the child did not start (status " << status << ")";
      UseFolder(root.string());
      const int state = store.read();
      ASSERT_GE(state, 0) << "kill " << kill << " left a broken or empty store";
      lastState = state;
      ++seen;
    }
    engine::StaticResets::ResetAll();
    fs::remove_all(root);
    std::printf("[ store kill ] %s: %d kills, each left one whole state (the last: %d)\n", store.name, seen, lastState);
  }
}

}  // namespace
