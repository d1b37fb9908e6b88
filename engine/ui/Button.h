#pragma once
// A button: a tap released over it runs its click listeners. It takes every
// pointer event that reaches it (down, up, click, enter, exit), so a handler
// on an object above it never sees a touch that began on the button. It does
// nothing while it is not interactable, or while a canvas group above it is
// not interactable (it still takes the touch).
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  bool interactable = true;
  UiEvent<> onClick{"Button.onClick"};

  // Own flag and every canvas group above.
  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerUp(const PointerEventData&) override {}
  void OnPointerEnter(const PointerEventData&) override {}
  void OnPointerExit(const PointerEventData&) override {}
  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
