/*
 * Moves the panel by the pointer's vertical travel in world space and tweens it back inside its
 * limits on release.
 */
#include "screens/ScrollList/MyScrollRect.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/Camera.h"

void MyScrollRect::OnBeginDrag(const engine::PointerEventData& data) {
  dragPos = engine::Camera::ScreenToWorld(data.position);
}

void MyScrollRect::OnDrag(const engine::PointerEventData& data) {
  const engine::Vec2 p = engine::Camera::ScreenToWorld(data.position);
  engine::Vec3 world = transform().position();
  world.y += p.y - dragPos.y;
  transform().SetPosition(world);
  // Each event adds just the travel since the last one, so the stored point must move along.
  dragPos = p;
}

// With a parent 600 high and a panel 1000 high, y may rest between 300 and 700.
void MyScrollRect::OnEndDrag(const engine::PointerEventData&) {
  const float y = transform().localPosition().y;
  const engine::Object* parent = object()->parent();
  const float parentHeight = parent ? parent->transform().size().y : 0;
  const float ownHeight = transform().size().y;
  if (y < parentHeight / 2)
    engine::DOLocalMoveY(transform(), parentHeight / 2, kSnapSeconds);
  else if (y > ownHeight - parentHeight / 2)
    engine::DOLocalMoveY(transform(), ownHeight - parentHeight / 2, kSnapSeconds);
}
