/*
 * Runs the screen after a finished game. BeforeShow books the result and puts the animated parts
 * at their start, then AfterShow plays either the plain pop-in or the record presentation. Both go
 * through PopParts, whose last callback, OverActionEndEvent, tries an ad and then starts the daily
 * unlock or opens the buttons and perhaps a prompt. The entrance table, its delays and the indices
 * into mActionTransforms share one order. DailyUnlock runs on the UiManager, so it watches a
 * shared flag that OnDestroy clears.
 */
#include "screens/Layer/OverUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "framework/assets/AssetManager.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameType.h"
#include "game/RuntimeParam.h"
#include "screens/AudioManager.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/NotifyUI.h"
#include "screens/Layer/OverUIPaths.h"
#include "screens/Layer/RateUI.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"
#include "services/SDKManager.h"

namespace P = OverUIPaths;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {

// Entrance parts in their order: the title, the daily button, replay, home,
// e-mail, rank, share, then the four boxes.
constexpr std::string_view kEntrance[] = {P::kTitle,    P::kDailyBtn, P::kReplayBtn, P::kHomeBtn,
                                          P::kEmailBtn, P::kRankBtn,  P::kShareBtn,  P::kScoreBox,
                                          P::kBestBox,  P::kCountBox, P::kDifficultBox};
// Index of the score box in kEntrance. From here on PopParts may start parts earlier, so a part
// added before the boxes has to shift this number and gain an entry in kPopDelay.
constexpr size_t kFirstBox = 7;
// Seconds after the start of the pop-in at which each part but the title begins.
constexpr float kPopDelay[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 1.1f, 1.2f, 1.3f, 1.4f};
constexpr float kPopTime = 0.6f;
constexpr float kTitleY = 641, kTitleStartY = 1111;
// The difficulty marker sits this far from the centre of the chosen button.
constexpr engine::Vec3 kMarkerOffset{25, -20, 0};

// Falls back to the engine's own grey when the bundle has no such material, so a locked button is
// greyed either way.
std::shared_ptr<engine::Material> GreyMaterial() {
  auto m = AssetManager::GetInstance()->LoadObject<engine::Material>("materials", "materials", "MaterialGray", true,
                                                                     ".prefab");
  return m ? m : engine::Material::GreyMaterial();
}

std::shared_ptr<engine::Sprite> HandSprite(const std::string& name) {
  return AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(
      "preload", "preload", "loadingUIWood", name, true, ".png");
}

// Passing false sets a null material, which takes off the grey of an earlier show once the
// difficulty has been unlocked.
void Grey(engine::Object* button, bool grey) {
  if (!button) return;
  for (engine::Image* img : button->GetComponentsInChildren<engine::Image>(true))
    img->SetMaterial(grey ? GreyMaterial() : nullptr);
}

}  // namespace

