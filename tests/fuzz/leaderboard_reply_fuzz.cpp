// The leaderboard reply as the native side sends it: "<success>#<JSON>".
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/MySdkTool.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  const MySdkTool::Reply reply = MySdkTool::ParseGameCenterReply(fuzz_support::AsText(data, size));
  using Kind = MySdkTool::Reply::Kind;
  // Nothing is read from a reply without "#" or with a success number of 0 or less.
  if ((!reply.split || reply.success <= 0) && (reply.kind != Kind::Nothing || !reply.rows.empty())) std::abort();
  // Only a list gives rows, only an object the own row, and every row fits the 25 of the cache.
  if (reply.kind != Kind::TopRows && !reply.rows.empty()) std::abort();
  if (reply.kind != Kind::OwnRow && (reply.ownRank || reply.ownScore || reply.ownName)) std::abort();
  for (const GameCenterDate& row : reply.rows)
    if (row.Rank < 1 || row.Rank > MySdkTool::kRows || row.Name.size() < 2 || row.Name.front() != '"') std::abort();
  return 0;
}
