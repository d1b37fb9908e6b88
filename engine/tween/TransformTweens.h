#pragma once
// Tween shortcuts on a transform. Each targets the transform's object: it dies
// with the object, and Tweens::Kill(transform) or Tweens::Kill(*object) stops it.
// Start values are read when the tween starts (see Tween.h).
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// World position.
Tween DOMove(Transform& t, Vec3 end, float duration);
// Local position; the X/Y forms leave the other axes free for other tweens.
Tween DOLocalMove(Transform& t, Vec3 end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
// Anchored position of the rect.
Tween DOAnchorPos(Transform& t, Vec2 end, float duration);
Tween DOAnchorPosX(Transform& t, float end, float duration);
Tween DOAnchorPosY(Transform& t, float end, float duration);
// Local scale: uniform (all three axes) or per axis.
Tween DOScale(Transform& t, float end, float duration);
Tween DOScale(Transform& t, Vec3 end, float duration);
// Rotation about Z in degrees, interpolated as a plain number: 0 -> 180 and
// 0 -> -180 turn opposite ways, 0 -> 720 turns twice. DORotateZ works in world
// degrees (the parents' rotations added up), DOLocalRotateZ in local ones.
Tween DORotateZ(Transform& t, float endDegrees, float duration);
Tween DOLocalRotateZ(Transform& t, float endDegrees, float duration);
Tween DOSizeDelta(Transform& t, Vec2 end, float duration);

}  // namespace engine
