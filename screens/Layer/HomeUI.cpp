/*
 * Runs the home screen: the title and its recurring shine, the difficulty choice, the fold-out
 * settings and the ways into a game. Each show resets the fold and the difficulty, then grows the
 * buttons in; the end of that entrance either opens the click gate or starts the daily challenge's
 * unlock tutorial. Three flags share the control of taps: mCanClick for the gated buttons,
 * mDailyCanClick for the daily button, and mCanClickSet for the settings fold. The title effect
 * and the tutorial routine are not held by the screen's own root, so they are ended or checked
 * separately.
 */
#include "screens/Layer/HomeUI.h"

#include "bridge/ZQSDK.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Tweens.h"
#include "framework/assets/AssetManager.h"
#include "game/GameState/GameStateControl.h"
#include "game/Loading.h"
#include "game/MainDef.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/AudioManager.h"
#include "screens/Layer/HomeUIPaths.h"
#include "screens/LocalLanguage.h"
#include "screens/PlayerDataEraser.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = HomeUIPaths;
using PrivacyWebViewTools::WebViewTools;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {

// Where the selection marker sits against the selected button.
constexpr engine::Vec3 kSelectOffset{25, -20, 0};
// Screens under which no new title shine starts.
constexpr const char* kShineBlockers[] = {"NewGameUI",        "QuitUI", "InternetOffUI", "ProtoColUI",
                                          "DailyChallengeUI", "InfoUI"};
// The entrance: each part's delay after the show; all grow in 0.6 s.
struct EntrancePart {
  std::string_view path;
  float delay;
};
// AfterShow() pairs these entries with mActionTransforms by index and takes the last one's end as
// the end of the entrance. The entry that finishes latest must stay last: the help button ends at
// 0.6 + 0.6 = 1.2 s, the settings button already at 0.9 s.
constexpr EntrancePart kEntrance[] = {{P::kPlayBtn, 0.0f},     {P::kDailyBtn, 0.1f},    {P::kDifficult1, 0.2f},
                                      {P::kDifficult2, 0.3f},  {P::kDifficult3, 0.4f}, {P::kSetBtn, 0.3f},
                                      {P::kHelpBtn, 0.6f}};
constexpr float kEntranceGrow = 0.6f;
constexpr float kHandFrameSeconds = 0.5f;
constexpr float kMaskFadeSeconds = 0.5f;

std::shared_ptr<engine::Sprite> Sheet(const char* group, const char* sheet, std::string_view sprite) {
  return AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(group, group, sheet,
                                                                                         std::string(sprite), true,
                                                                                         ".png");
}

void SetIcon(engine::Object* button, std::string_view sprite) {
  engine::Object* o = button ? button->Find(P::kIcon) : nullptr;
  if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr)
    image->SetSprite(Sheet("textures", "otherUIWood", sprite));
}

std::shared_ptr<engine::Template> TitleTemplate(bool effect) {
  const bool cn = MainDef::IsCnLanguage;
  const char* name = effect ? (cn ? Loading::kTitleEffectCN : Loading::kTitleEffect)
                            : (cn ? Loading::kTitleTemplateCN : Loading::kTitleTemplate);
  return AssetManager::GetInstance()->LoadObject<engine::Template>("preloadsecond", cn ? "cn" : "en", name, false,
                                                                   ".prefab");
}

}  // namespace

// The daily button is open from the start; RunDailyTutorial() closes it for the time of its
// animation.
HomeUI::HomeUI() : IUiBase("HomeUI", false) { mDailyCanClick = true; }

