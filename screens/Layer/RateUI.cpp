/*
 * Turns a tap on one of five stars into a support mail or a store rating call. CreateObject has to
 * run first, because it fills mStarBtns, which RefreshStar reads on every show and every tap.
 * BeforeShow empties the stars, so an earlier answer does not reappear. Star, like Close, leaves
 * through HideLayer before any service is called.
 */
#include "screens/Layer/RateUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/RateUIPaths.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = RateUIPaths;

namespace {
std::string WithLineBreaks(std::string text) {
  // The search resumes one place on, because the two characters have become one: in "a\nb" the hit
  // at 1 is replaced and the scan goes on at 2.
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}
}  // namespace

void RateUI::CreateObject() {
  engine::Object* root = LoadRoot("RateUI");
  for (int k = 1; k <= 5; ++k) {
    mStarBtns[k - 1] = Part(P::kStars[k - 1]);
    Part(P::kStarFull, mStarBtns[k - 1].get());
    // k is captured by value, so each button keeps its own number after the loop ends.
    OnClick(mStarBtns[k - 1].get(), [this, k] { Star(k); });
  }
  OnClick(P::kNext, [this] { Close(); });
  for (std::string_view part : {P::kBg, P::kTitle, P::kText})
    mActionTransforms.emplace_back(Part(part));
  for (auto& star : mStarBtns) mActionTransforms.push_back(star);
  mActionTransforms.emplace_back(Part(P::kNext));
  for (engine::Text* t : Part(P::kTitle, root)->GetComponentsInChildren<engine::Text>(true))
    t->SetText(LocalLanguage::GetStringById(10));
  PartComponent<engine::Text>(P::kText)->SetText(WithLineBreaks(LocalLanguage::GetStringById(11)));
  for (engine::Text* t : Part(P::kNext, root)->GetComponentsInChildren<engine::Text>(true))
    t->SetText(LocalLanguage::GetStringById(12));
}

void RateUI::BeforeShow() {
  IUiBase::BeforeShow();
  RefreshStar(0);
}

void RateUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

void RateUI::RefreshStar(int starNumber) {
  // 0 is valid and empties every star; 3 fills stars 1 to 3 and clears 4 and 5.
  if (starNumber < 0 || starNumber > 5) return;
  for (int k = 1; k <= 5; ++k)
    if (engine::Object* star = mStarBtns[k - 1].get())
      if (engine::Object* full = star->Find(P::kStarFull)) full->SetActive(k <= starNumber);
}

void RateUI::Star(int k) {
  RefreshStar(k);
  if (k <= 3) {
    RuntimeParam::GetInstance().SetRateOff(true);
    HideLayer();
    SDKManager::Email();
  } else {
    HideLayer();
    SDKManager::Rate();
  }
}

void RateUI::Close() { HideLayer(); }
void RateUI::Email() { SDKManager::Email(); }
void RateUI::Rate() { SDKManager::Rate(); }

void RateUI::AfterHide() { mUiManager->HideLayer("RateUI", false); }
