/*
 * Shows the daily leaderboard screen and fills the player's own row. CreateObject looks up the
 * widgets once, and BeforeShow refreshes them on each show: rank and name come from the cached
 * leaderboard record, the score from the local calendar.
 */
#include "screens/DailyChallenge/DailyRankUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyPictures.h"
#include "screens/UiManager.h"
#include "services/MySdkTool.h"

namespace P = DailyRankUIPaths;

void DailyRankUI::CreateObject() {
  LoadRoot("DailyRankUI", "prefabs", "dailychallenge");
  OnClick(P::kCloseBtn, [this] { HideLayer(); });
  SetText(P::kTitle, 54);
  mMyRankIndex = PartComponent<engine::Text>(P::kMyIndex);
  mMyRankName = PartComponent<engine::Text>(P::kMyName);
  mMyRankScore = PartComponent<engine::Text>(P::kMyScore);
  mMyRankMedal = PartComponent<engine::Image>(P::kMyMedal);
  // Names come from other players: shown as they are, never as markup.
  mMyRankName->SetSupportRichText(false);
  // Called for its check alone: a template without the list fails here with ScreenBuildError.
  Part(P::kList);
  for (std::string_view part : {P::kBg, P::kCloseBtn}) mActionTransforms.emplace_back(Part(part));
}

void DailyRankUI::BeforeShow() {
  IUiBase::BeforeShow();
  const GameCenterDate& mine = MySdkTool::mMyGamecenterDate;
  if (engine::Text* index = mMyRankIndex.get()) {
    // A negative rank hides the index text. Rank 0 still shows its number but gets no medal.
    index->object()->SetActive(mine.Rank >= 0);
    index->SetText(std::to_string(mine.Rank));
  }
  if (engine::Text* name = mMyRankName.get()) name->SetText(mine.Name);
  if (engine::Text* score = mMyRankScore.get())
    score->SetText(std::to_string(mUiManager->dailyDate()->GetAllCompleteCount()));
  if (engine::Image* medal = mMyRankMedal.get()) {
    auto sprite = DailyPictures::RankMedal(mine.Rank);
    medal->object()->SetActive(sprite != nullptr);
    if (sprite) medal->SetSprite(std::move(sprite));
  }
}

void DailyRankUI::AfterShow() {
  // The base stops running tweens and sequences, so it must come before the entrance, which it
  // would otherwise kill at once.
  IUiBase::AfterShow();
  StandardEntrance();
}

void DailyRankUI::AfterHide() { mUiManager->HideLayer("DailyRankUI", false); }
