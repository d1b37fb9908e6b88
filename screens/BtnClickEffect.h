#pragma once
// Button feedback: the click sound and a shrink while the button is held.
// Templates carry it by the name "BtnClickEffect" with the optional settings
// "mDownScale" (default 0.95) and "mUpScale" (default 1).
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

class BtnClickEffect : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
 public:
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData& data) override;

  float mDownScale = 0.95f;
  float mUpScale = 1;

 private:
  void ScaleTo(float scale);
  engine::Tween mAction;
};
