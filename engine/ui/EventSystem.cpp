/*
 * Turns queued input changes into pointer events on scene objects. Each change other than the back
 * key first goes through MoveTo, which raycasts, updates the hover chain and may drag; Press,
 * Release or Scroll then work from that fresh raycast. The state kept between changes is data_,
 * which is also what handlers receive, together with pressed_ and hovered_. Handlers may destroy
 * objects, so the code holds targets as Ref and reads them again after handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

// Calls fn on every active handler of interface T on o, guarded and through
// weak handles, so that a handler destroyed by an earlier one is skipped.
template <class T, class Fn>
void Execute(Object* o, const char* what, Fn fn) {
  // Targets are collected before any handler runs, so one that adds or removes components cannot
  // upset the loop over o's list. Activity is checked just before each call, so a handler disabled
  // by an earlier one is skipped too.
  if (!o) return;
  std::vector<Ref<Component>> targets;
  for (auto& c : o->components())
    if (dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c || c->IsPendingDestroy()) continue;
    if (auto b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    T* handler = dynamic_cast<T*>(c);
    CallGuarded(what, [&] { fn(*handler); });
  }
}

bool Hits(const Graphic& g, Vec2 screen) {
  if (g.IsPendingDestroy() || !g.isActiveAndEnabled() || !g.raycastTarget()) return false;
  Vec2 local;
  // The hit test works in the graphic's local space, while the mask test below takes the original
  // screen point.
  if (!Camera::ScreenToLocal(g.transform(), screen, local) || !g.HitTest(local)) return false;
  return CanvasGroup::EffectiveBlocksRaycasts(g.object()) && Mask::IsVisibleAt(g.object(), screen);
}

// The last-drawn graphic hit in o's subtree: children last to first, then o.
Graphic* TopmostIn(const Object* o, Vec2 screen) {
  // The search runs against the drawing order, so the first hit is the answer. An inactive object
  // rules out its whole subtree.
  if (!o->activeSelf()) return nullptr;
  const auto& children = o->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* g = TopmostIn(it->get(), screen)) return g;
  const auto& comps = o->components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it)
    if (auto g = dynamic_cast<Graphic*>(it->get()); g && Hits(*g, screen)) return g;
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem instance;
  return instance;
}

EventSystem::EventSystem() {
  // The hook and the reset call Get() only when they run later. Neither may run inside this
  // constructor, as that would re-enter the initialisation of the static instance.
  Runtime::Get().AddHook(Phase::Input, [] {
    EventSystem& es = Get();
    Input::ReplayQueued([&es](const Input::Change& c) { es.OnChange(c); });
  });
  StaticResets::Register("engine::EventSystem", [] { Get().Reset(); });
}

void EventSystem::Reset() {
  // The state is simply dropped: no up, exit or end-drag event is sent.
  data_ = {};
  pressed_ = false;
  hovered_.clear();
  dragThreshold = kDefaultDragThreshold;
}

bool EventSystem::Receives(const Component& c) {
  if (c.IsPendingDestroy()) return false;
  auto b = dynamic_cast<const Behaviour*>(&c);
  // A component that is not a Behaviour has no enabled state to check, so it receives until it is
  // pending destruction.
  return !b || b->isActiveAndEnabled();
}

RaycastResult EventSystem::Raycast(Vec2 screen) const {
  RaycastResult r;
  r.screenPosition = screen;
  r.worldPosition = Camera::ScreenToWorld(screen);
  auto canvases = Canvas::RootCanvasesInDrawOrder();
  // Canvases come bottom first, so they are searched from the back and the first hit ends the
  // search. Without a hit the positions are still filled in.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (Graphic* g = TopmostIn((*it)->object(), screen)) {
      r.object = g->object();
      r.graphic = g;
      break;
    }
  }
  return r;
}

void EventSystem::OnChange(const Input::Change& change) {
  using Kind = Input::Change::Kind;
  switch (change.kind) {
    case Kind::Move:
      MoveTo(change.screen);
      break;
    case Kind::Down:
      MoveTo(change.screen);
      Press();
      break;
    case Kind::Up:
      MoveTo(change.screen);
      Release();
      break;
    case Kind::Wheel:
      MoveTo(change.screen);
      Scroll(change.wheelDelta);
      break;
    case Kind::BackKey:
      break;
  }
}

void EventSystem::MoveTo(Vec2 screen) {
  // The delta needs the old position, so it is taken before the overwrite. Dragging comes last so
  // that its handlers see the new raycast and hover state; a change that does not move the pointer
  // sends no drag.
  data_.delta = screen - data_.position;
  data_.position = screen;
  data_.pointerCurrentRaycast = Raycast(screen);
  data_.worldPosition = data_.pointerCurrentRaycast.worldPosition;
  UpdateHover(data_.pointerCurrentRaycast.object.get());
  if (pressed_ && (data_.delta.x != 0 || data_.delta.y != 0)) ProcessDrag();
}

void EventSystem::Press() {
  pressed_ = true;
  data_.delta = {};
  data_.pressPosition = data_.position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  // Held as a Ref because a down handler may destroy the hit object; the drag search below then
  // starts from null and finds nothing.
  Ref<Object> hit = data_.pointerCurrentRaycast.object;
  data_.rawPointerPress = hit;

  if (Object* down = FindHandler<IPointerDownHandler>(hit.get())) {
    data_.pointerPress = down;
    Execute<IPointerDownHandler>(down, "pointer down", [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  } else {
    // Nothing takes the down: a click handler still takes the press.
    data_.pointerPress = FindHandler<IPointerClickHandler>(hit.get());
  }
  data_.pointerDrag = FindHandler<IDragHandler>(hit.get());
  Execute<IInitializePotentialDragHandler>(data_.pointerDrag.get(), "initialize drag",
                                           [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Release() {
  pressed_ = false;
  // The up handler may destroy this object, in which case press.get() is null below and no click
  // is sent.
  Ref<Object> press = data_.pointerPress;
  Execute<IPointerUpHandler>(press.get(), "pointer up", [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // The search climbs from the object under the pointer, so a press on a button released over its
  // child label still clicks, provided the label has no click handler of its own.
  Object* clickHandler = FindHandler<IPointerClickHandler>(data_.pointerCurrentRaycast.object.get());
  if (data_.eligibleForClick && press.get() && press.get() == clickHandler)
    Execute<IPointerClickHandler>(clickHandler, "pointer click", [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;

  // The drag target is cleared before the handler runs, but dragging stays true until after it. A
  // press that never passed the threshold gets no end drag.
  Ref<Object> drag = std::exchange(data_.pointerDrag, nullptr);
  if (data_.dragging) Execute<IEndDragHandler>(drag.get(), "end drag", [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  data_.dragging = false;
}

void EventSystem::ProcessDrag() {
  Object* drag = data_.pointerDrag.get();
  if (!drag) return;
  if (!data_.dragging) {
    Vec2 d = data_.position - data_.pressPosition;
    // Comparing squares avoids a root. With a threshold of 10, a move of (6, 8) gives 100, which
    // is not below 100, so the drag begins.
    if (d.x * d.x + d.y * d.y < dragThreshold * dragThreshold) return;
    data_.dragging = true;
    Execute<IBeginDragHandler>(drag, "begin drag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // The drag takes over from another object that took the down: that one is
  // released now and no click follows.
  if (data_.pointerPress.get() != data_.pointerDrag.get()) {
    // On later drag moves pointerPress is null and still differs from pointerDrag, so this block
    // runs again, but Execute returns at once for null and the up is sent only once.
    Ref<Object> press = std::exchange(data_.pointerPress, nullptr);
    data_.eligibleForClick = false;
    data_.rawPointerPress = nullptr;
    Execute<IPointerUpHandler>(press.get(), "pointer up", [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  }
  Execute<IDragHandler>(data_.pointerDrag.get(), "drag", [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Scroll(float deltaY) {
  data_.scrollDelta = {0, deltaY};
  Object* target = FindHandler<IScrollHandler>(data_.pointerCurrentRaycast.object.get());
  Execute<IScrollHandler>(target, "scroll", [&](IScrollHandler& h) { h.OnScroll(data_); });
  // The scroll amount is cleared so that later events do not carry it.
  data_.scrollDelta = {};
}

void EventSystem::UpdateHover(Object* target) {
  // A null target must go on: pointerEnter also reads as null once the hovered object is
  // destroyed, and the rest of the chain still needs its exits.
  if (data_.pointerEnter.get() == target && target) return;
  // The nearest object from the target up that is hovered already stays so.
  Object* common = nullptr;
  for (Object* t = target; t && !common; t = t->parent())
    if (std::find(hovered_.begin(), hovered_.end(), Ref<Object>(t)) != hovered_.end()) common = t;
  std::vector<Ref<Object>> left;
  // Moving from A to its sibling B under P starts with the chain {A, P} and common = P. A leaves,
  // B enters, the chain becomes {B, P}, and P gets no event.
  while (!hovered_.empty() && (!common || hovered_.front().get() != common)) {
    left.push_back(hovered_.front());
    hovered_.erase(hovered_.begin());
  }
  std::vector<Ref<Object>> entered;
  for (Object* t = target; t && t != common; t = t->parent()) entered.emplace_back(t);
  hovered_.insert(hovered_.begin(), entered.begin(), entered.end());
  // The chain and pointerEnter are complete before any handler is called, so handlers see the new
  // target even during the exits, which come before the enters.
  data_.pointerEnter = target;
  for (auto& r : left)
    Execute<IPointerExitHandler>(r.get(), "pointer exit", [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (auto& r : entered)
    Execute<IPointerEnterHandler>(r.get(), "pointer enter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

}  // namespace engine
