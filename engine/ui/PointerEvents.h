#pragma once
// Pointer event data and the handler interfaces. A component receives an event
// by deriving from the interface; the event system sends each event to the
// nearest object, from the hit object up, that has an active handler for it,
// and calls every such handler on that object.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// What the pointer is over.
struct RaycastResult {
  Ref<Object> object;    // the hit graphic's object
  Ref<Graphic> graphic;  // the hit graphic
  Vec2 screenPosition;   // screen pixels, origin top-left
  Vec2 worldPosition;    // the world point under the screen point
  bool isValid() const { return object.get() != nullptr; }
};

struct PointerEventData {
  Vec2 position;       // screen pixels, origin top-left
  Vec2 pressPosition;  // where the current press began
  Vec2 delta;          // movement since the previous pointer event
  Vec2 scrollDelta;    // wheel notches (y positive away from the user)
  Vec2 worldPosition;  // the world point under position
  Ref<Object> pointerEnter;     // the object the pointer is over
  Ref<Object> pointerPress;     // the object that took the down (cleared when a drag takes over)
  Ref<Object> rawPointerPress;  // the object hit by the down, handler or not
  Ref<Object> pointerDrag;      // the object that receives drag events of this press
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};
// Sent at the press to the object that would receive the drag (a scroll view
// stops its inertia here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace engine
