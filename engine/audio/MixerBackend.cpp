// The SDL_mixer backend: one mixer channel per playing sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine::audio_detail {

namespace {
// Sizes owner_ and is the count given to Mix_AllocateChannels; Play indexes owner_ by channel, so
// the two must agree.
constexpr int kChannels = 32;

// Adding 0.5 before the cast rounds to the nearest step: 0.7 of 128 is 89.6, which becomes 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class MixerBackend : public Backend {
 public:
  MixerBackend() : session_(NextSession()), owner_(kChannels, 0) {}
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Audio::Backend kind() const override { return Audio::Backend::Mixer; }

  bool Prepare(const AudioClip& clip) override {
    // A chunk is converted to the format of the device open at the time, so one left by an earlier
    // session does not count and is decoded again.
    if (clip.backendSession == session_ && clip.backendData) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    // The 1 hands rw to SDL_mixer, which closes it whether or not decoding works.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::Error("audio clip " + clip.name() + ": SDL_mixer cannot decode it: " + Mix_GetError());
      return false;
    }
    clip.backendData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    clip.backendSession = session_;
    return true;
  }

  VoiceId Play(const AudioClip& clip, float volume, bool loop, bool /*oneShot*/) override {
    if (!Prepare(clip)) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(clip.backendData.get());
    // Channel -1 asks for any free channel; a loop count of -1 repeats without end and 0 plays
    // once.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
      Log::Warning("audio: no free channel for " + clip.name() + ": " + Mix_GetError());
      return 0;
    }
    // The volume belongs to the channel and outlasts the sound, so each start has to set it or the
    // new sound inherits the last one's.
    Mix_Volume(ch, MixVolume(volume));
    VoiceId id = NextVoice();
    // The channel's former voice is forgotten when the channel is reused, which bounds the map to
    // one entry per channel.
    if (owner_[ch]) channel_.erase(owner_[ch]);
    owner_[ch] = id;
    channel_[id] = ch;
    // Keep the sound's data alive while it plays, whatever happens to the clip.
    playingData_[ch] = clip.backendData;
    return id;
  }

  void Stop(VoiceId voice) override {
    int ch = Channel(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
  }

  void SetVolume(VoiceId voice, float volume) override {
    int ch = Channel(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
  }

  bool IsPlaying(VoiceId voice) const override {
    int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }

 private:
  // The voice's channel while the channel still plays that voice, else -1.
  int Channel(VoiceId voice) const {
    // An id whose channel has gone to a newer sound is no longer found, so a late Stop or
    // SetVolume cannot hit that newer sound.
    auto it = channel_.find(voice);
    if (it == channel_.end() || owner_[it->second] != voice) return -1;
    return it->second;
  }

  uint64_t session_;
  // Indexed by channel: the last voice started there, 0 before the first.
  std::vector<VoiceId> owner_;
  std::map<VoiceId, int> channel_;
  std::map<int, std::shared_ptr<void>> playingData_;
};
}  // namespace

// Null means no usable device. Each failure path shuts down what was started before it; after
// success the backend's destructor does so.
std::unique_ptr<Backend> OpenMixerBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("audio: no audio device (") + SDL_GetError() + "); sounds are only recorded");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("audio: the audio device did not open (") + Mix_GetError() + "); sounds are only recorded");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<MixerBackend>();
}

}  // namespace engine::audio_detail
