/*
 * Makes the whole root one button that hides the layer, with a label pulsing until then.
 */
#include "screens/Layer/SoftPauseUI.h"

#include "engine/tween/TransformTweens.h"
#include "screens/UiManager.h"

void SoftPauseUI::CreateObject() {
  engine::Object* root = LoadRoot("SoftPauseUI");
  OnClick(root, [this] { HideLayer(); }, false);
  mTxtTransform = Part(SoftPauseUIPaths::kText);
  SetText(SoftPauseUIPaths::kText, 34);
}

void SoftPauseUI::AfterShow() {
  IUiBase::AfterShow();
  engine::Object* text = mTxtTransform.get();
  if (!text) return;
  // The pulse runs 1 to 1.2 and back in one second; starting from 1 makes the first round match
  // the later ones.
  text->transform().SetLocalScale({1, 1, 1});
  NewSequence()
      .Append(engine::DOScale(text->transform(), 1.2f, 0.5f))
      .Append(engine::DOScale(text->transform(), 1.0f, 0.5f))
      .SetLoops(-1);
}

void SoftPauseUI::AfterHide() { mUiManager->HideLayer("SoftPauseUI", false); }
