/*
 * Turns the running board into one comma-separated line of text, turns such a line back into
 * blocks and links, and queues the writes. Reading happens in the constructor: ReadFileData splits
 * the file and ApplyFields keeps the board fields as raw text and puts the rest into RuntimeParam.
 * The Last... methods parse those texts on demand. SaveItemData and ClearItemData replace the same
 * texts and go through Enqueue, which copies them for the writer thread; there SaveDataToFile
 * formats and writes the line. After a save or clear the Last... methods therefore describe that
 * request, not the file first read.
 */
#include "game/ItemModel.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "framework/utils/Utf8Text.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/ReadWholeFile.h"
#include "framework/core/DicPool.h"
#include "framework/core/ListPool.h"
#include "game/ItemController.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

namespace {

constexpr int kCellCount = UserData::MaxCol * UserData::MaxRow;
constexpr char kEntrySeparator = '|';
constexpr char kPairSeparator = '_';
constexpr char kFieldSeparator = ',';
[[maybe_unused]] constexpr int kFieldCount = 11;

// Atomic because the writer's interval callback can read it on another thread while
// SetWriteInterval changes it.
std::atomic<int64_t> gWriteIntervalMs{1000};

// A function-local static exists from its first use, whatever the order of static initialisation.
// Holding a pointer lets ForgetInstance destroy the model and GetInstance build a new one.
std::unique_ptr<ItemModel>& Instance() {
  static std::unique_ptr<ItemModel> instance;
  return instance;
}

// The bool exists so that its initialiser runs at startup. The reset restores the interval as
// well, because it lives outside the model and would otherwise outlast it.
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("game.ItemModel", [] {
    ItemModel::ForgetInstance();
    gWriteIntervalMs = 1000;
  });
  return true;
}();

using utils_text::Split;

bool IsCell(int value) { return value >= 0 && value < kCellCount; }

// Leaves a separator behind each entry: cell 0 with number 5 appends "0_5|". Callers finish with
// DropLastSeparator.
void AppendPair(std::string& out, int first, int second) {
  out += std::to_string(first);
  out += kPairSeparator;
  out += std::to_string(second);
  out += kEntrySeparator;
}

// Every entry is followed by the separator; the last one is dropped.
void DropLastSeparator(std::string& text) {
  // An empty board has no separator to drop, and pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
}

// Unreadable text and a real "0" look alike afterwards, so callers that must tell them apart use
// ParseInt.
int IntOr0(std::string_view text) { return ItemModel::ParseInt(text).value_or(0); }

}  // namespace

// ---- the instance -----------------------------------------------------------

ItemModel& ItemModel::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new ItemModel());
  return *instance;
}

void ItemModel::Shutdown() {
  // Goes through Instance() rather than GetInstance(), so closing a game that never used the model
  // does not create it and read the file.
  if (auto& instance = Instance()) instance->mWriter->Shutdown();
}

void ItemModel::ForgetInstance() { Instance().reset(); }

// The file is read before the writer exists. mWriter is still null during ReadFileData, so nothing
// on the reading path may call Enqueue.
ItemModel::ItemModel() : mLevelPath(engine::Folders::PersistentDataPath() + "/" + kFileName) {
  ReadFileData();
  mWriter = std::make_unique<ZQGameFramework::Core::PeriodicWriter<Request>>(
      [] { return std::chrono::milliseconds(gWriteIntervalMs.load()); },
      [this](const Request& request) { return SaveDataToFile(request); });
}

// Dropping the writer ends it without a last write.
ItemModel::~ItemModel() = default;

void ItemModel::SetWriteInterval(std::chrono::milliseconds interval) { gWriteIntervalMs = interval.count(); }

// ---- reading ----------------------------------------------------------------

void ItemModel::ReadFileData() {
  RuntimeParam::GetInstance();  // set up first: the read restores into it
  engine::FileRead read = engine::ReadWholeFile(mLevelPath, engine::FileLimits::kSavedGame);
  std::string error;
  switch (read.status) {
    case engine::FileRead::Status::Missing:
      // The empty file made here reads back as "no running game" at the next start. If creating it
      // fails, that is only logged and play goes on with the default fields.
      if (!engine::DurableFile::Write(mLevelPath, "", error))
        engine::Log::Error("ItemModel ReadFileData faild:" + error);
      return;
    case engine::FileRead::Status::TooLarge:
    case engine::FileRead::Status::Failed: {
      // Keep it out of the way rather than overwrite it with the next save.
      std::string aside = engine::DurableFile::KeepAside(mLevelPath);
      engine::Log::Error("ItemModel ReadFileData faild:" + read.error + "; starting without it" +
                         (aside.empty() ? std::string() : ", kept as " + aside));
      return;
    }
    case engine::FileRead::Status::Ok:
      break;
  }
  // The parts are views into read.bytes, so read must stay alive for this call; ApplyFields copies
  // the parts it keeps.
  ApplyFields(Split(read.bytes, kFieldSeparator));
}