void OverUI::CreateObject() {
  LoadRoot("OverUI");
  mScoreTxt = PartComponent<engine::Text>(P::kScoreText);
  mBestScoreTxt = PartComponent<engine::Text>(P::kBestText);
  OnClick(P::kReplayBtn, [this] { Replay(); });
  OnClick(P::kDailyBtn, [this] { DailyChallenge(); }, false);
  OnClick(P::kEmailBtn, [this] { Email(); });
  OnClick(P::kHomeBtn, [this] { GoHome(); });
  OnClick(P::kShareBtn, [this] { Share(); });
  OnClick(P::kRankBtn, [this] { Rank(); });
  for (std::string_view part : kEntrance) mActionTransforms.emplace_back(Part(part));
  m20CountTxt = PartComponent<engine::Text>(P::kCountText);
  mItemImg = PartComponent<engine::Image>(P::kItemImg);
  mItemTxt = PartComponent<engine::Text>(P::kItemText);
  mSelectImg = Part(P::kSelectImg);
  mDifficult1Btn = Part(P::kDifficult1);
  mDifficult2Btn = Part(P::kDifficult2);
  mDifficult3Btn = Part(P::kDifficult3);
  // Each difficulty button shows the tile of its starting number.
  engine::Object* difficult[] = {mDifficult1Btn.get(), mDifficult2Btn.get(), mDifficult3Btn.get()};
  // The starting numbers are 5, 10 and 15 for d = 0, 1 and 2, in step with the unlock limits in
  // BeforeShow.
  for (int d = 0; d < 3; ++d)
    RuntimeParam::SetBlockImg(d * 5 + 5, difficult[d]->GetComponent<engine::Image>(),
                              difficult[d]->GetComponentInChildren<engine::Text>(true));
  OnClick(mDifficult1Btn.get(), [this] { SelectDifficult(0); });
  // The lock is read at the tap, not at wiring time, so the value BeforeShow refreshes on each
  // show counts.
  OnClick(mDifficult2Btn.get(), [this] {
    if (mCanSelectDifficult2) SelectDifficult(1);
  });
  OnClick(mDifficult3Btn.get(), [this] {
    if (mCanSelectDifficult3) SelectDifficult(2);
  });
  mDailyMask = Part(P::kDailyMask);
  mDailyBtnMaskImg = PartComponent<engine::Image>(P::kDailyMask);
  mDailyUnlockAnim = PartComponent<engine::SkeletonAnimation>(P::kDailyMask);
  mDailyTutorial = Part(P::kDailyTutorial);
  mDailyTutorial->SetAsLastSibling();
  mDailyHollow = PartComponent<engine::Image>(P::kDailyHollow);
  // The cut-out's hole is this screen's own: a copy of the template's material.
  if (const auto& m = mDailyHollow->material()) mDailyHollow->SetMaterial(std::make_shared<engine::Material>(*m));
  mDailyHand = PartComponent<engine::Image>(P::kDailyHand);
  mDailyHand->object()->SetActive(false);
  mJiangbeiParent = Part(P::kJiangbei);
  mJiangbeiYinying = Part(P::kJiangbeiYinying);
  mJiangbei = Part(P::kJiangbeiImg);
  for (std::string_view path : P::kHights) mHights.emplace_back(Part(path));
  mMask = Part(P::kMask);
  PartComponent<engine::CanvasGroup>(P::kMask);  // the dimmer fades

  SetText(P::kTitleText, 17);
  SetText(P::kDailyBtnText, 54);
  SetText(P::kScoreLabel, 1);
  SetText(P::kBestLabel, 0);
  SetText(P::kDifficultLabel, 20);
}

