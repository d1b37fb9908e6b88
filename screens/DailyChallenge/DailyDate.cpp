/*
 * Keeps a record of six tasks per day, loads the table from a text file and saves it through a
 * periodic writer. mDatas holds the records in the order they were added, and mIndex maps a day's
 * key to its position there. A change calls MarkDirty, which asks the writer for a save; the
 * writer then calls SaveDataToFile, which builds the whole text again. Public methods take mMutex,
 * while Find, GetOrCreate and BuildText take no lock and count on their callers for it.
 */
#include "screens/DailyChallenge/DailyDate.h"

#include <chrono>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/ReadWholeFile.h"
#include "framework/utils/CommUtils.h"
#include "framework/utils/Utf8Text.h"
#include "game/ItemModel.h"
#include "game/RuntimeParam.h"

namespace {

// A day counts as complete with at least this many tasks done.
constexpr int kTasksForCompleteDay = 3;
// A first-launch day of 0 (never recorded) counts as the first day of 2020.
constexpr int kDefaultFirstDay = 20200101;

// Text that is no number reads as 0, so a damaged field does not stop the load.
int IntOr0(std::string_view text) { return ItemModel::ParseInt(text).value_or(0); }

std::string_view Trim(std::string_view text, std::string_view chars) {
  while (!text.empty() && chars.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && chars.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

}  // namespace

DailyDate::DailyDate() : mLevelPath(engine::Folders::PersistentDataPath() + "/" + kFileName) {
  // Reading comes before the writer exists, so no save can catch a half-read table. A save wanted
  // meanwhile is noted in mPendingAtStart and requested below.
  ReadFileData();
  mWriter = std::make_unique<ZQGameFramework::Core::PeriodicWriter<SaveRequest>>(
      [] { return std::chrono::milliseconds(1000); }, [this](const SaveRequest&) { return SaveDataToFile(); });
  // A table the reader completed is written at once.
  if (mPendingAtStart) {
    mWriter->Request(SaveRequest{});
    mWriter->Wake();
  }
}

// The writer's callback uses the table, the mutex and the path, so the writer must go before those
// members do.
DailyDate::~DailyDate() { mWriter.reset(); }

// ---- reading ----------------------------------------------------------------

void DailyDate::ReadFileData() {
  engine::FileRead read = engine::ReadWholeFile(mLevelPath, kMaxFileBytes);
  std::string text;
  switch (read.status) {
    case engine::FileRead::Status::Ok:
      text = std::move(read.bytes);
      break;
    case engine::FileRead::Status::Missing: {
      // A missing file is the normal first start: an empty one is created and the table starts
      // empty.
      std::string error;
      if (!engine::DurableFile::Write(mLevelPath, "", error))
        engine::Log::Error("DailyDate ReadFileData faild:" + error);
      break;
    }
    case engine::FileRead::Status::TooLarge:
    case engine::FileRead::Status::Failed: {
      // Keep what could not be read out of the way before the first save
      // replaces it; the calendar starts from what was read (nothing).
      const std::string aside = engine::DurableFile::KeepAside(mLevelPath);
      engine::Log::Error("DailyDate ReadFileData faild:" + read.error +
                         (aside.empty() ? std::string() : " (kept as " + aside + ")"));
      break;
    }
  }
  bool needsSave = false;
  for (std::string_view piece : utils_text::Split(text, '\n')) ParseLine(piece, needsSave);
  // One request after the loop covers all completed lines.
  if (needsSave) MarkDirty();
}

void DailyDate::ParseLine(std::string_view piece, bool& needsSave) {
  // A line has the form key|num,count,done|num,count,done and so on, one group per task. Windows
  // line ends and outer blanks are dropped.
  piece = Trim(Trim(piece, "\r"), " \t");
  const std::vector<std::string_view> fields = utils_text::Split(piece, '|');
  const int key = IntOr0(fields[0]);
  if (mIndex.count(key)) return;  // the first line of a day wins
  DailyDateItem item(key);
  for (size_t k = 1; k < fields.size() && k <= DailyDateItem::kTaskCount; ++k) {
    const std::vector<std::string_view> parts = utils_text::Split(fields[k], ',');
    if (parts.size() != 3) continue;  // a malformed task stays 0, 0, 0
    item.TaskNum[k - 1] = IntOr0(parts[0]);
    item.TaskCount[k - 1] = IntOr0(parts[1]);
    item.TaskIsComplete[k - 1] = IntOr0(parts[2]);
  }
  // A line with too few tasks keeps those it has and gets new ones for the rest: with 4 groups,
  // indexes 4 and 5 are filled. The save makes them stay the same at the next start. A malformed
  // group still counts as present.
  const size_t taskFields = fields.size() - 1;
  if (taskFields < DailyDateItem::kTaskCount) {
    for (size_t i = taskFields; i < DailyDateItem::kTaskCount; ++i) item.InitRandomNumCountByIndex(static_cast<int>(i));
    needsSave = true;
  }
  // The size before the insertion is the position the new record will get, so this line must come
  // before the next.
  mIndex.emplace(key, mDatas.size());
  mDatas.emplace_back(key, item);
}

// ---- the table --------------------------------------------------------------

const DailyDateItem* DailyDate::Find(int key) const {
  // Creates nothing, so the month queries can stay const and treat a day without a record as not
  // complete.
  auto it = mIndex.find(key);
  return it == mIndex.end() ? nullptr : &mDatas[it->second].second;
}

DailyDateItem& DailyDate::GetOrCreate(int key) {
  if (auto it = mIndex.find(key); it != mIndex.end()) return mDatas[it->second].second;
  // Even a plain query for a new day lands here. Its tasks are chosen once and stored, so later
  // calls see the same ones.
  DailyDateItem item(key);
  item.InitRandomNumCount();
  mIndex.emplace(key, mDatas.size());
  mDatas.emplace_back(key, item);
  MarkDirty();
  return mDatas.back().second;
}

bool DailyDate::DayIsComplete(const DailyDateItem& item) const {
  int done = 0;
  for (int value : item.TaskIsComplete) done += value == 1 ? 1 : 0;
  return done >= kTasksForCompleteDay;
}

bool DailyDate::ValidIndex(int index, const char* operation) const {
  // Callers count tasks from 1 and subtract 1 for the arrays after this check.
  if (index >= 1 && index <= DailyDateItem::kTaskCount) return true;
  engine::Log::Warning(std::string("DailyDate ") + operation + ": task index " + std::to_string(index) +
                       " is outside 1..6, ignored");
  return false;
}

void DailyDate::MarkDirty() {
  // Without a writer, which is the case during the constructor's read, the wish is remembered
  // instead.
  if (mWriter) mWriter->Request(SaveRequest{});
  else mPendingAtStart = true;
}

// ---- queries ----------------------------------------------------------------

int DailyDate::GetDailyCompleteCount(int year, int month, int day) {
  std::lock_guard lock(mMutex);
  int sum = 0;
  for (int value : GetOrCreate(DayKey(year, month, day)).TaskIsComplete) sum += value;
  return sum;
}

bool DailyDate::IsDailyCompleteIndex(int year, int month, int day, int index) {
  if (!ValidIndex(index, "IsDailyCompleteIndex")) return false;
  std::lock_guard lock(mMutex);
  return GetOrCreate(DayKey(year, month, day)).TaskIsComplete[index - 1] == 1;
}

void DailyDate::GetDailyNumCount(int year, int month, int day, int index, int& num, int& count) {
  if (!ValidIndex(index, "GetDailyNumCount")) {
    // Both outputs are set even for a bad index, so the caller never reads old values.
    num = count = 0;
    return;
  }
  std::lock_guard lock(mMutex);
  const DailyDateItem& item = GetOrCreate(DayKey(year, month, day));
  num = item.TaskNum[index - 1];
  count = item.TaskCount[index - 1];
}

void DailyDate::SetDayDate(int year, int month, int day, int completeTaskIndex) {
  if (!ValidIndex(completeTaskIndex, "SetDayDate")) return;
  {
    std::lock_guard lock(mMutex);
    GetOrCreate(DayKey(year, month, day)).TaskIsComplete[completeTaskIndex - 1] = 1;
    // Needed although GetOrCreate may have asked already: it does so just for a new record, not
    // for a changed one.
    MarkDirty();
  }
  // The block above has ended, so mMutex is not held while RuntimeParam is called.
  RuntimeParam& param = RuntimeParam::GetInstance();
  param.SetDailyCompleteCount(param.DailyCompleteCount() + 1);
}

int DailyDate::GetMonthCompleteCount(int year, int month) const {
  std::lock_guard lock(mMutex);
  const int days = CommUtils::getDayCountByMonth(year, month);
  int complete = 0;
  for (int day = 1; day <= days; ++day) {
    const DailyDateItem* item = Find(DayKey(year, month, day));
    if (item && DayIsComplete(*item)) ++complete;
  }
  return complete;
}

bool DailyDate::IsMonthComplete(int year, int month) const {
  std::lock_guard lock(mMutex);
  const int days = CommUtils::getDayCountByMonth(year, month);
  for (int day = 1; day <= days; ++day) {
    const DailyDateItem* item = Find(DayKey(year, month, day));
    // One missing or unfinished day settles it. Days still to come count as well, so the current
    // month cannot pass early by skipping them.
    if (!item || !DayIsComplete(*item)) return false;
  }
  return true;
}

int DailyDate::GetTrophyCount() const {
  int firstDay = RuntimeParam::GetInstance().FirstDay;
  if (firstDay == 0) firstDay = kDefaultFirstDay;
  const int lastYear = engine::Clock::LocalNow().year;
  int trophies = 0;
  // Starts with January of the first year: 20210315 / 10000 gives 2021. IsMonthComplete takes the
  // lock for each month, so it is not taken here.
  for (int year = firstDay / 10000; year <= lastYear; ++year)
    for (int month = 1; month <= 12; ++month) trophies += IsMonthComplete(year, month) ? 1 : 0;
  return trophies;
}

int DailyDate::GetAllCompleteCount() const {
  std::lock_guard lock(mMutex);
  int done = 0;
  for (const auto& [key, item] : mDatas)
    for (int value : item.TaskIsComplete) done += value == 1 ? 1 : 0;
  return done;
}

void DailyDate::Save() {
  std::lock_guard lock(mMutex);
  // Just asks for a save; the writer does the work later, and WaitForSave is there to wait for it.
  MarkDirty();
}

// ---- writing ----------------------------------------------------------------

std::string DailyDate::BuildText() const {
  std::string text;
  text.reserve(mDatas.size() * 128);
  // Writes the form ParseLine reads, so the two must change together.
  for (const auto& [key, item] : mDatas) {
    text += std::to_string(key);
    for (int i = 0; i < DailyDateItem::kTaskCount; ++i) {
      text += '|';
      text += std::to_string(item.TaskNum[i]) + ',' + std::to_string(item.TaskCount[i]) + ',' +
              std::to_string(item.TaskIsComplete[i]);
    }
    text += '\n';
  }
  return text;
}

std::string DailyDate::FileText() const {
  std::lock_guard lock(mMutex);
  return BuildText();
}

bool DailyDate::SaveDataToFile() {
  std::string text = FileText();  // built under the lock, written outside it
  std::string error;
  // The result goes back to the writer, which learns from it whether the save succeeded.
  if (engine::DurableFile::Write(mLevelPath, text, error)) return true;
  engine::Log::Error("SaveDataToFile faild:" + error);
  return false;
}

void DailyDate::WaitForSave() { mWriter->WaitForPass(); }