namespace {
// The game writes the line in printable ASCII only (digits and separators); a
// file with any other byte is not a damaged line but something else entirely.
bool IsText(const std::vector<std::string_view>& parts) {
  for (std::string_view part : parts)
    for (char c : part) {
      // The cast makes bytes from 0x80 up compare as 128 to 255 even where char is signed. Tab, CR
      // and LF pass, and ParseInt later strips them from around a number.
      const auto b = static_cast<unsigned char>(c);
      if (b > 0x7E || (b < 0x20 && b != '\t' && b != '\r' && b != '\n')) return false;
    }
  return true;
}
}  // namespace

void ItemModel::ApplyFields(const std::vector<std::string_view>& parts) {
  // An empty file splits into one empty part. Returning here keeps the defaults and, unlike the
  // short-line case below, neither logs nor moves the file.
  if (parts.size() == 1 && parts[0].empty()) return;  // no running game
  std::string problem;
  // Three fields are enough for a board. The later groups apply only when complete: the game type
  // from 4 fields, the daily task from 8, the calendar day from 11. A line of 6 fields thus
  // restores board and game type and ignores the last two.
  if (parts.size() < 3)
    problem = "has " + std::to_string(parts.size()) + " field(s) instead of 11";
  else if (!IsText(parts))
    problem = "is not a line of text";
  if (!problem.empty()) {
    // Nothing in it can be trusted; keep it out of the way rather than overwrite it.
    std::string aside = engine::DurableFile::KeepAside(mLevelPath);
    engine::Log::Warning("ItemModel: the saved game in " + mLevelPath + " " + problem + "; starting without it" +
                         (aside.empty() ? std::string() : ", kept as " + aside));
    return;
  }
  // Kept as unparsed text; bad entries inside are dropped only when ParseBlocks, ParseLinks or
  // LastScore reads them.
  mItemData = std::string(parts[0]);
  mItemConnectData = std::string(parts[1]);
  mScoreData = std::string(parts[2]);
  if (parts.size() >= 4) {
    int mode = IntOr0(parts[3]);
    // The number is checked before the cast, so NowGameType only receives one of the two known
    // values from here.
    if (mode != static_cast<int>(GameType::Normal) && mode != static_cast<int>(GameType::DailyChallenge)) {
      engine::Log::Warning("ItemModel: saved game type " + std::string(parts[3]) + " read as a normal game");
      mode = static_cast<int>(GameType::Normal);
    }
    mGameMode = mode;
    RuntimeParam::NowGameType = static_cast<GameType>(mode);
  }
  if (parts.size() >= 8) {
    RuntimeParam::dailyTargetNumber = IntOr0(parts[4]);
    RuntimeParam::dailyTargetCount = IntOr0(parts[5]);
    RuntimeParam::dailyTargetIndex = IntOr0(parts[6]);
    RuntimeParam::dailyNowCount = IntOr0(parts[7]);
  }
  if (parts.size() > 10) {
    int year = IntOr0(parts[8]), month = IntOr0(parts[9]), day = IntOr0(parts[10]);
    // The three values stand or fall together: 2024, 2, 30 is replaced by the whole of today, not
    // by a corrected day. Unreadable parts arrive here as 0.
    if (!engine::DateTime::IsValid(year, month, day)) {
      engine::Log::Warning("ItemModel: saved calendar day " + std::string(parts[8]) + "-" + std::string(parts[9]) +
                           "-" + std::string(parts[10]) + " is not a date; today is selected");
      const engine::DateTime today = engine::Clock::LocalNow();
      year = today.year, month = today.month, day = today.day;
    }
    RuntimeParam::selectYear = year;
    RuntimeParam::selectMonth = month;
    RuntimeParam::selectDay = day;
  }
  // Tests RuntimeParam rather than the parts, so a daily game whose line ended before the task
  // fields is judged by the values already there. The task index counts from 1.
  if (RuntimeParam::NowGameType == GameType::DailyChallenge &&
      (RuntimeParam::dailyTargetIndex < 1 || RuntimeParam::dailyTargetIndex > UserData::DailyChallengeTaskCount ||
       RuntimeParam::dailyTargetNumber < 1 || RuntimeParam::dailyTargetCount < 1)) {
    engine::Log::Warning("ItemModel: the saved daily task (number " + std::to_string(RuntimeParam::dailyTargetNumber) +
                         ", count " + std::to_string(RuntimeParam::dailyTargetCount) + ", index " +
                         std::to_string(RuntimeParam::dailyTargetIndex) + ") is not a task; resumed as a normal game");
    // Both copies of the game type change together: a clear writes mGameMode, while the next save
    // takes NowGameType.
    mGameMode = static_cast<int>(GameType::Normal);
    RuntimeParam::NowGameType = GameType::Normal;
    RuntimeParam::dailyTargetNumber = RuntimeParam::dailyTargetCount = 0;
    RuntimeParam::dailyTargetIndex = RuntimeParam::dailyNowCount = 0;
  }
}