void HomeUI::CreateObject() {
  engine::Object* root = LoadRoot("HomeUI");
  if (auto title = TitleTemplate(false)) {
    engine::Object* made = title->Instantiate(root);
    made->SetSiblingIndex(1);  // above the background catcher, below the buttons
    if (auto* skeleton = made->GetComponentInChildren<engine::SkeletonAnimation>(true)) skeleton->Advance(42);
  } else {
    engine::Log::Warning("HomeUI: no title template");
  }
  OnClick(P::kBgClick, [this] { ClickBg(); });
  OnClick(P::kPlayBtn, [this] { PlayEvent(); });
  // Without the gate, because DailyChallenge() does its own check: after the tutorial this button
  // must work while the gated ones are still closed.
  OnClick(P::kDailyBtn, [this] { DailyChallenge(); }, false);
  OnClick(P::kDifficult1, [this] { Diffcult1Event(); });
  OnClick(P::kDifficult2, [this] { Diffcult2Event(); });
  OnClick(P::kDifficult3, [this] { Diffcult3Event(); });
  OnClick(P::kHelpBtn, [this] { HelpEvent(); });
  OnClick(P::kSetBtn, [this] { SetEvent(); });
  OnClick(P::kSoundBtn, [this] { SoundEvent(); });
  OnClick(P::kShakeBtn, [this] { ShakeEvent(); });
  // Has its own guard, webOpenState_, in place of the gate.
  OnClick(P::kPrivacyBtn, [this] { OpenPrivacyPanel(); }, false);
  mSelectImg = Part(P::kSelectImg);
  mDifficult1Btn = Part(P::kDifficult1);
  mDifficult2Btn = Part(P::kDifficult2);
  mDifficult3Btn = Part(P::kDifficult3);
  mSoundBtn = Part(P::kSoundBtn);
  mShakeBtn = Part(P::kShakeBtn);
  mPrivacy = Part(P::kPrivacyBtn);
  mDailyMask = Part(P::kDailyMask);
  mDailyUnlock = Part(P::kDailyUnlock);
  mDailyTutorial = Part(P::kDailyTutorial);
  // Last among its siblings, so the tutorial is drawn over the buttons.
  mDailyTutorial->SetAsLastSibling();
  mDailyHollow = Part(P::kHollowOut);
  mDailyHand = Part(P::kHand);
  // The hole is this screen's own: the template's material is shared.
  auto* hollow = PartComponent<engine::Image>(P::kHollowOut);
  mHollowMaterial = std::make_shared<engine::Material>("HomeHollowOut", engine::Material::Kind::HollowOut);
  hollow->SetMaterial(mHollowMaterial);
  for (const EntrancePart& part : kEntrance) mActionTransforms.emplace_back(Part(part.path));
  // The four places must be read here, before Reset() first moves the three buttons onto mSetPos;
  // read later, the fold would have nowhere to open to.
  mSetPos = Part(P::kFirstPos)->transform().localPosition();
  mSoundPos = mSoundBtn->transform().localPosition();
  mShakePos = mShakeBtn->transform().localPosition();
  mPrivacyPos = mPrivacy->transform().localPosition();
  mDailyHand->SetActive(false);
  SetText(P::kTitleText, 20);
  CenterIconAndLabel(PartComponent<engine::Image>(P::kPlayIcon), SetText(P::kPlayText, 21));
  SetText(P::kDailyText, 54);
  // Added and registered once. Both handlers are static functions, so they do not hold on to this
  // screen.
  if (!webViewTools_) {
    webViewTools_ = root->AddComponent<WebViewTools>();
    WebViewTools::RegistJsInterfaceAction(WebViewTools::DELETE_PLAYER_DATA, &HomeUI::DeletGameData);
    WebViewTools::RegistJsInterfaceAction(WebViewTools::OPEN_EMAIL, &HomeUI::OpenPrivacyEmail);
  }
}

void HomeUI::BeforeShow() {
  IUiBase::BeforeShow();
  Reset();
  mShowHightTimer = UserData::HomeUIShowTitleEffectSpace;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // A best number of 10 opens the second difficulty and 15 the third.
  mCanSelectDifficult2 = rp.BestNumber() > 9;
  mCanSelectDifficult3 = rp.BestNumber() > 14;
  auto grey = AssetManager::GetInstance()->LoadObject<engine::Material>("materials", "materials", "MaterialGray",
                                                                        false, ".prefab");
  if (!grey) grey = engine::Material::GreyMaterial();
  // Goes over both buttons on each show, so one that has become selectable loses the grey of an
  // earlier show.
  for (auto [button, selectable] : {std::pair{mDifficult2Btn.get(), mCanSelectDifficult2},
                                    std::pair{mDifficult3Btn.get(), mCanSelectDifficult3}})
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr)
      image->SetMaterial(selectable ? nullptr : grey);
  // Covers the daily button while it is locked, and also when the unlock tutorial is due, which
  // starts from the covered state.
  mDailyMask->SetActive(!rp.DailyIsUnLock() || rp.DailyStartTutorial());
}

void HomeUI::AfterShow() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(0, true);
  IUiBase::AfterShow();
  // Kept closed until EntranceEnd(), so a half-grown button cannot be used.
  mCanClick = false;
  for (size_t i = 0; i < std::size(kEntrance); ++i) {
    engine::Object* part = mActionTransforms[i].get();
    if (!part) continue;
    engine::Sequence seq = NewSequence();
    seq.AppendInterval(kEntrance[i].delay)
        .Append(engine::DOScale(part->transform(), 1.0f, kEntranceGrow).SetEase(engine::Ease::OutBack));
    if (i + 1 == std::size(kEntrance)) seq.AppendCallback(Alive([this] { EntranceEnd(); }));
  }
}

