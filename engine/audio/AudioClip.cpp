/*
 * Makes clips from WAV or Ogg Vorbis bytes, taking length, rate and channels from the headers
 * without decoding any sound. FromFile passes a file's bytes to FromBytes, which tries the two
 * readers in turn. The clip keeps the encoded bytes, and LoadAudioData asks the current backend to
 * prepare them.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/ReadWholeFile.h"

namespace engine {

namespace {
// Low byte first: 0x44 then 0xAC gives 0xAC44, which is 44100. The caller must make sure that the
// bytes are there.
uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
  // not fit a signed int.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

struct Format {
  double length = 0;
  int frequency = 0, channels = 0;
};

// RIFF/WAVE: the "fmt " chunk gives the byte rate, the "data" chunk the size.
bool ReadWav(const std::vector<uint8_t>& b, Format& f, std::string& why) {
  // Returning false with why left empty means "not this format"; a filled why means the format was
  // recognised but the data is unusable. FromBytes depends on the difference.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
  size_t at = 12;
  uint32_t byteRate = 0;
  bool haveFormat = false;
  while (at + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + at;
    // Held in 64 bits so that adding a chunk size near the 32-bit limit does not wrap round in the
    // range check below.
    uint64_t size = U32(chunk + 4);
    at += 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || at + 16 > b.size()) {
        why = "short format chunk";
        return false;
      }
      f.channels = static_cast<int>(U16(b.data() + at + 2));
      f.frequency = static_cast<int>(U32(b.data() + at + 4));
      byteRate = U32(b.data() + at + 8);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format chunk must come before the data, and a byte rate of zero would be a division by
      // zero below.
      if (!haveFormat || byteRate == 0 || f.channels <= 0 || f.frequency <= 0) {
        why = "no usable format before the data";
        return false;
      }
      if (at + size > b.size()) {
        why = "the data runs past the end of the file";
        return false;
      }
      // Bytes divided by bytes per second: 88200 bytes at 176400 per second last 0.5 seconds.
      f.length = static_cast<double>(size) / byteRate;
      return true;
    }
    at += size + (size & 1);  // chunks are padded to even sizes
  }
  why = "no data chunk";
  return false;
}

// Ogg Vorbis: the first page holds the identification header (channels and
// rate); the granule position of the stream's last page is its sample count.
bool ReadOgg(const std::vector<uint8_t>& b, Format& f, std::string& why) {
  if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
  size_t at = 0;
  uint32_t serial = 0;
  uint64_t granule = 0;
  bool first = true;
  // 27 bytes is the fixed part of a page header; its last byte counts the segment sizes that
  // follow.
  while (at + 27 <= b.size() && std::memcmp(b.data() + at, "OggS", 4) == 0) {
    const uint8_t* page = b.data() + at;
    size_t segments = page[26];
    // A page that is cut off ends the walk without an error, and the length then comes from the
    // last whole page.
    if (at + 27 + segments > b.size()) break;
    size_t body = 0;
    // The body size is the sum of the segment sizes: 255, 255 and 10 make 520 bytes.
    for (size_t i = 0; i < segments; ++i) body += page[27 + i];
    size_t payload = at + 27 + segments;
    if (payload + body > b.size()) break;
    if (first) {
      serial = U32(page + 14);
      const uint8_t* id = b.data() + payload;
      // At least 16 bytes are needed because the rate below is read from bytes 12 to 15.
      if (body < 16 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) {
        why = "not a Vorbis stream";
        return false;
      }
      f.channels = id[11];
      f.frequency = static_cast<int>(U32(id + 12));
      // Pages of other streams are skipped, and so is a position with all bits set, which in Ogg
      // marks a page where no packet ends.
      first = false;
    } else if (U32(page + 14) == serial && U64(page + 6) != ~uint64_t{0}) {
      granule = U64(page + 6);
    }
    at = payload + body;
  }
  // Still true when the loop stopped before it accepted a page.
  if (first) {
    why = "damaged first page";
    return false;
  }
  if (f.channels <= 0 || f.frequency <= 0) {
    why = "no channels or rate";
    return false;
  }
  // Samples divided by rate: 96000 at 48000 give 2 seconds. With no later page the length is 0.
  f.length = static_cast<double>(granule) / f.frequency;
  return true;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
  Format f;
  std::string why;
  // The Ogg reader runs only if the WAV reader gave no reason, so a broken WAV keeps its own
  // message.
  bool ok = ReadWav(bytes, f, why) || (why.empty() && ReadOgg(bytes, f, why));
  if (!ok) {
    Log::Error("audio clip " + name + ": " + (why.empty() ? "neither WAV nor Ogg" : why));
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->bytes_ = std::move(bytes);
  clip->length_ = f.length;
  clip->frequency_ = f.frequency;
  clip->channels_ = f.channels;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
  FileRead read = ReadWholeFile(path.string(), FileLimits::kAudio);
  if (!read.ok()) {
    Log::Error("audio clip " + path.string() + ": cannot be read (" + read.error + ")");
    return nullptr;
  }
  // The clip is named after the file without folder or extension: "sounds/click.wav" becomes
  // "click".
  return FromBytes(path.stem().string(), std::vector<uint8_t>(read.bytes.begin(), read.bytes.end()));
}

bool AudioClip::LoadAudioData() const { return audio_detail::Current().Prepare(*this); }

}  // namespace engine
