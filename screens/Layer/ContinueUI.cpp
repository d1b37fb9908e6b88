/*
 * Runs the continue offer from its build to one of two ends. Showing it resets the count-down, the
 * hearts and the item picture, and reports the video chance when a reward is ready. Update() then
 * drains the bar; an empty bar or the close button ends the game, while the continue button flies
 * a heart to the item and starts the rewarded video. Both ends depend on mCanClick, which the
 * continue tap closes.
 */
#include "screens/Layer/ContinueUI.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameType.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/Layer/ContinueUIPaths.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"
#include "services/AdEventManager.h"
#include "services/SDKManager.h"

namespace P = ContinueUIPaths;

void ContinueUI::CreateObject() {
  engine::Object* root = LoadRoot("ContinueUI");
  OnClick(P::kClose, [this] { Close(); });
  OnClick(P::kContinue, [this] { Continue(); });
  mProgressBar = PartComponent<engine::Image>(P::kProgressBar);
  mItemImg = PartComponent<engine::Image>(P::kItem);
  mItemTxt = PartComponent<engine::Text>(P::kItemText);
  mHeart1 = Part(P::kHeart1);
  mHeart2 = Part(P::kHeart2);
  Part(P::kHeartImage, mHeart1.get());
  Part(P::kHeartImage, mHeart2.get());
  // The order is used by index elsewhere: entry 1 (the item) is where the heart flies in
  // Continue(), entry 3 (the continue button) pulses in AfterShow(), and the entrance delays
  // follow the same sequence.
  for (std::string_view part : {P::kTitle, P::kItem, P::kProgressBar, P::kContinue, P::kClose})
    mActionTransforms.emplace_back(Part(part));
  for (engine::Text* t : Part(P::kTitle, root)->GetComponentsInChildren<engine::Text>(true))
    t->SetText(LocalLanguage::GetStringById(2) + "?");
  engine::Object* button = Part(P::kContinue);
  CenterIconAndLabel(PartComponent<engine::Image>(P::kVideoIcon, button), SetText(P::kVideoLabel, 3, "", button));
}

void ContinueUI::BeforeShow() {
  IUiBase::BeforeShow();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // The picture never shows less than a 5: a best of 3 is shown as 5, a 7 stays 7.
  mNowNumber = std::max(rp.NowNumber(), 5);
  mCountDownTimer = UserData::ContinueCountDown;
  if (auto* bar = mProgressBar.get()) bar->SetFillAmount(1);
  RuntimeParam::SetBlockImg(mNowNumber, mItemImg.get(), mItemTxt.get());
  if (engine::Object* h1 = mHeart1.get()) {
    // With a single continue allowed there is one heart to show, the second.
    if (AdControl::CanContinueCount == 1) h1->SetActive(false);
    if (engine::Object* img = h1->Find(P::kHeartImage)) {
      img->SetActive(rp.NowContinueCount() != 0);
      // Continue() leaves the image at the item's place; zero puts it back onto its heart.
      img->transform().SetLocalPosition({0, 0, 0});
    }
  }
  if (engine::Object* h2 = mHeart2.get())
    if (engine::Object* img = h2->Find(P::kHeartImage)) img->transform().SetLocalPosition({0, 0, 0});
  // From here on the method only reports, so the early returns for no ready video or another game
  // type leave the offer itself as it is.
  if (!AdControl::GetInstance().IsFetchReward()) return;
  if (AdEventManager* events = AdEventManager::Instance()) events->OnVideoFill(RuntimeParam::NowGameType);
  const char* location = nullptr;
  const char* yandex = nullptr;
  if (RuntimeParam::NowGameType == GameType::DailyChallenge) {
    location = "continue_daily";
    yandex = "D";
  } else if (RuntimeParam::NowGameType == GameType::Normal) {
    location = "continue";
    yandex = "C";
  }
  if (!location) return;
  SDKManager::SendTGAEvent("zvb_video_should", {"location"}, {location});
  SDKManager::SendYandexEvent(yandex);
  SDKManager::AmazonSendFirebaseMergeEvent("zvb_video_fill");
}

void ContinueUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance({0, 0, 0, 0, kCloseDelay});
  // The continue button pulses once it has grown in (0.3 s wait + 0.6 s).
  if (engine::Object* button = mActionTransforms.size() > 3 ? mActionTransforms[3].get() : nullptr)
    NewSequence()
        .Append(engine::DOScale(button->transform(), 1.1f, 1))
        .Append(engine::DOScale(button->transform(), 1.0f, 1))
        .SetLoops(-1)
        .SetDelay(0.9f);
}

void ContinueUI::AfterHide() { mUiManager->HideLayer("ContinueUI", false); }

void ContinueUI::Update() {
  // The count stands still while mCanClick is false. Without this it could run out in the second
  // between the continue tap and the video and end the game.
  if (!IsShow || !mCanClick) return;
  if (mCountDownTimer > 0) {
    mCountDownTimer -= engine::Runtime::Get().deltaTime();
    // With 4 of 10 seconds left the fill is 0.4. The clamp catches the last step, which can take
    // the timer below zero.
    if (auto* bar = mProgressBar.get())
      bar->SetFillAmount(std::clamp(mCountDownTimer / UserData::ContinueCountDown, 0.0f, 1.0f));
  } else {
    Close();
  }
}

void ContinueUI::Close() {
  if (!mCanClick) return;
  HideLayer();
  GameStateControl::GetInstance()->GameStateOver();
}

void ContinueUI::Continue() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  engine::Object* icon = mActionTransforms.size() > 1 ? mActionTransforms[1].get() : nullptr;
  // A count of 1 spends the first heart and 0 the second, matching BeforeShow(), which hides the
  // first heart's image at 0. Any other count flies nothing, but the video still follows.
  engine::Object* heart = rp.NowContinueCount() == 1 ? mHeart1.get() : rp.NowContinueCount() == 0 ? mHeart2.get()
                                                                                                    : nullptr;
  if (engine::Object* img = heart ? heart->Find(P::kHeartImage) : nullptr; img && icon)
    engine::DOMove(img->transform(), icon->transform().position(), 1);
  SDKManager::SendYandexEvent(RuntimeParam::NowGameType == GameType::DailyChallenge ? "K" : "AJ");
  AdControl::GetInstance().TriggerRewardVideo();
  mCanClick = false;
  // The screen is gone by the time the video starts: the manager carries on.
  UiManager* ui = mUiManager;
  // The wait equals the heart's one-second flight, so the heart arrives before the screen goes.
  NewSequence().AppendInterval(1).AppendCallback(Alive([this, ui] {
    HideLayer();
    ui->ShowLayer<SoftPauseUI>();
    AdControl::GetInstance().ShowReward();
  }));
}
