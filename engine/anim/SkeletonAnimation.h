#pragma once
// A skeleton-animation stand-in: parts (child objects with images) moved by
// named keyframe animations.
//
// JSON of a skeleton:
//   {"parts": [{"name": "body",          unique; the part's child object is named so
//               "parent": "",            another part's name, or "" for the skeleton's object;
//                                        parents come before their children
//               "sprite": "title_body",  looked up by name; "" for a part without image
//               "x": 0, "y": 0,          setup pose: local position (reference pixels),
//               "rotation": 0,           degrees,
//               "scaleX": 1, "scaleY": 1,
//               "alpha": 1,
//               "width": 0, "height": 0, size; 0 takes the sprite's own size
//               "pivot": [0.5, 0.5]}],
//    "animations": {"<name>": <clip>},   clips as in Keyframes.h; tracks named by part
//    "autoplay": "<name>"}               optional: played with the clip's loop when set
// Parts are drawn in list order (later ones on top); their images take no
// pointer hits. A part whose sprite is not found is logged and hidden.
//
// Playing: SetAnimation starts a clip from its start and shows its first
// frame at once; every Update advances it by deltaTime * timeScale, and
// Advance(t) moves it by hand (Advance(0) just shows the pose). Each time the
// clip reaches its end (every loop when looping) the complete handler runs,
// guarded; a clip without loop then holds its last frame and IsComplete().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Object.h"

namespace engine {

struct SkeletonPart {
  std::string name, parent, sprite;
  Vec2 position{}, scale{1, 1}, size{}, pivot{0.5f, 0.5f};
  float rotation = 0, alpha = 1;
};

struct SkeletonData {
  std::vector<SkeletonPart> parts;
  std::vector<KeyClip> animations;
  std::string autoplay;

  const KeyClip* FindAnimation(const std::string& name) const;
  // Parses the JSON above. Bad structure: a log line naming source, and null.
  // Bad single values are logged and take their defaults.
  static std::shared_ptr<const SkeletonData> FromJson(std::string_view json, const std::string& source);
};

class SkeletonAnimation : public Behaviour {
 public:
  float timeScale = 1;

  // Builds the parts (replacing any earlier ones) and plays the autoplay clip.
  void SetData(std::shared_ptr<const SkeletonData> data, const SpriteLookup& lookup);
  const std::shared_ptr<const SkeletonData>& data() const { return data_; }

  // Starts the named animation from its start; an unknown name is logged and
  // leaves the current one playing. Returns whether it started.
  bool SetAnimation(const std::string& name, bool loop);
  // Moves the animation by seconds * timeScale and shows the pose.
  void Advance(float seconds);
  void ClearAnimation() { clock_.Stop(); }

  // "" when nothing plays.
  std::string animationName() const;
  float time() const { return clock_.time(); }
  bool IsComplete() const { return clock_.finished(); }
  // Runs with the animation's name each time it reaches its end.
  void SetCompleteHandler(std::function<void(const std::string&)> fn) { onComplete_ = std::move(fn); }

  // The part's object, or nullptr.
  Object* Part(const std::string& name) const;

  void Update() override;

 private:
  void ShowPose();
  std::shared_ptr<const SkeletonData> data_;
  std::map<std::string, Ref<Object>> parts_;
  ClipClock clock_;
  std::function<void(const std::string&)> onComplete_;
};

}  // namespace engine
