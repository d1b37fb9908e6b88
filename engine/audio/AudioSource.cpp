/*
 * Turns the component's settings into calls on the current audio backend, which does the playing.
 * The source keeps just voice ids, 0 standing for no main voice, and sends volumes with mute and
 * scale already worked in.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

using audio_detail::Current;

AudioSource::~AudioSource() {
  // Covers removal without OnDestroy (the source never woke); at process exit
  // the backend may already be gone.
  if (!audio_detail::Exited()) Stop();
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  auto& b = Current();
  if (main_) b.SetVolume(main_, Effective(1));
  // Each shot keeps its own scale: at volume 0.5 a shot scaled 0.5 plays at 0.25, and at 0.5 once
  // the volume goes to 1.
  for (auto& v : oneShots_) b.SetVolume(v.id, Effective(v.scale));
}

void AudioSource::Play() {
  auto& b = Current();
  if (main_) b.Stop(main_);
  main_ = clip ? b.Play(*clip, Effective(1), loop_, false) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) return;
  // Dropping ended shots here keeps the list from growing with every shot when isPlaying is never
  // called.
  Forget();
  float scale = std::max(0.0f, volumeScale);
  if (uint64_t id = Current().Play(*c, Effective(scale), false, true)) oneShots_.push_back({id, scale});
}

void AudioSource::Stop() {
  auto& b = Current();
  if (main_) b.Stop(main_);
  main_ = 0;
  for (auto& v : oneShots_) b.Stop(v.id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  auto& b = Current();
  if (main_ && b.IsPlaying(main_)) return true;
  Forget();
  return !oneShots_.empty();
}

void AudioSource::Forget() const {
  auto& b = Current();
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !b.IsPlaying(v.id); }),
                  oneShots_.end());
}

}  // namespace engine
