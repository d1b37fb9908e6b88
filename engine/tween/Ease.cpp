/*
 * Turns a progress value into an eased one by a named curve, and gives each curve its name as
 * text. EaseValue first pins the ends, then picks a formula; the power and bounce curves go
 * through the helpers above it, the rest are written in place. A new curve needs a case in both
 * switches.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness; each branch moves t to the middle of its arc and adds that
// arc's lowest height. For t = 0.5 the second branch gives t = -0.045 and 7.5625 * 0.00207 + 0.75,
// about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// In, Out and InOut forms of t^n.
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}
}  // namespace

float EaseValue(Ease ease, float t) {
  // Input outside 0..1 is held to the ends, which are exact; the InElastic formula alone would
  // give about -0.0005 at 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    // Dips below 0 before rising: about -0.088 at t = 0.5. Callers must accept results outside
    // 0..1 from the back and elastic curves.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      // Now u runs from -1 to 0, and both halves give 0.5 where they meet.
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    // The out curve turned about its centre: time and value are both reversed.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic: {
      // One full swing takes 0.3 of t. The shift 1.075 is 1 plus a quarter swing, so the sine is
      // -1 at t = 1 and the curve lands on 1.
      constexpr float c = 2 * kPi / 0.3f;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t - 1.075f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2 * kPi / 0.3f;
      return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * c) + 1;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2 * kPi / 0.45f;
      float u = 2 * t - 1;  // -1..1
      // 0.1125 is a quarter of the 0.45 swing, so at u = 0 the sine is -1 and both branches give
      // 0.5.
      if (u < 0) return -std::pow(2.0f, 10 * u) * std::sin((u - 0.1125f) * c) / 2;
      return std::pow(2.0f, -10 * u) * std::sin((u - 0.1125f) * c) / 2 + 1;
    }
  }
  // A value with no case above eases linearly.
  return t;
}

// Returns string literals, so the caller never frees them; a value with no case gives "?".
const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
  }
  return "?";
}

}  // namespace engine
