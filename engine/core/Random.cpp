/*
 * Implements the xorshift generator behind both RandomStream and the Random functions. The latter
 * forward to one shared stream, built and seeded from the system's entropy source on first use.
 * Each draw advances the state by one step, so the order of calls decides the values.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

void RandomStream::Seed(uint32_t seed) {
  // Spread the seed over the four words (linear congruential steps) so that
  // nearby seeds give unrelated sequences.
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
  if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

uint32_t RandomStream::Next() {
  uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because the span may not fit an int: -2000000000 to 2000000000 gives
  // 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

// Keeps 23 bits and divides by their maximum, so exactly 0 and 1 can occur.
float RandomStream::Value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

namespace {
RandomStream& Global() {
  static RandomStream stream([] {
    std::random_device rd;
    return static_cast<uint32_t>(rd());
  }());
  return stream;
}
}  // namespace

namespace Random {
void InitState(uint32_t seed) { Global().Seed(seed); }
int Range(int min, int max) { return Global().Range(min, max); }
float Range(float min, float max) { return Global().Range(min, max); }
float Value() { return Global().Value(); }
uint32_t NextU32() { return Global().Next(); }
State GetState() { return Global().GetState(); }
void SetState(State s) { Global().SetState(s); }
}  // namespace Random
}  // namespace engine
