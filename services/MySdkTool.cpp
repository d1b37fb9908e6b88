#include "services/MySdkTool.h"

#include "bridge/ZQSDKCallBackHelper.h"
#include "engine/core/StaticResets.h"
#include "services/CallJournal.h"

namespace {
std::vector<GameCenterDate> PlaceholderRows() {
  std::vector<GameCenterDate> rows;
  for (int i = 0; i < MySdkTool::kLeaderboardRows; ++i) rows.emplace_back(i + 1, "name", 0);
  return rows;
}
const bool kResetRegistered = [] {
  engine::StaticResets::Register("services.MySdkTool.leaderboard", [] {
    MySdkTool::mGameCenterDates = PlaceholderRows();
    MySdkTool::mMyGamecenterDate = GameCenterDate(-1, "name", 0);
  });
  return true;
}();
}  // namespace

std::vector<GameCenterDate> MySdkTool::mGameCenterDates = PlaceholderRows();
GameCenterDate MySdkTool::mMyGamecenterDate{-1, "name", 0};

const GameCenterDate& MySdkTool::GetGameCenterDate(int index) {
  (void)kResetRegistered;
  static const GameCenterDate kNone;
  if (mGameCenterDates.empty()) return kNone;
  if (index < 0) index = 0;
  if (index >= static_cast<int>(mGameCenterDates.size())) index = static_cast<int>(mGameCenterDates.size()) - 1;
  return mGameCenterDates[static_cast<size_t>(index)];
}

void MySdkTool::Awake() {
  object()->DontDestroyOnLoad();
  CallJournal::Record("MySdkTool::Awake");
}

// The callback hub's work fills this; for now the first frame only creates
// the receiver of the native answers, which registers itself with the SDK.
void MySdkTool::Start() { ZQSDKCallBackHelper::GetInstance(); }