void HomeUI::EntranceEnd() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  if (rp.DailyStartTutorial()) {
    // Cleared before the routine starts, so leaving in the middle of the tutorial does not bring
    // it back at the next show.
    rp.SetDailyStartTutorial(false);
    // Turns the guard of Alive() into a question. The flag is cleared, the guarded probe is
    // called, and the flag is true again only if the guard let the probe through, that is, while
    // this screen is there.
    auto alive = std::make_shared<bool>(false);
    std::function<void()> probe = Alive([alive] { *alive = true; });
    // The manager runs the routine, so it can go on after the screen has gone; that is why it is
    // handed the question above.
    mUiManager->StartRoutine(RunDailyTutorial([alive, probe] {
      *alive = false;
      probe();
      return *alive;
    }));
  } else {
    mCanClick = true;
    mDailyTutorial->SetActive(false);
  }
}

void HomeUI::AfterHide() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
  // The effect is created without a parent, so it does not go away with the screen's root.
  DestroyTitleEffect();
  mUiManager->HideLayer("HomeUI", false);
}

void HomeUI::OnDestroy() {
  DestroyTitleEffect();
  if (mDailyHandAction.valid()) mDailyHandAction.Kill(false);
}

void HomeUI::Update() {
  if (!IsShow) return;
  // Each time the interval runs out the old shine is removed, and a new one starts in the same
  // frame unless a blocking layer is up. In that case it starts on the first frame after the layer
  // has closed.
  mShowHightTimer -= engine::Runtime::Get().deltaTime();
  if (mShowHightTimer < 0) {
    mShowHightTimer = UserData::HomeUIShowTitleEffectSpace;
    DestroyTitleEffect();
  }
  if (mTitleEffect.get()) return;
  for (const char* blocker : kShineBlockers)
    if (mUiManager->IsLayerShow(blocker)) return;
  ShowTitleEffect();
}

void HomeUI::ShowTitleEffect() {
  auto tpl = TitleTemplate(true);
  if (!tpl) return;
  engine::Object* effect = tpl->Instantiate(nullptr);
  if (!effect) return;
  // Stored before the animator is looked up. An effect without one then still counts as running,
  // so Update() does not create another on each frame until the interval ends.
  mTitleEffect = effect;
  // Over the home screen's canvas, where the title is.
  if (auto* canvas = effect->GetComponent<engine::Canvas>()) canvas->sortingOrder = UiManager::kSortingOrder + 1;
  engine::Object* child = effect->Find(Loading::kTitleEffectChild);
  auto* animator = child ? child->GetComponent<engine::Animator>() : nullptr;
  if (!animator) {
    engine::Log::Warning(std::string("HomeUI: the title effect has no animator on \"") + Loading::kTitleEffectChild +
                         "\"");
    return;
  }
  const bool chinese =
      LocalLanguage::NowLanguage == LanguageType::ChineseCN || LocalLanguage::NowLanguage == LanguageType::ChineseZN;
  animator->Play(chinese ? Loading::kTitleEffectStateCN : Loading::kTitleEffectState);
}

void HomeUI::DestroyTitleEffect() {
  if (engine::Object* effect = mTitleEffect.get()) engine::Object::Destroy(effect);
  mTitleEffect = nullptr;
}

void HomeUI::Reset() {
  for (engine::Object* o : {mSoundBtn.get(), mShakeBtn.get(), mPrivacy.get()}) {
    // A fold still moving would pull the button away from the place set next.
    engine::Tweens::Kill(o->transform());
    o->transform().SetLocalPosition(mSetPos);
    o->transform().SetLocalScale({0, 0, 0});
  }
  mSetOn = false;
  mCanClickSet = true;
  // Each show starts again on the first difficulty, which has no best-number condition.
  SelectDifficult(0);
  RefreshSoundAndShake();
}

// Moves the marker to the chosen button and stores the choice. The store happens even when the
// marker cannot be placed.
void HomeUI::SelectDifficult(int d) {
  engine::Object* buttons[] = {mDifficult1Btn.get(), mDifficult2Btn.get(), mDifficult3Btn.get()};
  if (d >= 0 && d < 3 && buttons[d] && mSelectImg.get())
    mSelectImg->transform().SetLocalPosition(buttons[d]->transform().localPosition() + kSelectOffset);
  RuntimeParam::GetInstance().NowDifficult = d;
}

