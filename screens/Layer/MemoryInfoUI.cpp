/*
 * Shows the low-memory notice, whose texts are set once in CreateObject by number; OK and the
 * cross both just call HideLayer, so neither answer reports anything back to the caller.
 */
#include "screens/Layer/MemoryInfoUI.h"

#include "screens/Layer/MemoryInfoUIPaths.h"
#include "screens/UiManager.h"

namespace P = MemoryInfoUIPaths;

void MemoryInfoUI::CreateObject() {
  LoadRoot("MemoryInfoUI");
  OnClick(P::kCloseBtn, [this] { HideLayer(); });
  OnClick(P::kOKBtn, [this] { HideLayer(); });
  for (std::string_view part : {P::kBg, P::kOKBtn, P::kCloseBtn}) mActionTransforms.emplace_back(Part(part));
  SetText(P::kOKLabel, 39);
  SetText(P::kTitle, 93);
  SetText(P::kContent, 92);
}

void MemoryInfoUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

void MemoryInfoUI::AfterHide() { mUiManager->HideLayer("MemoryInfoUI", false); }
