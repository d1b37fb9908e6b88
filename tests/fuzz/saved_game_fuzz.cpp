// The saved running game: any bytes in zgzgzg.bytes are read, restored into
// the game state and parsed into blocks and links without a crash.
#include <cstddef>
#include <cstdint>

#include "engine/core/StaticResets.h"
#include "game/ItemModel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::InitGame();
  fuzz_support::WriteFile(fuzz_support::PersistentDir() + "/" + ItemModel::kFileName, fuzz_support::AsText(data, size));
  ItemModel& model = ItemModel::GetInstance();
  for (const RestoredBlock& block : model.LastBlocks()) (void)block;
  (void)model.LastLinks();
  (void)model.LastHighestNumber();
  (void)model.CheckHaveLastBoard();
  (void)model.LastScore();
  ItemModel::ForgetInstance();
  engine::StaticResets::ResetAll();
  return 0;
}
