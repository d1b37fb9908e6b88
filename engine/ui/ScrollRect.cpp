/*
 * Moves a content object inside a view in response to drags, the wheel and leftover velocity. The
 * pointer handlers place the content directly, while LateUpdate adds spring and inertia, measures
 * the drag velocity and reports changes. Both work from bounds held in the view's local space, and
 * these must be refreshed with UpdateBounds before CalculateOffset is asked for a correction.
 * LateUpdate compares against the values saved at the last report, so several moves in one frame
 * give one event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"

namespace engine {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped spring towards target, as in the usual SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // A step that would pass the target ends exactly on it with no velocity, so the spring cannot
  // oscillate.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

// How far a pull of overStretching past an edge actually moves the content.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result grows ever more slowly and stays below viewSize: in a view of 400, a pull of 200
  // gives (1 - 1/1.275) * 400, about 86.
  float moved = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return overStretching < 0 ? -moved : moved;
}
}  // namespace

Object* ScrollRect::ViewObject() const {
  if (Object* v = viewport.get()) return v;
  return object();
}

Vec2 ScrollRect::ContentPosition() const {
  Object* c = content.get();
  return c ? c->transform().anchoredPosition() : Vec2{};
}

void ScrollRect::MoveContent(Vec2 p) {
  Object* c = content.get();
  if (!c) return;
  Vec2 cur = c->transform().anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) {
    c->transform().SetAnchoredPosition(p);
    // Later offset calculations in the same frame need bounds that match the new position.
    UpdateBounds();
  }
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
  const Transform& ct = content->transform();
  const Transform& vt = ViewObject()->transform();
  // Taking the extremes of all four transformed corners gives an upright box even when the content
  // is rotated or scaled. The content must be set; UpdateBounds checks this first.
  Affine2 toView = vt.WorldToLocal() * ct.LocalToWorld();
  Rect r = ct.rect();
  Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
  Bounds b{toView.Apply(corners[0]), toView.Apply(corners[0])};
  for (Vec2 p : corners) {
    p = toView.Apply(p);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

void ScrollRect::UpdateBounds() {
  Rect vr = ViewObject()->transform().rect();
  viewBounds_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
  if (!content) {
    contentBounds_ = {};
    return;
  }
  Bounds b = ContentBoundsInView();
  // A content smaller than the view counts as filling it, placed by its pivot.
  Vec2 size = b.size(), centre = (b.min + b.max) * 0.5f;
  Vec2 pivot = content->transform().pivot();
  Vec2 excess = viewBounds_.size() - size;
  for (int a = 0; a < 2; ++a) {
    // Without this padding a small content would look like a gap to be closed and be pulled to an
    // edge. With a view of -400..0 and content of -100..0 with pivot 1, the excess is 300, the
    // centre goes from -50 to -200, and the padded bounds are exactly the view.
    if (At(excess, a) > 0) {
      At(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
      At(size, a) = At(viewBounds_.size(), a);
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  if (horizontal) {
    // A negative minOffset is a gap at the left edge, a positive maxOffset one at the right. With
    // a view of 0..300 and content of 0..900, a delta of 50 gives -50 and a delta of -650 gives
    // 50. The small tolerance ignores rounding errors.
    float minOffset = viewBounds_.min.x - mn.x, maxOffset = viewBounds_.max.x - mx.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = viewBounds_.min.y - mn.y, maxOffset = viewBounds_.max.y - mx.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float hidden = contentBounds_.size().x - viewBounds_.size().x;
  // With nothing to scroll there is no range to divide by, so the answer is one of the two ends.
  // Otherwise a view of 0..300 over content of -150..750 gives 150 / 600 = 0.25; content pulled
  // past an edge gives values outside 0..1.
  if (hidden <= 0.001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float hidden = contentBounds_.size().y - viewBounds_.size().y;
  if (hidden <= 0.001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

Vec2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  Object* c = content.get();
  if (!c) return;
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  // The wanted lower edge of the content: value 0.25 with 600 hidden and a view starting at 0
  // gives -150. The anchored position is then shifted by the distance from the present edge. The
  // value is not clamped, and the axis flags are not consulted.
  float contentMin = At(viewBounds_.min, axis) - value * hidden;
  Vec2 pos = c->transform().anchoredPosition();
  float target = At(pos, axis) + contentMin - At(contentBounds_.min, axis);
  if (std::fabs(At(pos, axis) - target) > 0.01f) {
    At(pos, axis) = target;
    c->transform().SetAnchoredPosition(pos);
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

bool ScrollRect::ScreenToViewLocal(Vec2 screen, Vec2& local) const {
  return Camera::ScreenToLocal(ViewObject()->transform(), screen, local);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!content) return;
  UpdateBounds();
  // If the point cannot be converted, no drag starts and OnDrag leaves the content alone.
  if (!ScreenToViewLocal(data.position, pointerStartLocal_)) return;
  contentStartPosition_ = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  Vec2 local;
  if (!dragging_ || !content || !ScreenToViewLocal(data.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than the last event, so rubber banding and rounding
  // do not accumulate.
  Vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
  // The bounds describe the content where it is now, so the delta is taken from the current
  // position, not from the drag's start.
  Vec2 offset = CalculateOffset(pos - ContentPosition());
  pos = pos + offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already put the content on the edge and points back into the view, so
    // subtracting the damped amount lets it stick out a little on the pulled side.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  MoveContent(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
  if (!content) return;
  UpdateBounds();
  // Turning the wheel away from the user shows what is above: the content moves down.
  Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  if (vertical && !horizontal) {
    // On a single-axis view the stronger wheel direction drives that axis: a delta of (3, -1)
    // scrolls a vertical view by 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 pos = ContentPosition() + delta * scrollSensitivity;
  // Only Clamped is limited here; an Elastic view may overshoot and is brought back by LateUpdate.
  if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - ContentPosition());
  MoveContent(pos);
}

void ScrollRect::OnDisable() {
  // A drag left open would keep the spring and inertia in LateUpdate switched off.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  float dt = Runtime::Get().unscaledDeltaTime();
  // A frame without elapsed time moves nothing, which also avoids dividing by zero below; changes
  // are still reported.
  if (dt > 0) {
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 cur = ContentPosition(), pos = cur;
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && At(offset, a) != 0) {
          float speed = At(velocity_, a);
          At(pos, a) = SmoothDamp(At(cur, a), At(cur, a) + At(offset, a), speed, elasticity, dt);
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, a) = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 and 1/60
          // s the factor is about 0.967, so 600 becomes 580. Speeds under 1 are cut to zero so
          // that the motion ends.
          At(velocity_, a) *= std::pow(decelerationRate, dt);
          if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
          At(pos, a) += At(velocity_, a) * dt;
        } else {
          At(velocity_, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - cur);
      MoveContent(pos);
    }
    if (dragging_ && inertia) {
      Vec2 moved = (ContentPosition() - prevPosition_) * (1.0f / dt);
      // Blending smooths uneven pointer events, by one sixth per frame at 1/60 s. Holding the
      // content still before release lets the velocity fade, so it is not flung.
      velocity_ = Lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
  }
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || ContentPosition() != prevPosition_) {
    // Saved before the listeners run, so that a move made by a listener is noticed in the next
    // LateUpdate.
    UpdatePrevData();
    onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = ContentPosition();
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

}  // namespace engine
