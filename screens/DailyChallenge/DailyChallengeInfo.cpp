/*
 * Fills a fixed list of caption and value rows. CreateObject has to run before BeforeShow, which
 * writes to the texts collected in mTxts by position, so the order of the values must match the
 * order of the captions.
 */
#include "screens/DailyChallenge/DailyChallengeInfo.h"

#include "engine/ui/Text.h"
#include "game/RuntimeParam.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/UiManager.h"

namespace P = DailyChallengeInfoPaths;

void DailyChallengeInfo::CreateObject() {
  LoadRoot("DailyChallengeInfo", "prefabs", "dailychallenge");
  OnClick(P::kCloseBtn, [this] { HideLayer(); });
  for (int i = 1; i <= kRows; ++i) {
    engine::Object* row = Part(std::string(P::kRowPrefix) + std::to_string(i));
    // Rows count from 1, so the captions take text ids 80 to 88, just below the first heading's
    // 89.
    SetText(P::kCaption, 79 + i, "", row);
    mTxts.emplace_back(PartComponent<engine::Text>(P::kValue, row));
  }
  SetText(P::kHeading1, 89);
  SetText(P::kHeading2, 54);
}

std::string DailyChallengeInfo::SuccessRate(int completeCount, int startCount) {
  if (completeCount == 0 || startCount == 0) return "0%";
  // The cast below cuts the fraction off: 2 of 3 gives 66.67 and shows "66%".
  const float rate = static_cast<float>(completeCount) * 100.0f / static_cast<float>(startCount);
  return std::to_string(static_cast<int>(rate)) + "%";
}

void DailyChallengeInfo::BeforeShow() {
  IUiBase::BeforeShow();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Raises a start count that lags behind the completions, which keeps the rate at 100% or less; 5
  // completions on 3 starts would otherwise read "166%".
  if (rp.DailyStartCount() < rp.DailyCompleteCount()) rp.SetDailyStartCount(rp.DailyCompleteCount());
  const std::string values[kRows] = {std::to_string(rp.Best20Count()),
                                     std::to_string(rp.BestScore()),
                                     std::to_string(mUiManager->dailyDate()->GetTrophyCount()),
                                     std::to_string(rp.DailyStartCount()),
                                     std::to_string(rp.DailyCompleteCount()),
                                     SuccessRate(rp.DailyCompleteCount(), rp.DailyStartCount()),
                                     std::to_string(rp.ContinuousDailyChallengeDay()),
                                     std::to_string(rp.NowContinuousSuccessCount()),
                                     std::to_string(rp.BestContinuousSuccessCount())};
  // A row without a text is skipped but keeps its slot, so the rows after it still get their own
  // values.
  for (size_t i = 0; i < mTxts.size(); ++i)
    if (engine::Text* t = mTxts[i].get()) t->SetText(values[i]);
}

void DailyChallengeInfo::AfterHide() { mUiManager->HideLayer("DailyChallengeInfo", false); }
