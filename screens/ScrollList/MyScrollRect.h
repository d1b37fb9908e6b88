#pragma once
// A panel dragged up and down by the pointer that snaps back into its parent
// when let go: below half the parent's height it returns to that height,
// above its own height less half the parent's it returns to that, in 0.2 s.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

class MyScrollRect : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  static constexpr float kSnapSeconds = 0.2f;

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  std::string TypeName() const override { return "MyScrollRect"; }

  // The last pointer position, in world space.
  engine::Vec2 dragPos;
};