// Books the game before anything is drawn, then resets whatever an earlier presentation moved. The
// counter, best score and flags set here are what AfterShow and OverActionEndEvent decide by.
void OverUI::BeforeShow() {
  IUiBase::BeforeShow();
  SDKManager::AddDayCompleteLevel();
  mIsNewRecord = false;
  RuntimeParam& rp = RuntimeParam::GetInstance();

  if (auto* t = m20CountTxt.get()) t->SetText(std::to_string(rp.Now20Count()));
  RuntimeParam::SetBlockImg(20, mItemImg.get(), mItemTxt.get());

  SelectDifficult(rp.NowDifficult);
  // Best number 10 opens the second difficulty and 15 the third, the same numbers their buttons
  // display.
  mCanSelectDifficult2 = rp.BestNumber() > 9;
  mCanSelectDifficult3 = rp.BestNumber() > 14;
  Grey(mDifficult2Btn.get(), !mCanSelectDifficult2);
  Grey(mDifficult3Btn.get(), !mCanSelectDifficult3);

  // Raised before the checks that use it, so the very first finished game is seen as 1 here and in
  // OverActionEndEvent.
  rp.SetCompleteGameCount(rp.CompleteGameCount() + 1);
  ++rp.NowStartAppCompleteGameCount;

  if (auto* t = mScoreTxt.get()) t->SetText(std::to_string(rp.NowScore));
  // The best is raised before it is printed, so a record shows its new figure. It also turns the
  // record test below into an equality: best 500 and score 620 compares 620 with 620 and passes,
  // while score 400 against 500 fails.
  if (rp.BestScore() < rp.NowScore) rp.SetBestScore(rp.NowScore);
  if (auto* t = mBestScoreTxt.get()) t->SetText(std::to_string(rp.BestScore()));

  SDKManager::SendKeepEvent();
  if (rp.CompleteGameCount() == 1) {
    SDKManager::SendTGAEvent("zvb_tutorial", {"Step"}, {"9999"});
    SDKManager::SendTGAUserProperties("end", "1");
  }

  // A new best or a tie with the old one.
  if (rp.NowScore >= rp.BestScore()) {
    mIsNewRecord = true;
    rp.SetBestScore(rp.NowScore);
  }

  // The title slides in instead of popping, so it gets its own start here, and PopParts begins at
  // index 1.
  if (engine::Object* title = mActionTransforms.empty() ? nullptr : mActionTransforms[0].get()) {
    title->transform().SetLocalPosition({0, kTitleStartY, 0});
    title->transform().SetLocalScale({0.9f, 0.9f, 1});
  }
  // PlayRecord leaves these turned and switched off, and the trophy moved and shrunk to 0.22;
  // without this reset a second record would start from that end state.
  for (auto& h : mHights)
    if (engine::Object* o = h.get()) {
      o->transform().SetLocalScale({0, 0, 0});
      o->transform().SetLocalRotationZ(0);
      o->SetActive(true);
    }
  if (engine::Object* o = mJiangbeiParent.get()) o->transform().SetLocalScale({0, 0, 0});
  if (engine::Object* o = mJiangbeiYinying.get()) o->SetActive(false);
  if (engine::Object* o = mJiangbei.get()) {
    o->transform().SetLocalPosition({0, 0, 0});
    o->transform().SetLocalScale({1, 1, 1});
  }

  SDKManager::SubmitScoreToRank();
  SDKManager::Send5GameScore();

  // A pending presentation counts as locked even if the challenge is already unlocked. DailyUnlock
  // does not switch the overlay on itself, so it depends on this line.
  const bool locked = !rp.DailyIsUnLock() || rp.DailyStartTutorial();
  if (engine::Object* o = mDailyTutorial.get()) o->SetActive(locked);
  if (engine::Object* o = mDailyMask.get()) o->SetActive(locked);
}

void OverUI::AfterShow() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(0, true);
  IUiBase::AfterShow();
  mCanClick = false;  // shut again for the presentation
  if (engine::Object* title = mActionTransforms.empty() ? nullptr : mActionTransforms[0].get())
    NewSequence().Append(engine::DOLocalMoveY(title->transform(), kTitleY, 0.6f).SetEase(engine::Ease::OutBack));
  // Starts opaque for a record, where PlayRecord fades it from 3.2 s; otherwise it has to be clear
  // from the start, as nothing on the plain path fades it.
  if (engine::Object* mask = mMask.get())
    if (auto* group = mask->GetComponent<engine::CanvasGroup>()) group->alpha = mIsNewRecord ? 1.0f : 0.0f;

  // The record path calls PopParts itself. Falling through would add a second end callback, and
  // with it a second ad attempt and prompt.
  if (mIsNewRecord) {
    PlayRecord();
    return;
  }
  if (engine::Object* replay = mActionTransforms.size() > 2 ? mActionTransforms[2].get() : nullptr)
    NewSequence().Append(engine::DOScale(replay->transform(), 1.0f, kPopTime));
  engine::Sequence seq = NewSequence();
  PopParts(seq, 0, 0);
}

// Adds the pop of every part but the title to seq, with the end callback at the latest finish.
// Plain entrance: the last box starts at 1.4 s and ends at 2.0 s. After a record, start 3.4 and
// boxEarlier 0.2 put it at 4.6 s, ending at 5.2 s. Null parts are skipped and do not delay the
// end.
void OverUI::PopParts(engine::Sequence& seq, float start, float boxEarlier) {
  float last = start;
  for (size_t i = 1; i < mActionTransforms.size(); ++i) {
    engine::Object* part = mActionTransforms[i].get();
    if (!part) continue;
    const float at = start + kPopDelay[i] - (i >= kFirstBox ? boxEarlier : 0);
    seq.Insert(at, engine::DOScale(part->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutBack));
    last = std::max(last, at + kPopTime);
  }
  seq.InsertCallback(last, Alive([this] { OverActionEndEvent(); }));
}

