#include "screens/BtnClickEffect.h"

#include "engine/assets/Template.h"
#include "engine/tween/TransformTweens.h"
#include "screens/AudioManager.h"

namespace {
constexpr float kScaleSeconds = 0.1f;
constexpr int kClickSound = 3;
}  // namespace

void BtnClickEffect::RegisterComponent() {
  if (engine::ComponentFactories::Has("BtnClickEffect")) return;
  engine::ComponentFactories::Register("BtnClickEffect", [](engine::Object& target, const engine::ComponentProps& p) {
    auto* effect = target.AddComponent<BtnClickEffect>();
    effect->mDownScale = p.Float("mDownScale", effect->mDownScale);
    effect->mUpScale = p.Float("mUpScale", effect->mUpScale);
    return static_cast<engine::Component*>(effect);
  });
}

void BtnClickEffect::ScaleTo(float scale) {
  mAction.Kill(false);
  mAction = engine::DOScale(transform(), scale, kScaleSeconds);
}

void BtnClickEffect::OnPointerDown(const engine::PointerEventData& /*data*/) {
  AudioManager::PlaySound(kClickSound);
  ScaleTo(mDownScale);
}

void BtnClickEffect::OnPointerUp(const engine::PointerEventData& /*data*/) { ScaleTo(mUpScale); }

void BtnClickEffect::OnPointerExit(const engine::PointerEventData& /*data*/) { ScaleTo(mUpScale); }
