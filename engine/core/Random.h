#pragma once
// The one process-wide random generator (xorshift128). Seedable; seeded from
// entropy when the process starts. Not thread-safe: main thread only.
#include <cstdint>

namespace engine::Random {
void InitState(uint32_t seed);
// Integer in [min, max); returns min when max <= min.
int Range(int min, int max);
// Float in [min, max] (both ends reachable).
float Range(float min, float max);
// Float in [0, 1].
float Value();
uint32_t NextU32();

struct State {
  uint32_t x, y, z, w;
};
State GetState();
void SetState(State s);
}  // namespace engine::Random

namespace engine {
// An independent generator with the same algorithm, for decorative randomness
// (particles) so that art never shifts the deals.
class RandomStream {
 public:
  explicit RandomStream(uint32_t seed = 0x5EED1234u) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t Next();
  int Range(int min, int max);
  float Range(float min, float max);
  float Value();
  Random::State GetState() const { return {x_, y_, z_, w_}; }
  void SetState(Random::State s) { x_ = s.x; y_ = s.y; z_ = s.z; w_ = s.w; }

 private:
  uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};
}  // namespace engine