// ---- what was read ----------------------------------------------------------

bool ItemModel::CheckHaveLastBoard() const {
  // Looks for the separator only, not at the values: "99_5" passes here although ParseBlocks makes
  // no block of it.
  for (std::string_view part : Split(mItemData, kEntrySeparator))
    if (part.find(kPairSeparator) == std::string_view::npos) return false;
  return true;
}

int ItemModel::LastScore() const {
  // Unreadable text becomes 0 without a message; only a readable negative such as "-5" reaches the
  // warning.
  const int score = IntOr0(mScoreData);
  if (score >= 0) return score;
  engine::Log::Warning("ItemModel: the saved score " + mScoreData + " is negative; 0 is used");
  return 0;
}

int ItemModel::LastHighestNumber() const {
  int highest = 0;
  for (const RestoredBlock& block : LastBlocks()) highest = std::max(highest, block.number);
  return highest;
}

std::optional<int> ItemModel::ParseInt(std::string_view text) {
  auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus but no plus, so one plus is removed by hand. Without the second
  // test "+-5" would then read as -5; "++5" fails in from_chars.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached: "12a" stops after the 2 and gives nothing. A number too large for
  // int, such as 3000000000, comes back as an error rather than a wrapped value.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<RestoredBlock> ItemModel::ParseBlocks(std::string_view items) {
  // Filtering waits until every entry is read, so a bad first entry still claims its cell. With
  // "3_0|3_5", 3_0 is taken, 3_5 is skipped as seen, and 3_0 is then erased: cell 3 stays empty.
  std::vector<RestoredBlock> taken;  // the first entry of each cell, numbers below 1 included
  for (std::string_view entry : Split(items, kEntrySeparator)) {
    auto pieces = Split(entry, kPairSeparator);
    // Pieces after the second are ignored: "4_7_x" is number 7 in cell 4.
    if (pieces.size() < 2) continue;
    auto cell = ParseInt(pieces[0]), number = ParseInt(pieces[1]);
    if (!cell || !number) continue;
    bool seen = std::any_of(taken.begin(), taken.end(), [&](const RestoredBlock& b) { return b.cell == *cell; });
    if (!seen) taken.push_back({*cell, *number});
  }
  std::erase_if(taken, [](const RestoredBlock& b) {
    // Only blocks on the board with too high a number are logged; those outside it or below 1 go
    // silently.
    if (IsCell(b.cell) && b.number > UserData::MaxReachableNumber) {
      engine::Log::Warning("ItemModel: the saved block " + std::to_string(b.cell) + "_" + std::to_string(b.number) +
                           " holds a number play cannot reach; left out");
      return true;
    }
    return !IsCell(b.cell) || b.number < 1;
  });
  return taken;
}

std::vector<std::pair<int, int>> ItemModel::ParseLinks(std::string_view links) {
  std::vector<std::pair<int, int>> result;
  for (std::string_view entry : Split(links, kEntrySeparator)) {
    auto pieces = Split(entry, kPairSeparator);
    // Stricter than ParseBlocks: a third piece voids the entry. Repeats are kept, so "0_1|1_0"
    // gives two pairs.
    if (pieces.size() != 2) continue;
    auto first = ParseInt(pieces[0]), second = ParseInt(pieces[1]);
    if (first && second && IsCell(*first) && IsCell(*second) && *first != *second) result.emplace_back(*first, *second);
  }
  return result;
}

// ---- the texts --------------------------------------------------------------

std::string ItemModel::ItemsText(const std::vector<SavedBlock>& blocks) {
  std::string text;
  text.reserve(20 * blocks.size());
  for (const SavedBlock& block : blocks) AppendPair(text, block.cell, block.number);
  DropLastSeparator(text);
  return text;
}

