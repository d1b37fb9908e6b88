#pragma once
// The daily-challenge calendar: for every day the six tasks drawn the first
// time anything asks about it (kept for good afterwards) and which are done,
// stored in "daily.bytes" in the persistent data folder, one line per day in
// the order the days were added:
//
//   20240305|20,4,1|22,3,0|25,2,0|27,2,0|30,2,0|33,1,0
//
// (day key, then per task "|" number, count, completion). One store per run,
// owned by the screen manager. Every operation runs on the main thread; the
// background writer takes a snapshot of the table under its lock once a
// second when it changed and writes it through a flushed temporary file
// renamed over the old one. A failed write is tried again on the next pass,
// and at orderly exit what is pending is written.
//
// Task indexes are 1..6; anything else is ignored with a log line.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/ReadWholeFile.h"
#include "framework/core/PeriodicWriter.h"
#include "screens/DailyChallenge/DailyDateItem.h"

class DailyDate {
 public:
  static constexpr const char* kFileName = "daily.bytes";
  static constexpr size_t kMaxFileBytes = engine::FileLimits::kDailyCalendar;

  // Reads the file (creating an empty one when there is none), then starts the writer.
  DailyDate();
  // Ends the writer as a crash would: what is pending is not written (the
  // application writes it through the writers' orderly shutdown first).
  ~DailyDate();
  DailyDate(const DailyDate&) = delete;
  DailyDate& operator=(const DailyDate&) = delete;

  // Sum of the day's completion values; creates the day when absent.
  int GetDailyCompleteCount(int year, int month, int day);
  // Task index (1..6) of the day is done; creates the day when absent.
  bool IsDailyCompleteIndex(int year, int month, int day, int index);
  // Target number and count of task index (1..6); creates the day when absent.
  void GetDailyNumCount(int year, int month, int day, int index, int& num, int& count);
  // Marks task completeTaskIndex (1..6) done and raises the daily completion
  // counter, every time (also for a task already done).
  void SetDayDate(int year, int month, int day, int completeTaskIndex);
  // Days of the month with at least 3 tasks done; creates nothing.
  int GetMonthCompleteCount(int year, int month) const;
  // Every day of the month has at least 3 tasks done; creates nothing.
  bool IsMonthComplete(int year, int month) const;
  // Complete months from the year of the first launch through this year.
  int GetTrophyCount() const;
  // Tasks done over the whole calendar: the daily leaderboard's score.
  int GetAllCompleteCount() const;
  // Marks the table for the next save.
  void Save();
  // The player's data is being erased: the writer ends without writing what
  // is pending, and nothing marked later reaches the file.
  void AbandonWrites() { mWriter->Abandon(); }

  const std::string& LevelPath() const { return mLevelPath; }
  // Tests: wakes the writer and waits for its next whole pass.
  void WaitForSave();
  // The file text of the table as it stands.
  std::string FileText() const;

  static int DayKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

 private:
  // Dirty marker handed to the writer: the writer builds the text itself.
  struct SaveRequest {};

  void ReadFileData();
  void ParseLine(std::string_view piece, bool& needsSave);
  DailyDateItem& GetOrCreate(int key);  // mMutex held
  const DailyDateItem* Find(int key) const;  // mMutex held
  bool DayIsComplete(const DailyDateItem& item) const;
  bool ValidIndex(int index, const char* operation) const;
  void MarkDirty();
  bool SaveDataToFile();
  std::string BuildText() const;  // mMutex held

  std::string mLevelPath;
  mutable std::mutex mMutex;
  std::vector<std::pair<int, DailyDateItem>> mDatas;  // in the order added
  std::unordered_map<int, size_t> mIndex;             // key -> place in mDatas
  std::unique_ptr<ZQGameFramework::Core::PeriodicWriter<SaveRequest>> mWriter;
  bool mPendingAtStart = false;  // the reader asked for a save before the writer ran
};
