#pragma once
// What happened during one run of the game, for the summary line printed at
// exit: merges made, new rows that rose and games started. The board and the
// game flow count as they do those things; the records come from RuntimeParam.
// Main thread only; cleared by the static resets.
#include <cstdint>
#include <string>

namespace PlayStats {

struct Counts {
  int64_t merges = 0;
  int64_t rows = 0;
  int64_t games = 0;
  bool operator==(const Counts&) const = default;
};

// Each merge the board makes (a drag onto an equal number or a landing).
void CountMerge();
// Each new row of blocks that rises from below the board.
void CountRow();
// Each game that begins: new, tutorial or resumed.
void CountGame();

Counts Get();
void Clear();

// "frames=N score=S best=B number=M merges=K rows=R games=G", where score is
// the running game's score (RuntimeParam::NowScore), best the stored best score
// (BestScore) and number the highest number ever reached (BestNumber).
std::string SummaryLine(int64_t frames);

}  // namespace PlayStats
