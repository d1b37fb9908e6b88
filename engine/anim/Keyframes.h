#pragma once
// Keyframe clips shared by the skeleton and animator stand-ins: per track
// (a part or a child path), linear keys of position, rotation, scale and
// alpha. Before its first key a channel holds the first value, after its last
// key the last one; a channel without keys leaves its property alone.
//
// JSON of one clip (the format of skeleton animations and animator states):
//   {"duration": 1.5, "loop": false,
//    "tracks": {"<track>": {"position": [[t, x, y], ...],   local, reference pixels
//                           "rotation": [[t, degrees], ...], about Z, as a plain number
//                           "scale":    [[t, x, y], ...],
//                           "alpha":    [[t, a], ...]}}}     0..1
// Keys need not be sorted. A missing duration is the time of the last key.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Object;

// Finds a sprite by name for the animation components; the asset loader gives
// one that looks in the bundle the description came from. Null: not found.
using SpriteLookup = std::function<std::shared_ptr<Sprite>(const std::string& name)>;

template <class T>
struct KeyChannel {
  std::vector<std::pair<float, T>> keys;  // by time
  bool empty() const { return keys.empty(); }
  T Sample(float t) const {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t < keys[i].first) {
        auto& [t0, v0] = keys[i - 1];
        auto& [t1, v1] = keys[i];
        return Lerp(v0, v1, (t - t0) / (t1 - t0));
      }
    }
    return keys.back().second;
  }
};

struct KeyTrack {
  KeyChannel<Vec2> position, scale;
  KeyChannel<float> rotation, alpha;
  // Writes the sampled channels to the object: position and scale X/Y, local
  // Z rotation, and alpha to its graphic (or else its canvas group).
  void Apply(Object& target, float t) const;
};

struct KeyClip {
  std::string name;
  float duration = 0;
  bool loop = false;
  std::vector<std::pair<std::string, KeyTrack>> tracks;
};

// Time of one clip being played: loops wrap, a clip without loop stops at its
// end. An end counts as reached within 1e-5 s, so a 1 s clip ends on frame 60
// at 60 fps. Advance reports whether it passed an end.
class ClipClock {
 public:
  void Start(const KeyClip* clip, bool loop);
  void Stop() { clip_ = nullptr; }
  // Moves time on by seconds (negative is read as 0). Returns the number of
  // ends reached (for a loop, at most one per call).
  int Advance(float seconds);
  const KeyClip* clip() const { return clip_; }
  float time() const { return static_cast<float>(time_); }
  bool loop() const { return loop_; }
  // A clip without loop that has reached its end.
  bool finished() const { return clip_ && !loop_ && ended_; }

 private:
  const KeyClip* clip_ = nullptr;
  double time_ = 0;  // frame times add up without drifting past an end
  bool loop_ = false;
  bool ended_ = false;
};

}  // namespace engine
