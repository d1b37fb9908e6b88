/*
 * A click is checked against the button's own state and its canvas groups before any listener
 * runs.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(object()); }

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
