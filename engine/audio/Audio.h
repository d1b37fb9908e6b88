#pragma once
// Audio output: SDL_mixer when a device opens, else the null backend, which
// plays nothing and records what played and for how long. Tests and headless
// runs use the null backend; it is also what runs before Init.
//
// Null backend timing follows the frame clock: a sound started at frame time
// T plays until the first frame whose time reaches T plus the clip's length
// (loops until stopped). Main thread only.
#include <string>
#include <vector>

namespace engine::Audio {

enum class Backend { Null, Mixer, Auto };

// Selects the backend (stopping every sound of the previous one). Auto tries
// SDL_mixer and falls back to the null backend with a log line when no device
// opens (no sound server, SDL_AUDIODRIVER naming nothing usable). Returns the
// backend now in use.
Backend Init(Backend wanted = Backend::Auto);
// Closes the device; the null backend takes over.
void Shutdown();
Backend Current();

// One sound started on the null backend.
struct PlayRecord {
  std::string clip;
  double start = 0;    // frame time it started
  double seconds = 0;  // how long it has played (so far, while playing)
  float volume = 1;    // the source's volume times the one-shot scale, 0 while muted (the latest)
  bool loop = false;
  bool oneShot = false;
  bool playing = false;
};
// Everything the null backend started, oldest first.
std::vector<PlayRecord> NullRecords();
void ClearNullRecords();

}  // namespace engine::Audio
