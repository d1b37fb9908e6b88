/*
 * Shows a message dialog whose title, text and picture flag live in the object's public fields.
 * CreateObject wires both buttons to the same HideLayer call, while AfterShow writes the fields
 * into the parts, so a change made between shows appears at the next one.
 */
#include "screens/Layer/InfoUI.h"

#include "engine/ui/Text.h"
#include "screens/Layer/InfoUIPaths.h"
#include "screens/UiManager.h"

namespace P = InfoUIPaths;

void InfoUI::CreateObject() {
  LoadRoot("InfoUI");
  OnClick(P::kCloseBtn, [this] { HideLayer(); });
  OnClick(P::kOKBtn, [this] { HideLayer(); });
  mImg = Part(P::kImg);
  for (std::string_view part : {P::kBg, P::kTitle, P::kContent, P::kImg, P::kOKBtn, P::kCloseBtn})
    mActionTransforms.emplace_back(Part(part));
  SetText(P::kOKLabel, 39);
}

void InfoUI::AfterShow() {
  IUiBase::AfterShow();
  PartComponent<engine::Text>(P::kTitle)->SetText(title);
  PartComponent<engine::Text>(P::kContent)->SetText(content);
  if (engine::Object* img = mImg.get()) img->SetActive(isShowImg);
  StandardEntrance();
}

void InfoUI::AfterHide() { mUiManager->HideLayer("InfoUI", false); }
