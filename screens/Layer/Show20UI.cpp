/*
 * Presents a result, a milestone or a finished daily task, and decides what follows when it
 * closes. CreateObject stores the animated parts by fixed index; BeforeShow resets them, settles
 * mDailySuccess and mBarCount, and AfterShow plays the timeline from those values. Close then runs
 * ShowAD, which reads the same success flag to update the streak. A milestone's interstitial waits
 * for the close, while a daily result offers its own during the entrance.
 */
#include "screens/Layer/Show20UI.h"

#include <string>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameType.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/Show20UIPaths.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"
#include "services/SDKManager.h"

namespace P = Show20UIPaths;

namespace {
// CreateObject pushes these into mActionTransforms in this order, and the enum below indexes that
// list. Both must change together, or the animations hit the wrong parts.
constexpr std::string_view kEntrance[] = {P::kHight1, P::kHight2,  P::kItem,     P::kStars1,
                                          P::kStars2, P::kCaption, P::kShareBtn, P::kCloseBtn};
enum Part : size_t { Hight1, Hight2, Block, Stars1, Stars2, Caption, ShareBtn, CloseBtn };
// The parts a daily failure leaves out.
constexpr size_t kCelebration[] = {Hight1, Hight2, Stars1, Stars2, ShareBtn};

void SetAllTexts(engine::Object* under, const std::string& text) {
  if (!under) return;
  for (engine::Text* t : under->GetComponentsInChildren<engine::Text>(true)) t->SetText(text);
}

engine::CanvasGroup* Group(engine::Object* o) { return o ? o->GetComponent<engine::CanvasGroup>() : nullptr; }
}  // namespace

void Show20UI::CreateObject() {
  LoadRoot("Show20UI");
  OnClick(P::kCloseBtn, [this] { Close(); });
  OnClick(P::kShareBtn, [this] { Share(); });
  for (std::string_view part : kEntrance) mActionTransforms.emplace_back(Part(part));
  PartComponent<engine::CanvasGroup>(P::kStars1);
  PartComponent<engine::CanvasGroup>(P::kStars2);
  mItemImg = PartComponent<engine::Image>(P::kItem);
  mItemNumTxt = PartComponent<engine::Text>(P::kItemText);
  mCaption = Part(P::kCaption);
  mOverTxt = Part(P::kOverTxt);
  mDailyBar = Part(P::kDailyBar);
  mDailyBarImg = PartComponent<engine::Image>(P::kDailyBarFill);
  mDailyMedal1 = Part(P::kMedals[0]);
  mDailyMedal2 = Part(P::kMedals[1]);
  mDailyMedal3 = Part(P::kMedals[2]);
  PartComponent<engine::Text>(P::kShareText);
}

// Only the caption varies with the result. The other two labels get the same ids each time, so a
// second call with a new caption id is harmless.
void Show20UI::RefreshTexts(int captionId) {
  SetAllTexts(mCaption.get(), LocalLanguage::GetStringById(captionId));
  SetAllTexts(mOverTxt.get(), LocalLanguage::GetStringById(17));
  if (engine::Object* root = mRoot.get())
    if (engine::Object* share = root->Find(P::kShareText))
      if (auto* t = share->GetComponent<engine::Text>()) t->SetText(LocalLanguage::GetStringById(9));
}