// All times are absolute seconds on one sequence: the trophy group grows at 0.6, the ribbon comes
// at 0.8, the lights run from 1.0, everything clears from 3.2 and the ordinary parts pop in from
// 3.4. Moving one step does not shift the others.
void OverUI::PlayRecord() {
  engine::Sequence seq = NewSequence();
  engine::Object* group = mJiangbeiParent.get();
  auto hight = [this](size_t i) { return i < mHights.size() ? mHights[i].get() : nullptr; };
  if (group) seq.Insert(0.6f, engine::DOScale(group->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack));
  seq.InsertCallback(0.6f, [] { AudioManager::PlaySound(5); });
  seq.InsertCallback(0.8f, Alive([this] {
    if (engine::Object* ribbon = Ribbon()) ribbon->SetActive(true);
    AudioManager::PlaySound(6);
  }));
  for (size_t i : {0u, 1u})
    if (engine::Object* h = hight(i)) seq.Insert(1.0f, engine::DOScale(h->transform(), 1.0f, 0.2f));
  // The two turn in opposite directions until 5.2 s, but the callback at 3.2 s switches them off
  // about halfway, so the end of the turn is not seen.
  if (engine::Object* h = hight(0)) seq.Insert(1.2f, engine::DOLocalRotateZ(h->transform(), 180, 4));
  if (engine::Object* h = hight(1)) seq.Insert(1.2f, engine::DOLocalRotateZ(h->transform(), -180, 4));
  // The two flashes overlap: index 2 grows until 1.7 s and shrinks until 2.2 s, while index 3
  // grows from 1.7 s to 2.2 s and is gone at 2.7 s.
  for (auto [i, at] : {std::pair<size_t, float>{2, 1.2f}, {3, 1.7f}})
    if (engine::Object* h = hight(i)) {
      seq.Insert(at, engine::DOScale(h->transform(), 1.0f, 0.5f));
      seq.Insert(at + 0.5f, engine::DOScale(h->transform(), 0.0f, 0.5f));
    }
  if (engine::Object* mask = mMask.get())
    if (auto* fade = mask->GetComponent<engine::CanvasGroup>()) seq.Insert(3.2f, engine::DOFade(*fade, 0, 0.25f));
  seq.InsertCallback(3.2f, Alive([this] {
    for (auto& h : mHights)
      if (engine::Object* o = h.get()) o->SetActive(false);
    engine::Object* outline = mJiangbeiYinying.get();
    engine::Object* trophy = mJiangbei.get();
    if (!outline || !trophy) return;
    outline->SetActive(true);
    // The target is the outline's local position, which matches the trophy's own coordinates as
    // long as both parts have the same parent.
    NewSequence()
        .Append(engine::DOLocalMove(trophy->transform(), outline->transform().localPosition(), 0.5f)
                    .SetEase(engine::Ease::OutBack))
        .Join(engine::DOScale(trophy->transform(), 0.22f, 0.5f).SetEase(engine::Ease::OutBack));
  }));
  // Reads the stored reference instead of calling Ribbon(), which would load and create the effect
  // just to hide it.
  seq.InsertCallback(3.4f, Alive([this] {
    if (engine::Object* ribbon = mEffectCaidai.get()) ribbon->SetActive(false);
  }));
  PopParts(seq, 3.4f, 0.2f);
}

// Creates the ribbon at the first record and keeps it for later ones. It is returned inactive when
// new, so the caller switches it on; a failed load gives null and is tried again at the next call.
engine::Object* OverUI::Ribbon() {
  if (engine::Object* made = mEffectCaidai.get()) return made;
  auto tpl = AssetManager::GetInstance()->LoadObject<engine::Template>("prefabs", "effect", "caida2", false, ".prefab");
  if (!tpl) {
    engine::Log::Warning("OverUI: no ribbon effect \"caida2\" in prefabs/effect");
    return nullptr;
  }
  engine::Object* made = tpl->Instantiate(nullptr);
  if (made) made->SetActive(false);
  mEffectCaidai = made;
  return made;
}

