#pragma once
// The event system: in the Input phase of every frame it replays the queued
// input changes (see Input.h), raycasts each pointer position against the
// canvases and sends pointer events to the handlers of PointerEvents.h.
//
// Raycast: the topmost graphic under the point, topmost meaning drawn last
// (canvases by sorting order, then depth first, later siblings on top). Only
// active, enabled graphics with raycastTarget count; a graphic under a canvas
// group that does not block raycasts lets the touch through to what is below;
// a graphic whose world matrix cannot be inverted (scale 0) is never hit; a
// point outside an enabled Mask above the graphic does not hit it.
//
// Events: down goes to the nearest handler from the hit object up; the up goes
// to whoever took the down, wherever the pointer is; a click follows only when
// the pointer is released over the same click handler that took the down. A
// drag begins once the pointer is dragThreshold screen pixels from the press;
// when the drag goes to another object than the down, that object gets its up
// at once and no click follows. Enter and exit follow the object under the
// pointer: moving between an object and its children sends no exit to it.
// Single touch; the back key is only exposed through Input::backKeyDown.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem {
 public:
  // Created on first use; installs itself in the Input phase of the runtime.
  static EventSystem& Get();

  static constexpr float kDefaultDragThreshold = 10;
  // Screen pixels between the press and the pointer before a drag begins.
  float dragThreshold = kDefaultDragThreshold;

  // The topmost raycast target under a screen point (invalid when none).
  RaycastResult Raycast(Vec2 screen) const;

  // The pointer as the last event saw it.
  const PointerEventData& pointer() const { return data_; }

  // The nearest object from o up (o included) with an active handler of
  // interface T, or nullptr.
  template <class T>
  static Object* FindHandler(Object* o) {
    for (; o; o = o->parent())
      for (auto& c : o->components())
        if (dynamic_cast<T*>(c.get()) && Receives(*c)) return o;
    return nullptr;
  }

  // Forgets the pointer (tests; registered with the static resets).
  void Reset();

 private:
  EventSystem();
  static bool Receives(const Component& c);
  void OnChange(const Input::Change& change);
  void MoveTo(Vec2 screen);
  void Press();
  void Release();
  void ProcessDrag();
  void Scroll(float deltaY);
  void UpdateHover(Object* target);

  PointerEventData data_;
  bool pressed_ = false;
  std::vector<Ref<Object>> hovered_;  // the hovered chain, the deepest object first
};

}  // namespace engine