void Show20UI::BeforeShow() {
  RuntimeParam::SetBlockImg(mNumber, mItemImg.get(), mItemNumTxt.get());
  IUiBase::BeforeShow();
  // Only number 20 has its own caption; 15 and a daily result share id 25, and a daily failure
  // replaces it with 77 further down.
  const int celebrate = mNumber == 20 ? 8 : 25;
  RefreshTexts(celebrate);
  for (size_t i = 0; i < mActionTransforms.size(); ++i) {
    engine::Object* part = mActionTransforms[i].get();
    if (!part) continue;
    // A tween left from an earlier show would go on writing the scale or rotation, so it is
    // stopped before the values are reset.
    engine::Tweens::Kill(part->transform());
    part->transform().SetLocalScale({0, 0, 0});
    if (i == Hight1 || i == Hight2) part->transform().SetLocalRotationZ(0);
  }
  for (size_t i : {Stars1, Stars2})
    if (engine::CanvasGroup* g = Group(mActionTransforms[i].get())) {
      engine::Tweens::Kill(*g);
      // These are the alphas the endless cross-fade in AfterShow starts from: the first group
      // visible, the second hidden.
      g->alpha = i == Stars1 ? 1.0f : 0.0f;
    }
  // Everything is switched back on first, since a daily failure on an earlier show may have
  // switched these parts off.
  for (size_t i : kCelebration)
    if (engine::Object* o = mActionTransforms[i].get()) o->SetActive(true);
  if (engine::Object* o = mOverTxt.get()) o->SetActive(false);

  mDailySuccess = false;
  mBarCount = 0;
  if (!mIsShow15or20Ad) {
    // Reaching the target exactly counts as success: 20 of 20 succeeds, 19 of 20 fails.
    if (RuntimeParam::dailyNowCount < RuntimeParam::dailyTargetCount) {
      for (size_t i : kCelebration)
        if (engine::Object* o = mActionTransforms[i].get()) o->SetActive(false);
      if (engine::Object* o = mOverTxt.get()) o->SetActive(true);
      RefreshTexts(77);
    } else {
      mDailySuccess = true;
      if (DailyDate* store = mUiManager->dailyDate()) {
        // The task is recorded before the day's count is read, so that the count can include it.
        // Without a store the count stays 0, but the result is still a success.
        store->SetDayDate(RuntimeParam::selectYear, RuntimeParam::selectMonth, RuntimeParam::selectDay,
                          RuntimeParam::dailyTargetIndex);
        mBarCount = store->GetDailyCompleteCount(RuntimeParam::selectYear, RuntimeParam::selectMonth,
                                                 RuntimeParam::selectDay);
      }
    }
  }
  // The day's bar: only after a success that leaves the day with 1 to 3 tasks done.
  const bool bar = mDailySuccess && mBarCount < 4;
  // Zero tells AfterShow to skip the bar. A day with 4 tasks done ends here as 0, which also keeps
  // the later lookups in kBarFill and the three medals in range.
  if (!bar) mBarCount = 0;
  if (engine::Object* o = mDailyBar.get()) o->SetActive(bar);
  // The bar starts at the level before this task. With 2 tasks done it begins at kBarFill[1] =
  // 0.38, and AfterShow raises it to kBarFill[2] = 0.7.
  if (engine::Image* fill = mDailyBarImg.get())
    fill->SetFillAmount(mBarCount >= 1 ? kBarFill[mBarCount - 1] : 0.0f);
  for (engine::Object* medal : {mDailyMedal1.get(), mDailyMedal2.get(), mDailyMedal3.get()})
    if (medal) {
      engine::Tweens::Kill(medal->transform());
      medal->transform().SetLocalScale({1, 1, 1});
    }
}

