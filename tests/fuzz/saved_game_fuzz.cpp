// The saved running game: any bytes in zgzgzg.bytes are read, restored into
// the game state and parsed into blocks and links without a crash.
//
// Each run makes a new model (its constructor is the game's one read of the
// file) but keeps what the read restores into alive from run to run: setting
// the runtime parameters up costs many times more than the read itself. The
// fields the read writes are put back to their start values before each run.
#include <cstddef>
#include <cstdint>

#include "game/ItemModel.h"
#include "game/RuntimeParam.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// The fields the read restores into, as the runtime parameters' setup leaves them.
struct RestoredFields {
  GameType type = RuntimeParam::NowGameType;
  int year = RuntimeParam::selectYear, month = RuntimeParam::selectMonth, day = RuntimeParam::selectDay;
  int number = RuntimeParam::dailyTargetNumber, count = RuntimeParam::dailyTargetCount;
  int index = RuntimeParam::dailyTargetIndex, now = RuntimeParam::dailyNowCount;
  void Restore() const {
    RuntimeParam::NowGameType = type;
    RuntimeParam::selectYear = year, RuntimeParam::selectMonth = month, RuntimeParam::selectDay = day;
    RuntimeParam::dailyTargetNumber = number, RuntimeParam::dailyTargetCount = count;
    RuntimeParam::dailyTargetIndex = index, RuntimeParam::dailyNowCount = now;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const RestoredFields start = [] {
    fuzz_support::InitGame();
    RuntimeParam::GetInstance();
    return RestoredFields{};
  }();
  start.Restore();
  fuzz_support::WriteFile(fuzz_support::PersistentDir() + "/" + ItemModel::kFileName, fuzz_support::AsText(data, size));
  ItemModel& model = ItemModel::GetInstance();
  for (const RestoredBlock& block : model.LastBlocks()) (void)block;
  (void)model.LastLinks();
  (void)model.LastHighestNumber();
  (void)model.CheckHaveLastBoard();
  (void)model.LastScore();
  ItemModel::ForgetInstance();
  // A damaged file is kept aside under a new name; those would pile up.
  fuzz_support::EmptyFolder(fuzz_support::PersistentDir());
  return 0;
}
