#pragma once
// A sound: the bytes of a WAV (PCM or any format SDL_mixer decodes) or an Ogg
// Vorbis file, with its length read from the headers. Decoding for playback
// happens in the audio backend on first use (or on LoadAudioData).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Null, with a log line naming the clip, when the bytes are neither WAV nor
  // Ogg Vorbis or their headers are damaged.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  // Seconds.
  double length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // Decodes the sound for the current backend now rather than at its first
  // play. False when the backend cannot decode it (logged).
  bool LoadAudioData() const;

  // Backend cache (opaque): the decoded sound and the backend session it belongs to.
  mutable std::shared_ptr<void> backendData;
  mutable uint64_t backendSession = 0;

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<uint8_t> bytes_;
  double length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace engine
