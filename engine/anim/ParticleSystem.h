#pragma once
// A CPU particle system drawn as a graphic: one quad per particle, in the
// object's local space (reference pixels). Its randomness comes from its own
// RandomStream, never from the game's generator.
//
// JSON of the settings (every field optional; a range is a number or [min, max]):
//   {"duration": 1,            seconds of emission per cycle
//    "looping": false,
//    "playOnEnable": true,     restarts whenever the object becomes active
//    "maxParticles": 100,
//    "startLifetime": [0.4, 0.8], "startSpeed": [200, 400], "startSize": [12, 24],
//    "startColor": [1, 1, 1, 1],
//    "rateOverTime": 0,        particles per second while emitting
//    "bursts": [{"time": 0, "count": 12}],
//    "shape": {"radius": 0, "arc": 360, "rotation": 0},  spawn circle; directions
//                              spread over arc degrees from rotation (0 = right)
//    "gravity": 0,             reference pixels per second squared, downwards
//    "endSize": 1, "endAlpha": 1,  size and alpha factors reached at the end of a life
//    "sprite": "spark"}        looked up by name; none draws plain quads
//
// isPlaying is true from Play until a cycle without looping has ended and
// every particle has died; Stop ends it at once (living particles still play
// out unless cleared). Deactivating the object stops and clears it. The
// graphic's colour multiplies the particles' (fading the graphic fades them).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ParticleRange {
  float min = 0, max = 0;
};

struct ParticleSettings {
  struct Burst {
    float time = 0;
    int count = 0;
  };
  float duration = 1;
  bool looping = false;
  bool playOnEnable = true;
  int maxParticles = 100;
  ParticleRange startLifetime{1, 1}, startSpeed{100, 100}, startSize{20, 20};
  Color startColor = Color::White();
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  float radius = 0, arc = 360, arcRotation = 0;
  float gravity = 0;
  float endSize = 1, endAlpha = 1;
  std::string sprite;

  // Parses the JSON above. Bad structure: a log line naming source, and nothing.
  static std::optional<ParticleSettings> FromJson(std::string_view json, const std::string& source);
};

class ParticleSystem : public Graphic {
 public:
  ParticleSystem();

  ParticleSettings settings;
  void SetSettings(ParticleSettings s, const SpriteLookup& lookup);
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Reseeds the particle randomness (tests; by default each system gets its own seed).
  void SetSeed(uint32_t seed) { random_.Seed(seed); }

  // Starts a new cycle from time 0 (particles still alive stay).
  void Play();
  // Ends the emission; living particles play out unless clear.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Advances by seconds (Update does it with deltaTime).
  void Simulate(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void PopulateMeshes(std::vector<Mesh>& out) const override;
  bool HitTest(Vec2) const override { return false; }

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 1;
    Color color;
  };
  void Emit(int count);
  float Pick(ParticleRange r);

  std::vector<Particle> particles_;
  std::shared_ptr<Sprite> sprite_;
  RandomStream random_;
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
