#pragma once
// The saved running game: the file "zgzgzg.bytes" in the persistent data
// folder, one UTF-8 line of 11 comma-separated fields:
//
//   items, links, score, game type, daily target number, daily target count,
//   daily task index, daily count so far, selected year, month, day
//
// items is "cell_number" per block of the board list, joined by "|"; links is
// "cell_cell" per link, each link once, joined by "|". Example (a 5 in cell 0
// linked to a 6 in cell 1, a 7 in cell 6, score 12, normal game, no daily
// task, calendar on 17 May 2024):
//
//   0_5|1_6|6_7,0_1,12,0,0,0,0,0,2024,5,17
//
// The file is read once when the model is created. From then on the board
// asks for saves and clears on the main thread; each request carries copies of
// every field, and a writer thread writes the newest one at most once a second
// (a burst of requests costs one write; a write that fails is tried again on
// the next pass). Every write goes through a flushed temporary file renamed
// over the save, so a crash leaves the old or the new line, never a part of one.
//
// Who calls what:
// - the board controller hands itself over (items) when it is created, calls
//   SaveItemData after landings, rises, board-wide falls, new rows and new
//   boards, and ClearDailyFinished at the start of every new board, tutorial
//   board and restore;
// - the restore builds the board from LastBlocks and LastLinks and opens no 15
//   screen in that game when LastHighestNumber is 15 or more;
// - the game flow calls ClearItemData when the player goes home, a new game
//   starts or a game ends;
// - the daily target check calls SetDailyFinished (then ClearItemData) when
//   the day's count is reached, and the game flow calls SetDailyFinished when a
//   daily game is over, before the result screen opens: a finished daily game
//   must not be saved again by the landings that follow;
// - the application ends every store's writer at orderly exit
//   (PeriodicWriterBase::ShutdownAll, or Shutdown for this one).
//
// Everything but the writer runs on the main thread.
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/PeriodicWriter.h"
#include "game/GameType.h"

class ItemController;

// One block as the save records it: its cell, its number and the cells of the
// blocks it is linked to, in the order up, down, left, right.
struct SavedBlock {
  int cell = 0;
  int number = 0;
  std::array<std::optional<int>, 4> links{};
};

// The daily task and the calendar day, saved with the running game.
struct SavedDaily {
  int targetNumber = 0, targetCount = 0, targetIndex = 0, nowCount = 0;
  int year = 0, month = 0, day = 0;
  bool operator==(const SavedDaily&) const = default;
};

// A block of the saved board as the restore makes it.
struct RestoredBlock {
  int cell = 0;
  int number = 0;
  bool operator==(const RestoredBlock&) const = default;
};

class ItemModel {
 public:
  static constexpr const char* kFileName = "zgzgzg.bytes";

  // Creates the model on first use: reads the file (restoring the game type,
  // the daily task and the calendar day into RuntimeParam) and starts the writer.
  static ItemModel& GetInstance();
  // Orderly exit: the newest pending request is written and the writer joined.
  // Requests made afterwards are not written.
  static void Shutdown();
  // Drops the model as a crash would: the writer is stopped and joined and
  // pending requests are lost. The next GetInstance reads the file again.
  // Also the static reset.
  static void ForgetInstance();

  // The board whose block list is saved, handed over by the board controller
  // when it is created. Until then, and once that board is gone, saves write
  // an empty board.
  void items(ItemController* board);

  // Asks for a save of the board as it is now. Does nothing while the tutorial
  // runs (TutorialOff false in memory) and after SetDailyFinished.
  void SaveItemData();
  // Asks for a clear: no board, score 0, the game type of the last save and the
  // current daily and calendar values. Always honoured.
  void ClearItemData();
  // The running daily game has ended (target reached or game over): saves do
  // nothing until ClearDailyFinished.
  void SetDailyFinished() { mDailyFinished = true; }
  // A new board, tutorial board or restore begins.
  void ClearDailyFinished() { mDailyFinished = false; }
  bool DailyFinished() const { return mDailyFinished; }

  // The read file (or the last request) holds a board: every "|" part of the
  // items field contains a "_". An empty field or a trailing "|" says no.
  bool CheckHaveLastBoard() const;
  // The saved score; 0 when it is not a 32-bit integer.
  int LastScore() const;
  const std::string& LastItemData() const { return mItemData; }
  const std::string& LastItemConnect() const { return mItemConnectData; }
  // The saved board as the restore builds it: see ParseBlocks / ParseLinks.
  std::vector<RestoredBlock> LastBlocks() const { return ParseBlocks(mItemData); }
  std::vector<std::pair<int, int>> LastLinks() const { return ParseLinks(mItemConnectData); }
  // The highest number of LastBlocks (0 without blocks). A restored board whose
  // highest number is 15 or more never opens the 15 screen.
  int LastHighestNumber() const;
  // The game type of the last save or read.
  int GameMode() const { return mGameMode; }
  const std::string& LevelPath() const { return mLevelPath; }

  // The player's data is being erased: the writer ends without writing what
  // is pending, and nothing asked for later reaches the file.
  void AbandonWrites() { mWriter->Abandon(); }

  // ---- the texts, as pure functions (main thread: the link check borrows
  // pooled containers) -------------------------------------------------------
  // Field 0: "cell_number" per block in list order, joined by "|".
  static std::string ItemsText(const std::vector<SavedBlock>& blocks);
  // Field 1: for each block in list order its links up, down, left, right as
  // "cell_other", skipping a pair already written either way round; of blocks
  // sharing a cell only the first one's links count.
  static std::string LinksText(const std::vector<SavedBlock>& blocks);
  // The whole line of a save.
  static std::string SaveLine(const std::vector<SavedBlock>& blocks, int score, GameType type,
                              const SavedDaily& daily);
  // Blocks of an items field: entries "cell_number[_...]" with two 32-bit
  // integers; the first entry for a cell wins; cells outside 0..47 and
  // numbers below 1 make no block.
  static std::vector<RestoredBlock> ParseBlocks(std::string_view items);
  // Links of a links field: entries of exactly two 32-bit integers, both in
  // 0..47 and different.
  static std::vector<std::pair<int, int>> ParseLinks(std::string_view links);
  // A whole 32-bit decimal integer (white space around and a leading sign
  // allowed), else nothing.
  static std::optional<int> ParseInt(std::string_view text);

  // ---- tests --------------------------------------------------------------
  // The writer's period (1 s unless changed); applies from the next wait.
  static void SetWriteInterval(std::chrono::milliseconds interval);
  // Wakes the writer and waits until a whole pass that starts after this call
  // has ended (at once when the writer has ended).
  void WaitForWritePass();

  ~ItemModel();
  ItemModel(const ItemModel&) = delete;
  ItemModel& operator=(const ItemModel&) = delete;

 private:
  // One request: the 11 fields as they were when it was made.
  struct Request {
    std::string items, links, score;
    int gameMode = 0;
    SavedDaily daily;
  };

  ItemModel();
  void ReadFileData();
  void ApplyFields(const std::vector<std::string_view>& parts);
  void Enqueue();
  static std::string FormatLine(const Request& request);
  // Writer thread: false when the write failed (it is tried again).
  bool SaveDataToFile(const Request& request);

  std::string mLevelPath;
  std::string mItemData, mItemConnectData, mScoreData = "0";
  int mGameMode = 0;
  engine::Ref<ItemController> mItems;
  bool mDailyFinished = false;

  std::string mLastFailure;  // writer thread only
  // Last member: it is stopped and joined before the rest goes.
  std::unique_ptr<ZQGameFramework::Core::PeriodicWriter<Request>> mWriter;
};