void HomeUI::RefreshSoundAndShake() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  SetIcon(mSoundBtn.get(), rp.CloseSound() ? P::kSoundOff : P::kSoundOn);
  SetIcon(mShakeBtn.get(), rp.CloseShake() ? P::kShakeOff : P::kShakeOn);
}

void HomeUI::Diffcult1Event() { SelectDifficult(0); }
void HomeUI::Diffcult2Event() {
  if (mCanSelectDifficult2) SelectDifficult(1);
}
void HomeUI::Diffcult3Event() {
  if (mCanSelectDifficult3) SelectDifficult(2);
}

void HomeUI::PlayEvent() {
  DestroyTitleEffect();
  // Set before the state changes, so whatever the new state starts already sees the normal game.
  // HelpEvent() keeps the same order.
  RuntimeParam::NowGameType = GameType::Normal;
  GameStateControl::GetInstance()->GameStateReplay();
  mUiManager->ShowFirstOpenAd();
  HideLayer();
}

void HomeUI::DailyChallenge() {
  // After the tutorial the tap on this button is what opens the gate for the others. While the
  // tutorial animates, both flags are false and the tap is dropped.
  if (mDailyCanClick)
    mCanClick = true;
  else if (!mCanClick)
    return;
  if (RuntimeParam::GetInstance().DailyIsUnLock()) {
    mUiManager->ShowLayer("DailyChallengeUI");
    // A running hand loop means the tutorial is still pointing here; the tap has answered it, so
    // the hand and the overlay go.
    if (handLoopRunning()) {
      mDailyHandAction.Kill(false);
      mDailyHand->SetActive(false);
      mDailyTutorial->SetActive(false);
    }
  } else {
    mUiManager->ShowDailyLockedNotice();
  }
}

void HomeUI::HelpEvent() {
  HideLayer();
  RuntimeParam::NowGameType = GameType::Normal;
  GameStateControl::GetInstance()->GameStateTutorialStart();
}

// Sends the three buttons to their own places or all onto mSetPos, replacing any move under way,
// so the fold can turn round halfway. All legs last equally long, so the sound button's end stands
// for all three.
void HomeUI::MoveFold(bool out, std::function<void()> onSoundDone) {
  const engine::Ease ease = out ? engine::Ease::OutCubic : engine::Ease::InCubic;
  struct Leg {
    engine::Object* button;
    engine::Vec3 to;
  };
  const Leg legs[] = {{mSoundBtn.get(), out ? mSoundPos : mSetPos},
                      {mShakeBtn.get(), out ? mShakePos : mSetPos},
                      {mPrivacy.get(), out ? mPrivacyPos : mSetPos}};
  for (const Leg& leg : legs) {
    engine::Tweens::Kill(leg.button->transform());
    engine::Tween move = engine::DOLocalMove(leg.button->transform(), leg.to, kFoldSeconds).SetEase(ease);
    // The callback is moved out inside a loop, which works because just one leg is the sound
    // button.
    if (leg.button == mSoundBtn.get() && onSoundDone) move.OnComplete(Alive(std::move(onSoundDone)));
  }
}

void HomeUI::SetEvent() {
  if (!mCanClickSet) return;
  mCanClickSet = false;
  // Reset() leaves the buttons at scale zero; the first opening makes them visible.
  for (engine::Object* o : {mSoundBtn.get(), mShakeBtn.get(), mPrivacy.get()}) o->transform().SetLocalScale({1, 1, 1});
  const bool wasOn = mSetOn;
  mSetOn = !mSetOn;
  // The settings button stays closed until the move ends. ClickBg() folds in without closing it,
  // so a tap during that move opens the fold again at once.
  MoveFold(!wasOn, [this] { mCanClickSet = true; });
}

void HomeUI::ClickBg() {
  if (!mCanClickSet || !mSetOn) return;
  mSetOn = false;
  MoveFold(false, nullptr);
}

void HomeUI::SoundEvent() {
  if (!mCanClickSet) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Changed before the icon and the music are handled, since both read the new value.
  rp.SetCloseSound(!rp.CloseSound());
  RefreshSoundAndShake();
  if (AudioManager* audio = AudioManager::Instance()) {
    if (rp.CloseSound())
      audio->StopMusic();
    else
      audio->PlayMusic(0, true);
  }
}

void HomeUI::ShakeEvent() {
  if (!mCanClickSet) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetCloseShake(!rp.CloseShake());
  RefreshSoundAndShake();
  SDKManager::Shake();
}

