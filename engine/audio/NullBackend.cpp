// The null backend: plays nothing, keeps time with the frame clock and
// records every sound started.
#include <algorithm>
#include <limits>
#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Runtime.h"

namespace engine::audio_detail {

namespace {
// A sound counts as over this close to its end (frame times drift).
constexpr double kEps = 1e-5;

// No event ends a sound here: whether it plays is worked out from its start, its length and the
// frame clock each time someone asks.
class NullBackend : public Backend {
 public:
  Audio::Backend kind() const override { return Audio::Backend::Null; }
  bool Prepare(const AudioClip&) override { return true; }

  VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override {
    VoiceId id = NextVoice();
    Voice v;
    // An index, not a pointer, because records_ may move its elements as it grows.
    v.record = records_.size();
    // An infinite length keeps a loop from ever reaching its end, so just Stop ends it.
    v.length = loop ? std::numeric_limits<double>::infinity() : clip.length();
    voices_[id] = v;
    Audio::PlayRecord r;
    r.clip = clip.name();
    r.start = Now();
    r.volume = volume;
    r.loop = loop;
    r.oneShot = oneShot;
    records_.push_back(r);
    return id;
  }

  void Stop(VoiceId voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // The first stop counts, and never later than the natural end: a 3 second sound started at 2
    // and stopped at 10 gets 5, so it reports 3 seconds.
    if (v.stoppedAt < 0) v.stoppedAt = std::min(Now(), records_[v.record].start + v.length);
  }

  void SetVolume(VoiceId voice, float volume) override {
    auto it = voices_.find(voice);
    if (it != voices_.end() && Playing(it->second)) records_[it->second.record].volume = volume;
  }

  bool IsPlaying(VoiceId voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && Playing(it->second);
  }

  std::vector<Audio::PlayRecord> Records() const override {
    std::vector<Audio::PlayRecord> out = records_;
    // Playing state and seconds are filled into the copy, leaving the stored records as they were
    // at the start apart from volume.
    for (auto& [id, v] : voices_) {
      Audio::PlayRecord& r = out[v.record];
      r.playing = Playing(v);
      double until = v.stoppedAt >= 0 ? v.stoppedAt : std::min(Now(), r.start + v.length);
      r.seconds = std::max(0.0, until - r.start);
    }
    return out;
  }

  // Both go together, since voices hold indexes into records_. Ids handed out earlier then count
  // as not playing.
  void ClearRecords() override {
    records_.clear();
    voices_.clear();
  }

 private:
  struct Voice {
    size_t record = 0;
    double length = 0;
    // Negative while the voice has not been stopped.
    double stoppedAt = -1;
  };
  static double Now() { return Runtime::Get().time(); }
  bool Playing(const Voice& v) const { return v.stoppedAt < 0 && Now() + kEps < records_[v.record].start + v.length; }

  std::vector<Audio::PlayRecord> records_;
  std::map<VoiceId, Voice> voices_;
};
}  // namespace

std::unique_ptr<Backend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine::audio_detail
