#pragma once
// A component that plays clips: one main clip (Play, with loop) and any
// number of overlapping one-shots. isPlaying is true while the main clip or
// any one-shot still plays. Stop ends them all; so does destroying the source.
// Volume and mute apply at once to what is playing.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool m);
  // Applies from the next Play.
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

  // Plays clip from its start (stopping the main clip if it plays); no clip: nothing.
  void Play();
  // Plays c once over whatever plays, at volume() * volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;

  void OnDestroy() override { Stop(); }

 private:
  struct Voice {
    uint64_t id = 0;
    float scale = 1;
  };
  float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void ApplyVolume();
  void Forget() const;  // drops one-shots that have ended

  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  uint64_t main_ = 0;
  mutable std::vector<Voice> oneShots_;
};

}  // namespace engine
