/*
 * Builds each transform tween from a getter and a setter for one property, paired up in the small
 * functions at the top. On passes a whole value to Tweens::Property and Axis a single component to
 * Tweens::Member, both with the transform's object as the target. No property is read or written
 * at the call itself: the getter runs when the tween starts, the setter whenever it is driven.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Object.h"

namespace engine {

namespace {
Vec3 World(Transform& x) { return x.position(); }
void SetWorld(Transform& x, Vec3 v) { x.SetPosition(v); }
Vec3 Local(Transform& x) { return x.localPosition(); }
void SetLocal(Transform& x, Vec3 v) { x.SetLocalPosition(v); }
Vec2 Anchored(Transform& x) { return x.anchoredPosition(); }
void SetAnchored(Transform& x, Vec2 v) { x.SetAnchoredPosition(v); }
Vec3 Scale(Transform& x) { return x.localScale(); }
void SetScale(Transform& x, Vec3 v) { x.SetLocalScale(v); }
float LocalDegrees(Transform& x) { return x.localRotationZ(); }
void SetLocalDegrees(Transform& x, float v) { x.SetLocalRotationZ(v); }
Vec2 SizeDelta(Transform& x) { return x.sizeDelta(); }
void SetSizeDelta(Transform& x, Vec2 v) { x.SetSizeDelta(v); }

// Adds up the local Z angles of the ancestors, leaving out t's own; 0 without an object or a
// parent.
float ParentDegrees(const Transform& t) {
  float sum = 0;
  for (Object* o = t.object() ? t.object()->parent() : nullptr; o; o = o->parent()) sum += o->transform().localRotationZ();
  return sum;
}
float WorldDegrees(Transform& x) { return ParentDegrees(x) + x.localRotationZ(); }
// The parents are summed anew at each write, so the world angle holds while they turn: 90 with
// parents at 30 writes a local 60, and 50 once they reach 40.
void SetWorldDegrees(Transform& x, float v) { x.SetLocalRotationZ(v - ParentDegrees(x)); }

template <class T, class Get, class Set>
Tween On(Transform& t, Get get, Set set, T end, float duration) {
  // The object is dereferenced right here, so the transform must already belong to one.
  return Tweens::Property<T>(t, *t.object(), get, set, end, duration);
}
template <class S, class Get, class Set>
Tween Axis(Transform& t, Get get, Set set, float S::*axis, float end, float duration) {
  // Member reads the whole vector back before each write and changes one component, which lets an
  // X and a Y tween share a transform.
  return Tweens::Member<S>(t, *t.object(), get, set, axis, end, duration);
}
}  // namespace

Tween DOMove(Transform& t, Vec3 end, float duration) { return On<Vec3>(t, World, SetWorld, end, duration); }
Tween DOLocalMove(Transform& t, Vec3 end, float duration) { return On<Vec3>(t, Local, SetLocal, end, duration); }
Tween DOLocalMoveX(Transform& t, float end, float duration) { return Axis(t, Local, SetLocal, &Vec3::x, end, duration); }
Tween DOLocalMoveY(Transform& t, float end, float duration) { return Axis(t, Local, SetLocal, &Vec3::y, end, duration); }
Tween DOAnchorPos(Transform& t, Vec2 end, float duration) { return On<Vec2>(t, Anchored, SetAnchored, end, duration); }
Tween DOAnchorPosX(Transform& t, float end, float duration) {
  return Axis(t, Anchored, SetAnchored, &Vec2::x, end, duration);
}
Tween DOAnchorPosY(Transform& t, float end, float duration) {
  return Axis(t, Anchored, SetAnchored, &Vec2::y, end, duration);
}
Tween DOScale(Transform& t, float end, float duration) { return DOScale(t, Vec3{end, end, end}, duration); }
Tween DOScale(Transform& t, Vec3 end, float duration) { return On<Vec3>(t, Scale, SetScale, end, duration); }
Tween DORotateZ(Transform& t, float endDegrees, float duration) {
  return On<float>(t, WorldDegrees, SetWorldDegrees, endDegrees, duration);
}
Tween DOLocalRotateZ(Transform& t, float endDegrees, float duration) {
  return On<float>(t, LocalDegrees, SetLocalDegrees, endDegrees, duration);
}
Tween DOSizeDelta(Transform& t, Vec2 end, float duration) {
  return On<Vec2>(t, SizeDelta, SetSizeDelta, end, duration);
}

}  // namespace engine
