#pragma once
// Frames-per-second counter that shows its value as an immediate-mode label.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/ImmediateLabel.h"

namespace ZQGameFrameworkHelper::Tool {

class FrameRate : public engine::Behaviour {
 public:
  float m_LastUpdateShowTime = 0;     // real time of the last refresh
  float m_UpdateShowDeltaTime = 0.02f;  // refresh period, seconds
  int32_t m_FrameUpdate = 0;          // frames since the last refresh
  float m_FPS = 0;                    // the last measured rate
  engine::ImmediateLabel::Style style;

  // Asks for 60 frames per second; the label is 50 pixels high.
  void Awake() override;
  void Start() override;
  void Update() override;
  // The immediate-mode pass: "FPS: " and the rate at (0, 100), 100 x 100.
  void LateUpdate() override;
  // The label text as drawn.
  std::string LabelText() const;
};

}  // namespace ZQGameFrameworkHelper::Tool
