/*
 * Asks whether to go on with the board or start over; both answers hide the question and end in
 * the same interstitial attempt, and a new game requests its replay between the two.
 */
#include "screens/Layer/NewGameUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState/GameStateControl.h"
#include "screens/Layer/NewGameUIPaths.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"

namespace P = NewGameUIPaths;

void NewGameUI::CreateObject() {
  LoadRoot("NewGameUI");
  OnClick(P::kContinueBtn, [this] { Continue(); });
  OnClick(P::kNewGameBtn, [this] { NewGame(); });
  for (std::string_view part : {P::kBg, P::kContinueBtn, P::kNewGameBtn}) mActionTransforms.emplace_back(Part(part));
  CenterIconAndLabel(PartComponent<engine::Image>(P::kContinueIcon), SetText(P::kContinueLabel, 2));
  CenterIconAndLabel(PartComponent<engine::Image>(P::kNewGameIcon), SetText(P::kNewGameLabel, 18));
}

void NewGameUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

void NewGameUI::AfterHide() {
  // The home screen can still be up under the question, so it goes too and the board is uncovered.
  if (mUiManager->IsLayerShow("HomeUI")) mUiManager->HideLayer("HomeUI", false);
  mUiManager->HideLayer("NewGameUI", false);
}

void NewGameUI::Continue() {
  HideLayer();
  ShowInterstitial();
}

void NewGameUI::NewGame() {
  HideLayer();
  GameStateControl::GetInstance()->GameStateReplay();
  ShowInterstitial();
}

void NewGameUI::ShowInterstitial() {
  AdControl& ads = AdControl::GetInstance();
  const AdType placement = ads.IsFirstFetchOpenAd() ? AdType::Open : AdType::Resume;
  ads.ReachInterstitial(placement);
  // The placement is reported as reached even when no ad is ready; the pause layer goes up just
  // when an ad follows.
  if (!ads.IsFetchBigAd(placement)) return;
  mUiManager->ShowLayer<SoftPauseUI>();
  ads.ShowBigAd(placement);
}