void HomeUI::OpenPrivacyPanel() {
  // Drops repeated taps for kPrivacyGuardSeconds, so one opening is counted and reported once.
  if (webOpenState_) return;
  webOpenState_ = true;
  NewSequence().AppendInterval(kPrivacyGuardSeconds).AppendCallback(Alive([this] { webOpenState_ = false; }));
  engine::Prefs::SetInt(UserData::KeyPrivacyClick, engine::Prefs::GetInt(UserData::KeyPrivacyClick) + 1);
  SDKManager::SendTGAEvent("zvb_privacy", {"button"}, {"privacy"});
  SDKManager::SendFirebaseEvent("zvb_privacy", {"button"}, {"privacy"});
  if (WebViewTools* web = webViewTools_.get()) web->OpenPrivacyWeb("#", SDKManager::isGDPRRegion() ? "1" : "0", "#", "#");
  engine::Log::Info("*** open PrivacyWeb & hideBanner");
  ZQSDK::hideBanner();
}

void HomeUI::DeletGameData(const std::optional<std::string>&) { PlayerDataEraser::EraseAllAndQuit(); }

void HomeUI::OpenPrivacyEmail(const std::optional<std::string>&) { SDKManager::PrivacyEmail(); }

void HomeUI::SetHole(float x, float y) {
  mHollowMaterial->SetFloat(engine::Image::kHoleWidth, x);
  mHollowMaterial->SetFloat(engine::Image::kHoleHeight, y);
}

// Plays the unlock in steps: a hole in the mask shrinks onto its target, the lock animation runs,
// the mask fades and the hand starts pointing. The unlock is stored at the end of the fade, so
// leaving earlier keeps the challenge locked. After each wait the routine asks alive() before it
// touches a member, because the screen may have closed meanwhile.
engine::Routine HomeUI::RunDailyTutorial(std::function<bool()> alive) {
  mCanClick = false;
  mDailyCanClick = false;
  mDailyTutorial->SetActive(true);
  mDailyMask->SetActive(true);
  mDailyHand->SetActive(false);
  auto* group = mDailyMask->GetComponent<engine::CanvasGroup>();
  if (group) group->alpha = 1;
  float x = kHoleStart, y = kHoleStart;
  SetHole(x, y);
  // Width and height shrink by their own steps, once per frame, and stop separately. The last step
  // may pass the target: a start of 100, a step of 30 and a target of 50 would end at 40.
  while (x > kHoleTargetX || y > kHoleTargetY) {
    co_yield engine::NextFrame{};
    if (!alive()) co_return;
    if (x > kHoleTargetX) x -= kHoleStepX;
    if (y > kHoleTargetY) y -= kHoleStepY;
    SetHole(x, y);
  }
  engine::Ref<engine::SkeletonAnimation> unlock = mDailyUnlock->GetComponent<engine::SkeletonAnimation>();
  if (unlock) {
    unlock->Advance(0);
    unlock->SetAnimation("animation", false);
    // Also ends when the screen or the skeleton goes; otherwise the routine would wait for an
    // animation that can no longer complete.
    engine::WaitUntil played{[alive, unlock] { return !alive() || !unlock || unlock->IsComplete(); }};
    co_yield std::move(played);
    if (!alive()) co_return;
  }
  // Opens just the daily button. mCanClick stays false, so the gated buttons wait for the tap that
  // DailyChallenge() handles.
  auto fadeEnd = Alive([this] {
    mDailyHand->SetActive(true);
    RuntimeParam::GetInstance().SetDailyIsUnLock(true);
    mDailyCanClick = true;
  });
  if (group)
    NewSequence().Append(engine::DOFade(*group, 0, kMaskFadeSeconds)).AppendCallback(fadeEnd);
  else
    fadeEnd();
  // Starts while the mask may still be fading. The hand is hidden until fadeEnd, and a tap on the
  // daily button is dropped until then too.
  StartHandLoop();
}

void HomeUI::StartHandLoop() {
  auto* hand = mDailyHand->GetComponent<engine::Image>();
  if (!hand) return;
  // The callbacks hold this reference and test it, so a swap that comes after the image has gone
  // does nothing.
  engine::Ref<engine::Image> image = hand;
  auto frame = [image](std::string_view name) {
    return [image, name] {
      if (image) image->SetSprite(Sheet("preload", "loadingUIWood", name));
    };
  };
  mDailyHandAction = NewSequence();
  // Each picture stays for 0.5 s, so one round takes a second; it repeats until DailyChallenge()
  // or OnDestroy() kills it.
  mDailyHandAction.AppendInterval(kHandFrameSeconds)
      .AppendCallback(frame(P::kHand2))
      .AppendInterval(kHandFrameSeconds)
      .AppendCallback(frame(P::kHand1))
      .SetLoops(-1);
}
