/*
 * Checks how clips are read from WAV and Ogg bytes and how an AudioSource plays them. The helpers
 * at the top write just enough of each format for a clip to be accepted or refused. Most playback
 * tests run on the Null backend, which makes no sound but keeps a record of each start; Step moves
 * time on by sixtieths of a second, so lengths can be checked exactly. The last test switches the
 * shared backend and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
// Writes four characters and no terminator, so shorter tags are padded with a space, as in "fmt ".
void Put(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// 16-bit PCM of the given length, 8000 Hz mono (a quiet square wave).
std::vector<uint8_t> Wav(double seconds) {
  // Half a second gives 4000 samples and so 8000 data bytes.
  uint32_t samples = static_cast<uint32_t>(seconds * 8000);
  std::vector<uint8_t> b;
  Put(b, "RIFF");
  Put32(b, 36 + samples * 2);
  Put(b, "WAVE");
  Put(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);         // PCM
  Put16(b, 1);         // mono
  Put32(b, 8000);      // rate
  Put32(b, 16000);     // bytes per second
  Put16(b, 2);         // block
  Put16(b, 16);        // bits
  Put(b, "data");
  Put32(b, samples * 2);
  // The sign flips every 20 samples, which at 8000 Hz makes a 200 Hz wave. As signed 16-bit values
  // 0xFC00 is -1024 and 0x0400 is 1024.
  for (uint32_t i = 0; i < samples; ++i) Put16(b, (i / 20) % 2 ? 0x0400 : 0xFC00);
  return b;
}

// An Ogg page with one packet.
void OggPage(std::vector<uint8_t>& b, uint64_t granule, const std::vector<uint8_t>& packet) {
  Put(b, "OggS");
  b.push_back(0);
  b.push_back(0);
  Put32(b, static_cast<uint32_t>(granule));
  Put32(b, static_cast<uint32_t>(granule >> 32));
  Put32(b, 77);  // serial
  Put32(b, 0);
  Put32(b, 0);   // checksum (not checked)
  b.push_back(1);
  // The page has a single length byte, so a packet must stay below 255 bytes; in Ogg, 255 means
  // that the packet goes on in the next segment.
  b.push_back(static_cast<uint8_t>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// codec must have at least six characters, because exactly six are copied. "OpusHe" fills the same
// place to make a stream that is not Vorbis.
std::vector<uint8_t> OggHeaders(const char* codec) {
  // Identification header: type 1, the codec name, version, channels, rate.
  std::vector<uint8_t> id(30, 0);
  id[0] = 1;
  std::memcpy(&id[1], codec, 6);
  id[11] = 2;
  uint32_t rate = 44100;
  for (int i = 0; i < 4; ++i) id[12 + i] = static_cast<uint8_t>(rate >> (8 * i));
  std::vector<uint8_t> b;
  OggPage(b, 0, id);
  // The length comes from the granule position of this last page: 22050 samples at 44100 Hz are
  // 0.5 s. The packet itself is filler.
  OggPage(b, 22050, std::vector<uint8_t>(10, 0));
  return b;
}

class AudioTest : public testing_world::WorldTest {
 protected:
  // The clips are made when the fixture is constructed, before SetUp has prepared the world, so
  // reading a clip must not depend on it.
  std::shared_ptr<AudioClip> tap = AudioClip::FromBytes("audio_UI_Other_01", Wav(0.25));
  std::shared_ptr<AudioClip> merge = AudioClip::FromBytes("audio_UI_Synthesis_01", Wav(0.5));
  AudioSource* source = nullptr;
  void SetUp() override {
    WorldTest::SetUp();
    // The object owns the component; source is a plain pointer that is good only while the object
    // lives.
    source = Object::Create("AudioManager")->AddComponent<AudioSource>();
  }
};
}  // namespace

TEST_F(AudioTest, ClipsReadTheirLengthFromWavAndOgg) {
  ASSERT_NE(merge, nullptr);
  EXPECT_DOUBLE_EQ(merge->length(), 0.5);
  EXPECT_EQ(merge->frequency(), 8000);
  EXPECT_EQ(merge->channels(), 1);
  auto ogg = AudioClip::FromBytes("ogg", OggHeaders("vorbis"));
  ASSERT_NE(ogg, nullptr);
  EXPECT_DOUBLE_EQ(ogg->length(), 0.5);
  EXPECT_EQ(ogg->channels(), 2);
}

TEST_F(AudioTest, DamagedBytesGiveNoClipAndALogLine) {
  std::vector<uint8_t> cut = Wav(0.5);
  // The data size fills bytes 40 to 43, low byte first. 8000 is 0x1F40, so byte 41 goes from 0x1F
  // to 0x20 and the size becomes 8256.
  cut[41] += 1;  // the data chunk claims 256 bytes more than there are
  std::vector<uint8_t> noFormat = Wav(0.5);
  // Byte 12 is where the "fmt " tag starts. Renaming it leaves a well-formed file whose format
  // chunk is not found.
  std::memcpy(noFormat.data() + 12, "junk", 4);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  const Case cases[] = {
      {"empty", {}, "neither WAV nor Ogg"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither WAV nor Ogg"},
      {"cut", cut, "past the end"},
      {"noformat", noFormat, "no usable format"},
      {"opus", OggHeaders("OpusHe"), "not a Vorbis stream"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the count of one belongs to this clip alone.
    LogCapture log;
    EXPECT_EQ(AudioClip::FromBytes(c.name, c.bytes), nullptr) << c.name;
    EXPECT_EQ(log.CountContaining(LogLevel::Error, c.why), 1) << c.name;
  }
  LogCapture log;
  EXPECT_EQ(AudioClip::FromFile(world().dir() / "missing.wav"), nullptr);
  EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(AudioTest, NullBackendRecordsWhatPlayedAndForHowLong) {
  EXPECT_EQ(Audio::Current(), Audio::Backend::Null);
  source->clip = merge;
  source->SetVolume(0.8f);
  // Time passes before the start so that the recorded start, 10/60 s, differs from zero.
  Step(10);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The clip lasts 30 steps: after 29 it still plays, and the next one ends it.
  Step(29);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_FALSE(source->isPlaying());  // 0.5 s after it started
  // Idle time after the end must not lengthen the record, which stays at 0.5 s.
  Step(30);
  auto records = Audio::NullRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].clip, "audio_UI_Synthesis_01");
  EXPECT_NEAR(records[0].start, 10 / 60.0, 1e-6);
  EXPECT_NEAR(records[0].seconds, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(records[0].volume, 0.8f);
  EXPECT_FALSE(records[0].playing);
}

TEST_F(AudioTest, LoopsRunUntilStoppedAndOneShotsOverlap) {
  source->clip = merge;
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(tap, 0.5f);
  source->PlayOneShot(tap);
  // One second is twice the length of the clip, so only looping keeps it playing.
  Step(60);
  EXPECT_TRUE(source->isPlaying());
  source->SetMute(true);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Records stand in the order of the starts: the loop, the one-shot at half volume, then the
  // plain one-shot.
  auto r = Audio::NullRecords();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[0].loop);
  EXPECT_NEAR(r[0].seconds, 1.0, 1e-6);
  EXPECT_EQ(r[0].volume, 0.0f);  // muted before it stopped
  EXPECT_TRUE(r[1].oneShot);
  EXPECT_FLOAT_EQ(r[1].volume, 0.5f);
  EXPECT_NEAR(r[2].seconds, 0.25, 1e-6);
}

TEST_F(AudioTest, DestroyedSourceStopsItsSound) {
  source->clip = merge;
  source->Play();
  Step(6);
  // Destroy takes effect later, so the sound runs for one more step. After that source points to a
  // destroyed component, which is why only the records are read.
  Object::Destroy(source->object());
  Step(30);
  auto r = Audio::NullRecords();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].playing);
  EXPECT_NEAR(r[0].seconds, 7 / 60.0, 1e-6);  // destroyed at the end of the next step
}

TEST_F(AudioTest, MixerPlaysOnTheDummyDriverAndAutoFallsBack) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may overwrite the text that getenv returned; saved itself is later only
  // tested for null.
  std::string keep = saved ? saved : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    LogCapture log;
    // The driver name is read when SDL audio starts, so each setenv must come before its Init.
    EXPECT_EQ(Audio::Init(Audio::Backend::Auto), Audio::Backend::Null);
    EXPECT_TRUE(log.Contains("sounds are only recorded"));
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool mixer = Audio::Init(Audio::Backend::Mixer) == Audio::Backend::Mixer;
  if (mixer) {
    EXPECT_TRUE(merge->LoadAudioData());
    source->clip = merge;
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The real mixer does not write to the Null backend's records.
    EXPECT_TRUE(Audio::NullRecords().empty());
  }
  // Back to the Null backend, which the other tests expect to find.
  Audio::Shutdown();
  EXPECT_EQ(Audio::Current(), Audio::Backend::Null);
  if (saved) ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
  // GTEST_SKIP leaves the function, so it comes after the shutdown and after the variable is
  // restored.
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
}
