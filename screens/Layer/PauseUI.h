#pragma once
// The pause menu: continue, new game, home, sound and vibration switches, the
// leaderboard, and the privacy-policy and terms-of-service links.
#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

class PauseUI : public IUiBase {
 public:
  PauseUI() : IUiBase("PauseUI") {}
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;

 private:
  void Close();
  void Replay();
  void BackToHome();
  void Sound();
  void Shake();
  void Rank();
  void PrivacyEvent();
  void TermsEvent();
  void RefreshSoundAndShake();

  engine::Ref<engine::Object> mSoundBtn, mShakeBtn;
};
