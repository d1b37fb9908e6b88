/*
 * Builds the terms screen, whose two links open web pages while the accept button closes it and
 * records consent. The addresses are read from the settings at each click.
 */
#include "screens/Layer/ProtoColUI.h"

#include "bridge/ZQSDK.h"
#include "engine/platform/Settings.h"
#include "screens/Layer/ProtoColUIPaths.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = ProtoColUIPaths;

void ProtoColUI::CreateObject() {
  LoadRoot("ProtocolUI");
  OnClick(P::kTermsBtn, [] { ZQSDK::openUrl(engine::Settings::GetString("termsOfServiceUrl")); });
  OnClick(P::kPrivacyBtn, [] { ZQSDK::openUrl(engine::Settings::GetString("privacyPolicyUrl")); });
  OnClick(P::kAcceptBtn, [this] {
    // Only this button hides the screen; the links leave it open.
    HideLayer();
    SDKManager::SetGDPRResult(true);
  });
  for (std::string_view part : {P::kBg, P::kText, P::kImage, P::kAcceptBtn}) mActionTransforms.emplace_back(Part(part));
  SetText(P::kText, 50);
  SetText(P::kTermsLabel, 51);
  SetText(P::kPrivacyLabel, 52);
  SetText(P::kAcceptLabel, 53);
}

void ProtoColUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

// The layer name has a capital C, unlike the template name "ProtocolUI".
void ProtoColUI::AfterHide() { mUiManager->HideLayer("ProtoColUI", false); }
