/*
 * Counts a short break down frame by frame and closes it at zero or at a tap on the root,
 * whichever comes first; each show restarts the count.
 */
#include "screens/Layer/ADBreak.h"

#include "engine/core/Runtime.h"
#include "game/UserData.h"
#include "screens/UiManager.h"

void ADBreak::CreateObject() {
  engine::Object* root = LoadRoot("ADBreak");
  OnClick(root, [this] { HideLayer(); }, false);
}

void ADBreak::BeforeShow() {
  IUiBase::BeforeShow();
  mCountDownTimer = UserData::AdBreakCountDown;
}

void ADBreak::Update() {
  if (!IsShow) return;
  if (mCountDownTimer > 0)
    mCountDownTimer -= engine::Runtime::Get().deltaTime();
  else
    HideLayer();
}

void ADBreak::AfterHide() { mUiManager->HideLayer("ADBreak", false); }
