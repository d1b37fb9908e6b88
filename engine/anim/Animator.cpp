/*
 * Plays one named state at a time. Play finds the clip in the controller, starts the clock and
 * poses the objects; Update advances the clock and poses them again. The clock keeps a bare
 * pointer into controller_'s states, so the controller has to stay held while a clip runs.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

const KeyClip* AnimatorController::FindState(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Must come before the assignment, which may free the controller that owns the running clip.
  clock_.Stop();
  controller_ = std::move(controller);
  if (controller_ && !controller_->defaultState.empty() && isActiveAndEnabled()) Play(controller_->defaultState);
}

void Animator::Play(const std::string& state) {
  const KeyClip* clip = controller_ ? controller_->FindState(state) : nullptr;
  if (!clip) {
    Log::Warning("animator " + (object() ? object()->Path() : std::string("?")) + ": no state " + state);
    return;
  }
  clock_.Start(clip, clip->loop);
  loopsDone_ = 0;
  ShowPose();
}

std::string Animator::currentState() const { return clock_.clip() ? clock_.clip()->name : ""; }

float Animator::normalizedTime() const {
  const KeyClip* clip = clock_.clip();
  if (!clip) return 0;
  if (clip->duration <= 0) return 1;
  // In the third pass of a 2 s loop, 0.5 s in, this gives 2 + 0.25 = 2.25.
  return static_cast<float>(loopsDone_) + clock_.time() / clip->duration;
}

void Animator::OnEnable() {
  if (controller_ && !controller_->defaultState.empty()) Play(controller_->defaultState);
}

void Animator::Update() {
  if (!clock_.clip()) return;
  // Advance also returns 1 when a clip without loop ends; counting that would make normalizedTime
  // 2 instead of 1.
  if (clock_.Advance(Time::deltaTime() * speed) > 0 && clock_.loop()) ++loopsDone_;
  ShowPose();
}

void Animator::ShowPose() {
  const KeyClip* clip = clock_.clip();
  if (!clip || !object()) return;
  for (auto& [path, track] : clip->tracks) {
    Object* target = path.empty() ? object() : object()->Find(path);
    if (target) track.Apply(*target, clock_.time());
  }
}

}  // namespace engine
