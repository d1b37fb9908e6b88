/*
 * Asks for notifications: yes calls SDKManager::RequestNotify and then hides the prompt, no just
 * hides it. The name "NotifyUI" given to LoadRoot and to the manager's HideLayer repeats the one
 * in the constructor, so the three must change together.
 */
#include "screens/Layer/NotifyUI.h"

#include "screens/Layer/NotifyUIPaths.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = NotifyUIPaths;

void NotifyUI::CreateObject() {
  LoadRoot("NotifyUI");
  OnClick(P::kNoBtn, [this] { Close(); });
  OnClick(P::kYesBtn, [this] { GotoSet(); });
  for (std::string_view part : {P::kBg, P::kText, P::kText1, P::kYesBtn, P::kNoBtn})
    mActionTransforms.emplace_back(Part(part));
  SetText(P::kText, 47);
  SetText(P::kText1, 48);
  SetText(P::kYesText, 39);
  SetText(P::kNoText, 49);
}

void NotifyUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

void NotifyUI::Close() { HideLayer(); }

void NotifyUI::GotoSet() {
  SDKManager::RequestNotify();
  HideLayer();
}

void NotifyUI::AfterHide() { mUiManager->HideLayer("NotifyUI", false); }
