#pragma once
// An animator stand-in: named states, each a keyframe clip on the animator's
// object and its descendants.
//
// JSON of a controller:
//   {"states": {"<name>": <clip>},   clips as in Keyframes.h; tracks named by a
//                                    path below the animator's object ("" = itself,
//                                    "Letters/S" = a grandchild)
//    "default": "<name>"}            optional: entered whenever the animator is enabled
// A track whose path is not found is skipped.
//
// Play(state) starts the state's clip from its start and shows its first
// frame at once; each Update advances it by deltaTime * speed. A state
// without loop holds its last frame once finished.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Object.h"

namespace engine {

struct AnimatorController {
  std::vector<KeyClip> states;
  std::string defaultState;

  const KeyClip* FindState(const std::string& name) const;
  // Parses the JSON above. Bad structure: a log line naming source, and null.
  static std::shared_ptr<const AnimatorController> FromJson(std::string_view json, const std::string& source);
};

class Animator : public Behaviour {
 public:
  float speed = 1;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Starts the state from its start; an unknown state is logged and changes nothing.
  void Play(const std::string& state);
  // "" when no state runs.
  std::string currentState() const;
  bool IsInState(const std::string& state) const { return currentState() == state; }
  // Time in the state over its length (keeps growing past 1 for a loop).
  float normalizedTime() const;
  // The current state has no loop and has reached its end.
  bool IsStateFinished() const { return clock_.finished(); }

  void OnEnable() override;
  void Update() override;

 private:
  void ShowPose();
  std::shared_ptr<const AnimatorController> controller_;
  ClipClock clock_;
  int loopsDone_ = 0;
};

}  // namespace engine
