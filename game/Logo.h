#pragma once
// The two logos of the start, one after the other: the first at once, the
// second (in the display language) once the texts are read. Hands over to the
// loading screen when bundle "preload" is in, then removes itself and both logos.
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
}

class Logo : public engine::Behaviour {
 public:
  static constexpr const char* kLogoBackdrop = "LogoBackground";
  // 0 idle, 1 first logo done, 2 second logo running, 3 second logo done.
  int mStep = 0;

  static constexpr float kGrowScale = 1.1f;
  static constexpr float kGrowSeconds = 1.5f;
  static constexpr float kHoldSeconds = 0.75f;
  static constexpr float kFadeSeconds = 0.75f;

  void Start() override;
  void Update() override;

 private:
  // Grows the logo and fades it out; then mStep := doneStep.
  void Play(engine::Object& logo, engine::CanvasGroup& group, int doneStep);
  void ShowSecondLogo();

  engine::Ref<engine::CanvasGroup> mLogo1;
  engine::Ref<engine::CanvasGroup> mLogo2;
};
