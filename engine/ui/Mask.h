#pragma once
// Clips the graphics of its object's subtree to the object's rect (on screen,
// the rect's bounding box). Nested masks intersect. The graphic on the mask's
// own object is drawn only with showMaskGraphic.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;

  bool MaskEnabled() const { return object() && enabled() && !IsPendingDestroy() && object()->activeInHierarchy(); }
  // The rect's bounding box in screen pixels (x, y = top-left, y down).
  Rect ScreenRect() const;
  // False when an enabled mask on an ancestor of o (o's own object excluded)
  // hides the screen point: for raycasts into clipped content.
  static bool IsVisibleAt(const Object* o, Vec2 screen);
};

}  // namespace engine