// Reached once the last part has popped in. The ad attempt comes first, then either the unlock
// presentation, which keeps the buttons shut, or the opening of the buttons with at most one
// prompt.
void OverUI::OverActionEndEvent() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  const int count = rp.CompleteGameCount();
  // The first finished game brings no ad.
  if (count != 1) {
    AdControl& ads = AdControl::GetInstance();
    ads.ReachInterstitial(AdType::Over);
    if (ads.IsFetchBigAd(AdType::Over)) ads.ShowBigAd(AdType::Over);
  }
  if (rp.DailyStartTutorial()) {
    // Cleared before the routine starts, so the next finished game does not start the presentation
    // again.
    rp.SetDailyStartTutorial(false);
    mUiManager->StartRoutine(DailyUnlock(mPresentationLive));
    return;
  }
  mCanClick = true;
  // The remainders keep the prompts apart: rating can come after games 4, 7 and 10, notifications
  // after 2, 5 and 8.
  if (!rp.RateOff() && count >= 4 && count % 3 == 1) {
    mUiManager->ShowLayer<RateUI>();
  } else if (rp.ToDayIsNotify() && count % 3 == 2) {
    // The day's turn is used up even when notifications are already on and no prompt appears.
    rp.SetToDayIsNotify(false);
    if (!SDKManager::IsNotifyEnable()) mUiManager->ShowLayer<NotifyUI>();
  }
}

// Closes the hole over the daily button, plays the unlock animation, fades the mask and starts the
// hand. The screen may be destroyed during any wait, so alive() is asked after each co_yield
// before a member is touched.
engine::Routine OverUI::DailyUnlock(std::weak_ptr<bool> live) {
  auto alive = [live] {
    auto l = live.lock();
    return l && *l;
  };
  mCanClick = false;
  // Both gates are shut. The fade's callback reopens the daily one, and the tap on the daily
  // button then opens the common one, so the player is led to that button first.
  mDailyCanClick = false;
  if (engine::Object* mask = mDailyMask.get()) mask->SetActive(true);
  engine::Material* hole = mDailyHollow ? mDailyHollow->material().get() : nullptr;
  float x = kHollowStart, y = kHollowStart;
  if (hole) {
    hole->SetFloat(engine::Image::kHoleWidth, x);
    hole->SetFloat(engine::Image::kHoleHeight, y);
  }
  // Each axis shrinks by its own step and stops at its own end, so the loop lasts as long as the
  // slower one and a final value may lie up to one step below its end. Steps are per frame, so the
  // duration follows the frame rate.
  while (x > kHollowEndX || y > kHollowEndY) {
    co_yield engine::NextFrame{};
    if (!alive()) co_return;
    if (x > kHollowEndX) x -= kHollowStepX;
    if (y > kHollowEndY) y -= kHollowStepY;
    if (hole) {
      hole->SetFloat(engine::Image::kHoleWidth, x);
      hole->SetFloat(engine::Image::kHoleHeight, y);
    }
  }
  if (engine::SkeletonAnimation* anim = mDailyUnlockAnim.get();
      anim && anim->SetAnimation(P::kUnlockAnimation, false)) {
    // The wait holds a reference instead of the raw pointer: if the animation is destroyed, the
    // condition turns true and the routine can reach its alive() check rather than wait for ever.
    engine::Ref<engine::SkeletonAnimation> ref = anim;
    // Named, not a temporary of the yield: the frame keeps it across the wait.
    engine::WaitUntil done{[ref] { return !ref.get() || ref->IsComplete(); }};
    co_yield done;
    if (!alive()) co_return;
  }
  engine::Object* mask = mDailyMask.get();
  if (auto* fade = mask ? mask->GetComponent<engine::CanvasGroup>() : nullptr) {
    // The challenge counts as unlocked when the fade ends, not when it starts; until then
    // DailyChallenge would still answer with the locked notice.
    NewSequence().Append(engine::DOFade(*fade, 0, 0.5f)).AppendCallback(Alive([this] {
      if (engine::Image* hand = mDailyHand.get()) hand->object()->SetActive(true);
      RuntimeParam::GetInstance().SetDailyIsUnLock(true);
      mDailyCanClick = true;
    }));
  }
  // Swaps the two hand pictures every half second without end. It starts together with the fade,
  // so the first half second passes while the hand is still hidden. Kept in a member because
  // DailyChallenge has to kill it.
  mDailyHandAction = NewSequence()
                         .AppendInterval(0.5f)
                         .AppendCallback(Alive([this] {
                           if (engine::Image* hand = mDailyHand.get()) hand->SetSprite(HandSprite("turorialhand2"));
                         }))
                         .AppendInterval(0.5f)
                         .AppendCallback(Alive([this] {
                           if (engine::Image* hand = mDailyHand.get()) hand->SetSprite(HandSprite("turorialhand1"));
                         }))
                         .SetLoops(-1);
}