void Show20UI::AfterShow() {
  IUiBase::AfterShow();
  // Yields null for an index past the list or a part that is gone, so each step below tests its
  // part before using it.
  auto part = [this](size_t i) { return i < mActionTransforms.size() ? mActionTransforms[i].get() : nullptr; };
  engine::Sequence seq = NewSequence();
  if (engine::Object* o = part(Block))
    seq.Insert(0, engine::DOScale(o->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack));
  if (engine::Object* o = part(Stars2))
    seq.Insert(0.1f, engine::DOScale(o->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack));
  if (engine::Object* o = part(Stars1))
    seq.Insert(0.3f, engine::DOScale(o->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack));
  // The twinkle is a sequence of its own because it loops without end while the entrance plays
  // once. One round takes 4 seconds: the groups swap alphas in 2 and swap back in 2, so it ends on
  // the values it began with and restarts without a jump.
  seq.InsertCallback(0.2f, Alive([this, part] {
    engine::CanvasGroup* first = Group(part(Stars1));
    engine::CanvasGroup* second = Group(part(Stars2));
    if (!first || !second) return;
    NewSequence()
        .Append(engine::DOFade(*first, 0, 2).SetEase(engine::Ease::Linear))
        .Join(engine::DOFade(*second, 1, 2).SetEase(engine::Ease::Linear))
        .Append(engine::DOFade(*first, 1, 2).SetEase(engine::Ease::Linear))
        .Join(engine::DOFade(*second, 0, 2).SetEase(engine::Ease::Linear))
        .SetLoops(-1);
  }));
  for (size_t i : {Hight1, Hight2})
    if (engine::Object* o = part(i)) seq.Insert(0.2f, engine::DOScale(o->transform(), 1.0f, 0.2f));
  // The two parts turn in opposite directions without end. These tweens are started outside
  // NewSequence, and AfterHide kills them on both transforms.
  seq.InsertCallback(0.4f, Alive([part] {
    for (auto [i, to] : {std::pair<size_t, float>{Hight1, 180}, {Hight2, -180}})
      if (engine::Object* o = part(i))
        engine::DOLocalRotateZ(o->transform(), to, 8).SetEase(engine::Ease::Linear).SetLoops(-1);
  }));
  if (engine::Object* o = part(Caption))
    seq.Insert(0.9f, engine::DOScale(o->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack));
  for (size_t i : {ShareBtn, CloseBtn})
    if (engine::Object* o = part(i))
      seq.Insert(1.1f, engine::DOScale(o->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack));
  if (!mIsShow15or20Ad) {
    // The placement is fixed here and captured by value, so the callback does not depend on the
    // screen's later state.
    const AdType placement = mDailySuccess ? AdType::DailySuccess : AdType::DailyFail;
    seq.InsertCallback(1.1f, Alive([placement] {
      AdControl& ads = AdControl::GetInstance();
      ads.ReachInterstitial(placement);
      if (ads.IsFetchBigAd(placement)) ads.ShowBigAd(placement);
    }));
  }

  // Past this point mBarCount is 1 to 3, because BeforeShow turned larger counts into 0; mBarCount
  // - 1 is therefore a valid medal index.
  if (mBarCount < 1) return;
  engine::Object* medals[] = {mDailyMedal1.get(), mDailyMedal2.get(), mDailyMedal3.get()};
  engine::Object* medal = medals[mBarCount - 1];
  engine::Sequence bar = NewSequence();
  if (engine::Image* fill = mDailyBarImg.get())
    bar.Insert(1.0f, engine::DOFillAmount(*fill, kBarFill[mBarCount], 1.5f).SetEase(engine::Ease::Linear));
  // The fill runs from 1.0 to 2.5 seconds. The medal starts to swell at 2.2, before the bar
  // arrives, and is back at its normal size at 3.2.
  if (medal)
    bar.Insert(2.2f, engine::DOScale(medal->transform(), 1.5f, 0.5f).SetEase(engine::Ease::OutBack))
        .Insert(2.7f, engine::DOScale(medal->transform(), 1.0f, 0.5f).SetEase(engine::Ease::InBack));
}

// The layer is hidden first, so the screens ShowAD may open come after this one has been told to
// go.
void Show20UI::Close() {
  HideLayer();
  ShowAD();
}

void Show20UI::ShowAD() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  UiManager* ui = mUiManager;
  if (mIsShow15or20Ad) {
    // The game type matters only for 15; every other number uses Show20, even in a daily
    // challenge.
    const AdType placement = mNumber != 15                                      ? AdType::Show20
                             : RuntimeParam::NowGameType == GameType::DailyChallenge ? AdType::DailyShow15
                                                                                      : AdType::Show15;
    AdControl& ads = AdControl::GetInstance();
    // The placement is reported as reached whether or not an advertisement is ready.
    ads.ReachInterstitial(placement);
    if (ads.IsFetchBigAd(placement)) {
      // The cover opens before the advertisement, and only when one will be shown; otherwise the
      // player returns to the board directly.
      ui->ShowLayer<SoftPauseUI>();
      ads.ShowBigAd(placement);
    }
    // A milestone stops here, so it changes neither the streak nor the game state.
    return;
  }
  if (mDailySuccess) {
    rp.SetNowContinuousSuccessCount(rp.NowContinuousSuccessCount() + 1);
    // The current streak is raised first because the best is compared with the new value: a streak
    // of 4 with a best of 4 gives 5 and 5, while a best of 9 stays 9. A failure clears only the
    // current streak.
    rp.SetBestContinuousSuccessCount(std::max(rp.BestContinuousSuccessCount(), rp.NowContinuousSuccessCount()));
  } else {
    rp.SetNowContinuousSuccessCount(0);
  }
  // The game goes home before the calendar opens, and the day's screen is requested after the
  // calendar. The date travels as three strings: year, month, day.
  GameStateControl::GetInstance()->GameStateGohome();
  ui->ShowLayer("DailyChallengeUI");
  ui->ShowLayer("DailyPlayUI", {std::to_string(RuntimeParam::selectYear), std::to_string(RuntimeParam::selectMonth),
                                std::to_string(RuntimeParam::selectDay)});
}

void Show20UI::Share() { SDKManager::ShareByNumber(mNumber); }

void Show20UI::AfterHide() {
  for (size_t i : {Hight1, Hight2})
    if (engine::Object* o = i < mActionTransforms.size() ? mActionTransforms[i].get() : nullptr)
      engine::Tweens::Kill(o->transform());
  mUiManager->HideLayer("Show20UI", false);
}
