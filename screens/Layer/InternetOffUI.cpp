/*
 * Shows the offline notice with two ways out: the cross just hides it, while the settings button
 * calls SDKManager::GotoSet first and then hides it too, so the notice does not stay up behind the
 * settings.
 */
#include "screens/Layer/InternetOffUI.h"

#include "screens/Layer/InternetOffUIPaths.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = InternetOffUIPaths;

void InternetOffUI::CreateObject() {
  LoadRoot("InternetOffUI");
  OnClick(P::kCloseBtn, [this] { HideLayer(); });
  OnClick(P::kSetBtn, [this] {
    SDKManager::GotoSet();
    HideLayer();
  });
  for (std::string_view part : {P::kBg, P::kText, P::kCloseBtn, P::kSetBtn}) mActionTransforms.emplace_back(Part(part));
  SetText(P::kTitle, 29);
  SetText(P::kText, 26);
  SetText(P::kSetLabel, 27);
}

void InternetOffUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

void InternetOffUI::AfterHide() { mUiManager->HideLayer("InternetOffUI", false); }
