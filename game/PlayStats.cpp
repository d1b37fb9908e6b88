/*
 * Keeps one set of counters for the process, which the Count functions raise, Clear zeroes and
 * SummaryLine joins with RuntimeParam's score and records in one line of text.
 */
#include "game/PlayStats.h"

#include "engine/core/StaticResets.h"
#include "game/RuntimeParam.h"

namespace PlayStats {
namespace {

Counts gCounts;

[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("game.PlayStats", [] { Clear(); });
  return true;
}();

}  // namespace

void CountMerge() { ++gCounts.merges; }
void CountRow() { ++gCounts.rows; }
void CountGame() { ++gCounts.games; }

Counts Get() { return gCounts; }
void Clear() { gCounts = {}; }

std::string SummaryLine(int64_t frames) {
  // Creates RuntimeParam if nothing has yet, and its Init then counts one more app start.
  RuntimeParam& rp = RuntimeParam::GetInstance();
  return "frames=" + std::to_string(frames) + " score=" + std::to_string(rp.NowScore) +
         " best=" + std::to_string(rp.BestScore()) + " number=" + std::to_string(rp.BestNumber()) +
         " merges=" + std::to_string(gCounts.merges) + " rows=" + std::to_string(gCounts.rows) +
         " games=" + std::to_string(gCounts.games);
}

}  // namespace PlayStats
