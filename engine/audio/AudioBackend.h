#pragma once
// The backends behind Audio.h: SDL_mixer, and the null backend that plays
// nothing and records what would have played. Only the audio sources use them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine::audio_detail {

using VoiceId = uint64_t;  // 0: nothing plays

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Audio::Backend kind() const = 0;
  // Decodes the clip for this backend (cached on the clip); false when it cannot.
  virtual bool Prepare(const AudioClip& clip) = 0;
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // What was started (the null backend; others record nothing).
  virtual std::vector<Audio::PlayRecord> Records() const { return {}; }
  virtual void ClearRecords() {}
};

// The backend in use (the null one until Audio::Init picks another).
Backend& Current();
// Each backend opened gets a new session number; clips decoded in another are decoded again.
uint64_t NextSession();
// Voice ids are unique across backends, so a source never mistakes a new backend's voice for its own.
VoiceId NextVoice();
// True once the backend has been torn down at process exit.
bool Exited();

std::unique_ptr<Backend> MakeNullBackend();
// Null when SDL cannot open an audio device (logged as information).
std::unique_ptr<Backend> OpenMixerBackend();

}  // namespace engine::audio_detail
