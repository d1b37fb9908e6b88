#pragma once
// Tween shortcuts on UI targets. Each targets the component it animates: it
// dies with it, and Tweens::Kill(component) stops it. The transform shortcuts
// (DOScale, DOAnchorPos, ...) are in engine/tween/TransformTweens.h.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;
class Image;

// Alpha of a graphic's colour (images, texts, particles), keeping its RGB.
Tween DOFade(Graphic& g, float endAlpha, float duration);
// The group's alpha.
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
// All four channels of a graphic's colour.
Tween DOColor(Graphic& g, Color end, float duration);
// An image's fill amount (0..1).
Tween DOFillAmount(Image& image, float end, float duration);

}  // namespace engine
