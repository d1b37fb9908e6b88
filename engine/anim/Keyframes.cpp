/*
 * Turns frame steps into a clip time and writes the keyed values for a time onto an object.
 * ClipClock holds only time and a borrowed clip pointer, so the clip must outlive its playback.
 */
#include "engine/anim/Keyframes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void KeyTrack::Apply(Object& target, float t) const {
  Transform& tr = target.transform();
  if (!position.empty()) {
    Vec2 p = position.Sample(t);
    Vec3 lp = tr.localPosition();
    tr.SetLocalPosition({p.x, p.y, lp.z});
  }
  if (!rotation.empty()) tr.SetLocalRotationZ(rotation.Sample(t));
  if (!scale.empty()) {
    Vec2 s = scale.Sample(t);
    tr.SetLocalScale({s.x, s.y, tr.localScale().z});
  }
  if (!alpha.empty()) {
    float a = alpha.Sample(t);
    if (auto* g = target.GetComponent<Graphic>()) {
      Color c = g->color();
      c.a = a;
      g->SetColor(c);
    } else if (auto* group = target.GetComponent<CanvasGroup>()) {
      group->alpha = a;
    }
  }
}

void ClipClock::Start(const KeyClip* clip, bool loop) {
  clip_ = clip;
  loop_ = loop;
  time_ = 0;
  ended_ = false;
}

int ClipClock::Advance(float seconds) {
  constexpr double kEps = 1e-5;
  if (!clip_) return 0;
  double d = std::max(clip_->duration, 0.0f);
  time_ += std::max(0.0f, seconds);
  if (loop_) {
    if (d <= 0 || time_ + kEps < d) return 0;
    // With d = 1, a time of 2.3 wraps to 0.3 and still reports one end. Adding kEps first lets
    // 0.999995 wrap too; max then lifts the slightly negative rest to 0.
    time_ = std::max(0.0, std::fmod(time_ + kEps, d) - kEps);
    return 1;
  }
  if (time_ + kEps < d) return 0;
  time_ = d;
  // The end of a clip without loop is reported once; later calls just hold the time at d.
  if (ended_) return 0;
  ended_ = true;
  return 1;
}

}  // namespace engine
