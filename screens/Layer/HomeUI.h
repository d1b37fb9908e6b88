#pragma once
// The title screen: the title with its recurring shine, play, the daily
// challenge, three starting difficulties (the second and third unlocked by
// the best number reached), help (the guided game) and a settings button
// that folds out sound, vibration and privacy. The first show after the
// daily challenge is unlocked plays an unlock presentation over the daily
// button. The privacy button opens the privacy page through the root's
// WebViewTools component.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "screens/IUiBase.h"
#include "screens/WebViewTools.h"

namespace engine {
class Material;
}

class HomeUI : public IUiBase {
 public:
  // The fold's move, in seconds.
  static constexpr float kFoldSeconds = 0.35f;
  // Seconds a privacy tap keeps the next one away.
  static constexpr float kPrivacyGuardSeconds = 1.0f;
  // The unlock presentation's hole: start size, targets and steps per frame.
  static constexpr float kHoleStart = 1500.0f;
  static constexpr float kHoleTargetX = 293.0f, kHoleTargetY = 108.0f;
  static constexpr float kHoleStepX = 43.23f, kHoleStepY = 46.4f;

  HomeUI();
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;
  void OnDestroy() override;
  void Update() override;

  // The page's actions, registered under "DeletePlayerData" and "OpenEmail".
  static void DeletGameData(const std::optional<std::string>& parameter);
  static void OpenPrivacyEmail(const std::optional<std::string>& parameter);

  // ---- state, for tests and the automatic player
  bool setOn() const { return mSetOn; }
  bool canClickSet() const { return mCanClickSet; }
  bool dailyCanClick() const { return mDailyCanClick; }
  bool webOpenState() const { return webOpenState_; }
  bool canSelectDifficult2() const { return mCanSelectDifficult2; }
  bool canSelectDifficult3() const { return mCanSelectDifficult3; }
  bool handLoopRunning() const { return mDailyHandAction.valid() && mDailyHandAction.IsActive(); }
  engine::Object* titleEffect() const { return mTitleEffect.get(); }
  PrivacyWebViewTools::WebViewTools* webViewTools() const { return webViewTools_.get(); }

 private:
  void PlayEvent();
  void DailyChallenge();
  void Diffcult1Event();
  void Diffcult2Event();
  void Diffcult3Event();
  void HelpEvent();
  void SetEvent();
  void ClickBg();
  void SoundEvent();
  void ShakeEvent();
  void OpenPrivacyPanel();

  void Reset();
  void SelectDifficult(int d);
  void RefreshSoundAndShake();
  void EntranceEnd();
  // Moves the three fold buttons in (to the folded position) or out;
  // onSoundDone runs when the sound button's move ends.
  void MoveFold(bool out, std::function<void()> onSoundDone);
  void DestroyTitleEffect();
  void ShowTitleEffect();
  // The unlock presentation; alive says whether the screen still lives.
  engine::Routine RunDailyTutorial(std::function<bool()> alive);
  void SetHole(float x, float y);
  void StartHandLoop();

  engine::Ref<engine::Object> mSelectImg, mSoundBtn, mShakeBtn, mPrivacy;
  engine::Ref<engine::Object> mDifficult1Btn, mDifficult2Btn, mDifficult3Btn;
  bool mSetOn = false;
  bool mCanClickSet = true;
  engine::Vec3 mSetPos{}, mSoundPos{}, mShakePos{}, mPrivacyPos{};
  bool mCanSelectDifficult2 = false, mCanSelectDifficult3 = false;
  float mShowHightTimer = 0;
  engine::Ref<engine::Object> mTitleEffect;
  bool mDailyCanClick = true;
  engine::Ref<engine::Object> mDailyMask, mDailyTutorial, mDailyHollow, mDailyHand, mDailyUnlock;
  std::shared_ptr<engine::Material> mHollowMaterial;
  engine::Sequence mDailyHandAction;
  engine::Ref<PrivacyWebViewTools::WebViewTools> webViewTools_;
  bool webOpenState_ = false;
};
