/*
 * Owns the single audio backend and swaps it on request. Everything reaches it through one slot,
 * which Current fills with the null backend when it is empty, so calls made before Init still find
 * one.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace audio_detail {
namespace {
// Set once the backend has been destroyed at exit, for components freed later.
constinit bool exited = false;

// Destroys the backend before raising the flag, so code that runs during that destruction still
// sees Exited() as false.
struct Holder {
  std::unique_ptr<Backend> backend;
  ~Holder() {
    backend.reset();
    exited = true;
  }
};

std::unique_ptr<Backend>& Slot() {
  static Holder holder;
  return holder.backend;
}
}  // namespace

bool Exited() { return exited; }

VoiceId NextVoice() {
  static VoiceId last = 0;
  // Counts from 1, which keeps 0 free to mean that nothing plays.
  return ++last;
}

Backend& Current() {
  auto& b = Slot();
  if (!b) {
    b = MakeNullBackend();
    StaticResets::Register("engine.audio", [] { Audio::Shutdown(); });
  }
  return *b;
}

uint64_t NextSession() {
  static uint64_t session = 0;
  return ++session;
}
}  // namespace audio_detail

namespace Audio {

Backend Init(Backend wanted) {
  auto& slot = audio_detail::Slot();
  slot.reset();  // closes the device of the previous backend first
  if (wanted != Backend::Null) {
    slot = audio_detail::OpenMixerBackend();
    // Only a caller that asked for the mixer by name gets this warning; Auto goes on to the null
    // backend.
    if (!slot && wanted == Backend::Mixer) Log::Warning("audio: SDL_mixer did not open; sounds are only recorded");
  }
  if (!slot) slot = audio_detail::MakeNullBackend();
  StaticResets::Register("engine.audio", [] { Shutdown(); });
  return slot->kind();
}

void Shutdown() {
  auto& slot = audio_detail::Slot();
  slot.reset();
  // A fresh null backend starts here, so records kept by a previous one are gone.
  slot = audio_detail::MakeNullBackend();
}

Backend Current() { return audio_detail::Current().kind(); }

std::vector<PlayRecord> NullRecords() { return audio_detail::Current().Records(); }

void ClearNullRecords() { audio_detail::Current().ClearRecords(); }

}  // namespace Audio
}  // namespace engine