// An index outside 0 to 2 leaves the marker where it is, but is still stored as the difficulty.
void OverUI::SelectDifficult(int difficult) {
  engine::Object* buttons[] = {mDifficult1Btn.get(), mDifficult2Btn.get(), mDifficult3Btn.get()};
  if (difficult >= 0 && difficult <= 2)
    if (engine::Object* marker = mSelectImg.get(); marker && buttons[difficult])
      marker->transform().SetLocalPosition(buttons[difficult]->transform().localPosition() + kMarkerOffset);
  RuntimeParam::GetInstance().NowDifficult = difficult;
}

void OverUI::Replay() {
  HideLayer();
  // Set before the replay is requested, so the new game is a normal one even if the finished one
  // was not.
  RuntimeParam::NowGameType = GameType::Normal;
  GameStateControl::GetInstance()->GameStateReplay();
}

void OverUI::GoHome() {
  // Copied first, so nothing of this screen is read after HideLayer.
  UiManager* ui = mUiManager;
  HideLayer();
  ui->ShowLayer<HomeUI>();
}

void OverUI::DailyChallenge() {
  // An open daily gate also opens the common one, which ends the lock that DailyUnlock left on the
  // other buttons. With both shut the tap is ignored.
  if (mDailyCanClick)
    mCanClick = true;
  else if (!mCanClick)
    return;
  if (RuntimeParam::GetInstance().DailyIsUnLock()) {
    mUiManager->ShowLayer("DailyChallengeUI");
    // True at the first tap after the unlock presentation: the hand and the overlay have done
    // their work and go away with the loop.
    if (mDailyHandAction.IsActive()) {
      mDailyHandAction.Kill();
      if (engine::Image* hand = mDailyHand.get()) hand->object()->SetActive(false);
      if (engine::Object* overlay = mDailyTutorial.get()) overlay->SetActive(false);
    }
  } else {
    mUiManager->ShowDailyLockedNotice();
  }
}

void OverUI::Email() { SDKManager::Email(); }
void OverUI::Share() { SDKManager::Share(); }

// Sign-in and the score go ahead of the list; opened first, the ranking could appear without this
// game's result.
void OverUI::Rank() {
  SDKManager::LoginGemeCenter(false);
  SDKManager::SubmitScoreToRank();
  SDKManager::Rank();
}

void OverUI::Grade() { SDKManager::Grade(); }

void OverUI::AfterHide() {
  // Ends the music that AfterShow started.
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
  mUiManager->HideLayer("OverUI", false);
}

// The flag is cleared while this object still owns it, so a DailyUnlock waiting for its next frame
// stops even before the shared pointer itself is released.
void OverUI::OnDestroy() {
  *mPresentationLive = false;
  // The ribbon lives at the top level of the scene; it goes with its screen.
  if (engine::Object* ribbon = mEffectCaidai.get()) engine::Object::Destroy(ribbon);
}
