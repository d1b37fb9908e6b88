#pragma once
// A scroll view: the content rect moves inside the viewport rect when dragged
// or scrolled with the wheel, along the enabled axes. Movement is free,
// clamped to the viewport, or elastic (it may be pulled past the edges and
// springs back). After a drag the content keeps moving with inertia, slowing by
// decelerationRate per second; touching the view stops it.
//
// Positions are the content's anchored position (content->transform()), in the units of the
// viewport's local space (the content is expected to be a child of the
// viewport at scale 1). The normalised position runs from 0 to 1 on each axis:
// x 0 = left edge shown, 1 = right edge; y 0 = bottom shown, 1 = top.
// onValueChanged runs in LateUpdate of every frame in which the content, the
// viewport or their sizes changed, with the normalised position.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<Object> content;
  Ref<Object> viewport;  // unset: this object
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second
  float scrollSensitivity = 50;  // content units per wheel notch
  UiEvent<Vec2> onValueChanged{"ScrollRect.onValueChanged"};

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

  void OnInitializePotentialDrag(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  Object* ViewObject() const;
  Vec2 ContentPosition() const;
  // Moves the content along the enabled axes only.
  void MoveContent(Vec2 p);
  void UpdateBounds();
  Bounds ContentBoundsInView() const;
  // How far the content, moved by delta, must move back to sit inside the view.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetNormalizedAxis(float value, int axis);
  bool ScreenToViewLocal(Vec2 screen, Vec2& local) const;
  void UpdatePrevData();

  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vec2 prevPosition_;
  Vec2 velocity_;
  Vec2 pointerStartLocal_;
  Vec2 contentStartPosition_;
  bool dragging_ = false;
};

}  // namespace engine
