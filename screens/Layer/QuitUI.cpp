/*
 * Asks whether to leave the game: one button hides the screen, the other quits the application.
 */
#include "screens/Layer/QuitUI.h"

#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "screens/Layer/QuitUIPaths.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"

namespace P = QuitUIPaths;

void QuitUI::CreateObject() {
  LoadRoot("QuitUI");
  OnClick(P::kContinueBtn, [this] { HideLayer(); });
  OnClick(P::kQuitBtn, [] { engine::Application::Quit(); });
  for (std::string_view part : {P::kBg, P::kText, P::kContinueBtn, P::kQuitBtn}) mActionTransforms.emplace_back(Part(part));
  // The title may hold several text components, so each one found gets the same string.
  for (engine::Text* t : Part(P::kTitle)->GetComponentsInChildren<engine::Text>(true))
    t->SetText(LocalLanguage::GetStringById(15));
  SetText(P::kText, 13);
  // kLabel is the same path for both buttons; the parent passed last tells them apart.
  SetText(P::kLabel, 3, "", Part(P::kContinueBtn));
  SetText(P::kLabel, 14, "", Part(P::kQuitBtn));
}

void QuitUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

void QuitUI::AfterHide() { mUiManager->HideLayer("QuitUI", false); }
