#pragma once
// Easing curves: f(0) = 0 and f(1) = 1; Back and Elastic leave [0, 1] in
// between. t is the fraction of one loop, 0..1.
//
//   Sine, Quad (t^2), Cubic (t^3), Quart (t^4): In accelerates, Out
//     decelerates, InOut does both halves.
//   Back: overshoot s = 1.70158 (InOut uses s * 1.525).
//   Bounce: four parabolic bounces, the classic 7.5625 / 2.75 curve.
//   Elastic: amplitude 1, period 0.3 of the loop (InOut: period 0.45).
//
// The default ease of a value tween is OutQuad (kDefaultEase); sequences run
// their timeline linearly unless given an ease of their own.

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for t in [0, 1] (t outside is clamped).
float EaseValue(Ease ease, float t);

// "OutBack" and so on; "?" for a value outside the enum.
const char* EaseName(Ease ease);

}  // namespace engine
