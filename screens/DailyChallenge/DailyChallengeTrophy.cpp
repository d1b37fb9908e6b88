/*
 * Shows a trophy for each month of the current year and lets a tap on an unfinished month send the
 * calendar there. BeforeShow asks the DailyDate store which trophies stay gray and puts the panel
 * at the calendar's trophy button; AfterShow flies it to the centre. In tutorial mode RunTutorial
 * then flies it back, hides the layer and passes control to the calendar through UiManager.
 */
#include "screens/DailyChallenge/DailyChallengeTrophy.h"

#include "engine/core/Clock.h"
#include "engine/core/Utf8.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/RuntimeParam.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"
#include "screens/DailyChallenge/DailyPictures.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"

namespace P = DailyChallengeTrophyPaths;

namespace {
// Upper case of the scripts the texts use (Latin, Latin-1, Cyrillic); other
// characters (Chinese, Japanese) stay as they are.
std::string Upper(std::string_view s) {
  std::string out;
  size_t i = 0;
  uint32_t cp = 0;
  while (engine::Utf8::Next(s, i, cp)) {
    // 0xF7 is the division sign, which sits among the Latin-1 letters but has no capital. U+00E9
    // becomes U+00C9 by the 0x20 step, while U+0451 needs the 0x50 step to reach U+0401.
    if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) || (cp >= 0x430 && cp <= 0x44F))
      cp -= 0x20;
    else if (cp >= 0x450 && cp <= 0x45F)
      cp -= 0x50;
    engine::Utf8::Append(out, cp);
  }
  return out;
}
}  // namespace

DailyChallengeTrophy::DailyChallengeTrophy(bool isTutorial)
    : IUiBase("DailyChallengeTrophy"), mIsTutorial(isTutorial) {}

void DailyChallengeTrophy::CreateObject() {
  LoadRoot("DailyChallengeTrophy", "prefabs", "dailychallenge");
  mBg = Part(P::kBg);
  OnClick(P::kCloseBtn, [this] { HideLayer(); }, false);
  if (auto* year = PartComponent<engine::Text>(P::kYear)) year->SetText(std::to_string(engine::Clock::LocalNow().year));
  if (auto* title = PartComponent<engine::Text>(P::kTitle)) title->SetText(Upper(LocalLanguage::GetStringById(91)));
  // The index is zero-based, the month is not: i = 0 takes string 56, sprite "trophy1" and reports
  // month 1.
  for (int i = 0; i < 12; ++i) {
    engine::Object* trophy = Part(std::string(P::kTrophyPrefix) + std::to_string(i));
    SetText(P::kText, 56 + i, "", trophy);
    PartComponent<engine::Image>(P::kImage, trophy)
        ->SetSprite(DailyPictures::Texture(DailySprites::kTrophySheet, "trophy" + std::to_string(i + 1)));
    OnClick(trophy, [this, i] { TrophyClick(i + 1); });
    mTrophyList.emplace_back(trophy);
  }
  mGrayMaterial = DailyPictures::LockedTrophyMaterial();
  mActionTransforms.emplace_back(mBg.get());
}

void DailyChallengeTrophy::BeforeShow() {
  IUiBase::BeforeShow();
  for (auto& part : mActionTransforms)
    if (engine::Object* o = part.get()) o->transform().SetLocalPosition({kButtonX, kButtonY, 0});
  const int year = engine::Clock::LocalNow().year;
  DailyDate& store = *mUiManager->dailyDate();
  for (size_t i = 0; i < mTrophyList.size(); ++i) {
    engine::Object* trophy = mTrophyList[i].get();
    engine::Object* image = trophy ? trophy->Find(P::kImage) : nullptr;
    // A null material gives a finished month its normal look. This is set again at each show
    // because days may have been finished since.
    if (auto* picture = image ? image->GetComponent<engine::Image>() : nullptr)
      picture->SetMaterial(store.IsMonthComplete(year, static_cast<int>(i) + 1) ? nullptr : mGrayMaterial);
  }
}

void DailyChallengeTrophy::AfterShow() {
  IUiBase::AfterShow();
  if (engine::Object* bg = mBg.get())
    NewSequence()
        .Append(engine::DOScale(bg->transform(), 1.0f, kFlySeconds).SetEase(engine::Ease::OutBack))
        .Join(engine::DOLocalMove(bg->transform(), {0, 0, 0}, kFlySeconds).SetEase(engine::Ease::OutBack));
  RunTutorial();
}

void DailyChallengeTrophy::RunTutorial() {
  if (!mIsTutorial) return;
  mIsTutorial = false;
  SetIsBackToClose(false);
  mCanClick = false;
  engine::Object* bg = mBg.get();
  if (!bg) return;
  // This sequence starts together with the 0.6 s flight in, so the 1.2 s wait leaves the panel at
  // rest for 0.6 s before it flies back. Clicks and the back action stay off until the callback.
  NewSequence()
      .AppendInterval(kTutorialWait)
      .Append(engine::DOScale(bg->transform(), 0.0f, kFlySeconds).SetEase(engine::Ease::OutBack))
      .Join(engine::DOLocalMove(bg->transform(), {kButtonX, kButtonY, 0}, kFlySeconds).SetEase(engine::Ease::OutBack))
      .AppendCallback(Alive([this] {
        HideLayer();
        SetIsBackToClose(true);
        mCanClick = true;
        mUiManager->DailyChallengeUIRunTutorialAction();
      }));
}

void DailyChallengeTrophy::TrophyClick(int month) {
  const engine::DateTime now = engine::Clock::LocalNow();
  // The year is the same on both sides, so the months decide: in May, June is refused, while May
  // and earlier months go on.
  if (now.year * 100 + now.month < now.year * 100 + month) {
    mUiManager->ShowLayer("InfoUI", {LocalLanguage::GetStringById(68), LocalLanguage::GetStringById(70), "false"});
    return;
  }
  if (mUiManager->dailyDate()->IsMonthComplete(now.year, month)) return;
  HideLayer();
  // The month goes first: the calendar's month refresh sets selectDay anew, and the next line
  // reads that value.
  mUiManager->DailyChallengeUIRefreshMonth(now.year, month);
  mUiManager->DailyChallengeUIRefreshDay(RuntimeParam::selectDay);
}

void DailyChallengeTrophy::AfterHide() { mUiManager->HideLayer("DailyChallengeTrophy", false); }