std::string ItemModel::LinksText(const std::vector<SavedBlock>& blocks) {
  std::string text;
  text.reserve(20 * blocks.size());
  // cell → the partner cells written from that cell's first block.
  auto written = DicPool<int, ListPool<int>::Handle>::CreateArray();
  // Checked both ways round below, because linked blocks name each other. With 0 linked right to 1
  // and 1 linked left to 0, block 0 writes "0_1"; block 1 then finds 0 to 1 recorded and writes
  // nothing.
  auto wrote = [&](int from, int to) {
    auto found = written->find(from);
    return found != written->end() && std::find(found->second->begin(), found->second->end(), to) != found->second->end();
  };
  for (const SavedBlock& block : blocks) {
    if (written->count(block.cell)) continue;
    // The list is entered even for a block without links, so the count test above also skips a
    // later block in the same cell.
    auto& partners = (*written)[block.cell] = ListPool<int>::CreateArray();
    for (const std::optional<int>& other : block.links) {
      if (!other || wrote(block.cell, *other) || wrote(*other, block.cell)) continue;
      partners->push_back(*other);
      AppendPair(text, block.cell, *other);
    }
  }
  // The lists go back to their pool first, while the map still holds their handles.
  for (auto& entry : *written) ListPool<int>::DeleteArray(entry.second);
  DicPool<int, ListPool<int>::Handle>::DeleteArray(written);
  DropLastSeparator(text);
  return text;
}

// Three texts and eight numbers make the 11 fields, in the order ApplyFields indexes them; a
// change here needs the same change there. It reads only the request, so the writer thread touches
// no live game state.
std::string ItemModel::FormatLine(const Request& r) {
  const SavedDaily& d = r.daily;
  std::string line = r.items;
  for (const std::string& field : {r.links, r.score}) line += kFieldSeparator + field;
  for (int value : {r.gameMode, d.targetNumber, d.targetCount, d.targetIndex, d.nowCount, d.year, d.month, d.day})
    line += kFieldSeparator + std::to_string(value);
  return line;
}

std::string ItemModel::SaveLine(const std::vector<SavedBlock>& blocks, int score, GameType type,
                                const SavedDaily& daily) {
  return FormatLine({ItemsText(blocks), LinksText(blocks), std::to_string(score), static_cast<int>(type), daily});
}

// ---- requests -----------------------------------------------------------------

namespace {

// Records links as cell indices instead of pointers, so the result no longer depends on the items.
// A null board gives an empty list, which is saved as an empty board.
std::vector<SavedBlock> ReadBoard(ItemController* board) {
  std::vector<SavedBlock> blocks;
  if (!board) return blocks;
  blocks.reserve(board->items().size());
  for (const Item* item : board->items()) {
    SavedBlock block{item->PosIndex(), item->Number(), {}};
    const std::array<const Item*, 4> links = {item->ItemUp, item->ItemDown, item->ItemLeft, item->ItemRight};
    for (size_t i = 0; i < links.size(); ++i)
      if (links[i]) block.links[i] = links[i]->PosIndex();
    blocks.push_back(block);
  }
  return blocks;
}

SavedDaily CurrentDaily() {
  // Filled by position, so the order must follow the members of SavedDaily.
  return {RuntimeParam::dailyTargetNumber, RuntimeParam::dailyTargetCount, RuntimeParam::dailyTargetIndex,
          RuntimeParam::dailyNowCount,     RuntimeParam::selectYear,       RuntimeParam::selectMonth,
          RuntimeParam::selectDay};
}

}  // namespace

void ItemModel::items(ItemController* board) { mItems = board; }

void ItemModel::SaveItemData() {
  // Returns before any field changes, so the texts of the last save or clear also stay as they
  // were.
  if (mDailyFinished || !RuntimeParam::GetInstance().TutorialOff()) return;
  mGameMode = static_cast<int>(RuntimeParam::NowGameType);
  std::vector<SavedBlock> blocks = ReadBoard(mItems.get());
  mItemData = ItemsText(blocks);
  mItemConnectData = LinksText(blocks);
  mScoreData = std::to_string(RuntimeParam::GetInstance().NowScore);
  Enqueue();
}

// Has no guard like SaveItemData's, so it works after SetDailyFinished. A clear in a normal game
// without a task on 17 May 2024 writes ",,0,0,0,0,0,0,2024,5,17": still 11 fields, so game type
// and day are restored, but CheckHaveLastBoard says no.
void ItemModel::ClearItemData() {
  mItemData.clear();
  mItemConnectData.clear();
  mScoreData = "0";
  Enqueue();
}

void ItemModel::Enqueue() {
  mWriter->Request({mItemData, mItemConnectData, mScoreData, mGameMode, CurrentDaily()});
}

// ---- the writer -----------------------------------------------------------------

bool ItemModel::SaveDataToFile(const Request& request) {
  std::string error;
  // A throw, for instance from running out of memory while formatting, counts as a failed write,
  // so the request is tried again.
  try {
    if (engine::DurableFile::Write(mLevelPath, FormatLine(request), error)) {
      // Forgetting the last failure on success means the same error is logged again if it returns
      // later.
      mLastFailure.clear();
      return true;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Once per distinct failure, so that a full disk does not flood the log every pass.
  if (error != mLastFailure) engine::Log::Error("SaveDataToFile faild:" + error);
  mLastFailure = error;
  return false;
}

void ItemModel::WaitForWritePass() { mWriter->WaitForPass(); }
