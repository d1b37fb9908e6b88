/*
 * Press, release and leaving the button all go through ScaleTo, which keeps a single tween handle
 * per button.
 */
#include "screens/BtnClickEffect.h"

#include "engine/tween/TransformTweens.h"
#include "screens/AudioManager.h"

namespace {
constexpr float kScaleSeconds = 0.1f;
constexpr int kClickSound = 3;
}  // namespace

void BtnClickEffect::ScaleTo(float scale) {
  // Stops the previous tween first, so a quick release does not leave two tweens driving the same
  // scale.
  mAction.Kill(false);
  mAction = engine::DOScale(transform(), scale, kScaleSeconds);
}

void BtnClickEffect::OnPointerDown(const engine::PointerEventData& /*data*/) {
  AudioManager::PlaySound(kClickSound);
  ScaleTo(mDownScale);
}

void BtnClickEffect::OnPointerUp(const engine::PointerEventData& /*data*/) { ScaleTo(mUpScale); }

void BtnClickEffect::OnPointerExit(const engine::PointerEventData& /*data*/) { ScaleTo(mUpScale); }
