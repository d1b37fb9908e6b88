/*
 * Simulates short-lived particles and turns them into one mesh of quads. Simulate ages and moves
 * the living ones, removes the dead, then emits from bursts and a steady rate; PopulateMeshes only
 * reads the result. time_, nextBurst_ and emitCarry_ describe the place in the current cycle and
 * are reset together by Play. The burst index relies on the bursts being sorted, which SetSettings
 * does.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Cycles one advance may run through (a very long step with a short loop).
constexpr int kMaxCycles = 8;
// Sums of frame times drift; ends and lifetimes count as reached this close.
constexpr float kEps = 1e-5f;

// Each system draws its own seed, so that two effects never move alike.
uint32_t NextSeed() {
  // The reset puts the counter back to 0, so systems created afterwards get the same seeds in the
  // same order again.
  static uint32_t counter = 0;
  static const bool registered = (StaticResets::Register("engine.particles.seed", [] { counter = 0; }), true);
  (void)registered;
  return 0x9E3779B9u * ++counter;
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) { raycastTarget_ = false; }

void ParticleSystem::SetSettings(ParticleSettings s, const SpriteLookup& lookup) {
  // Simulate walks the bursts with a single index, so they must be in time order; the stable sort
  // keeps bursts of equal time in their given order.
  std::stable_sort(s.bursts.begin(), s.bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  sprite_ = nullptr;
  if (!s.sprite.empty()) {
    sprite_ = lookup ? lookup(s.sprite) : nullptr;
    if (!sprite_)
      Log::Warning("particles " + (object() ? object()->Path() : std::string("?")) + ": sprite " + s.sprite +
                   " not found; plain quads");
  }
  settings = std::move(s);
  // Bursts before time_ count as done, so settings swapped in mid-cycle do not fire them late.
  nextBurst_ = 0;
  while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time < time_) ++nextBurst_;
}

void ParticleSystem::Play() {
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::OnEnable() {
  if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// A range with max not above min gives min and draws no random number, so changing a fixed value
// to a real range shifts every later draw.
float ParticleSystem::Pick(ParticleRange r) { return r.max > r.min ? random_.Range(r.min, r.max) : r.min; }

void ParticleSystem::Emit(int count) {
  // With 95 of 100 particles alive, a burst of 12 adds 5. The rest is dropped, not postponed; a
  // count of 0 or less adds nothing.
  count = std::min(count, settings.maxParticles - particleCount());
  for (int i = 0; i < count; ++i) {
    Particle p;
    float deg = settings.arcRotation + (settings.arc > 0 ? random_.Range(0.0f, settings.arc) : 0.0f);
    Vec2 dir{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)};
    p.position = dir * (settings.radius > 0 ? random_.Range(0.0f, settings.radius) : 0.0f);
    p.velocity = dir * Pick(settings.startSpeed);
    // The floor keeps the division by lifetime in PopulateMeshes away from zero.
    p.lifetime = std::max(Pick(settings.startLifetime), 1e-3f);
    p.size = Pick(settings.startSize);
    p.color = settings.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  float dt = std::max(0.0f, seconds);
  // Living particles move before the emission, so new ones are first drawn at age 0 and the dead
  // have already made room under maxParticles.
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings.gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](auto& p) { return p.age + kEps >= p.lifetime; }),
                   particles_.end());

  float left = dt;
  // Each pass covers the part of the step inside one cycle. With a looping duration of 1, time_
  // 0.9 and a step of 0.3, the first pass emits for 0.1 s and the second for 0.2 s, leaving time_
  // at 0.2.
  for (int cycle = 0; emitting_ && cycle < kMaxCycles; ++cycle) {
    float end = time_ + left;
    float until = std::min(end, settings.duration);
    auto& bursts = settings.bursts;
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= until + kEps; ++nextBurst_)
      Emit(bursts[nextBurst_].count);
    emitCarry_ += settings.rateOverTime * std::max(0.0f, until - time_);
    // The fraction is carried over: at 10 per second and steps of 0.04 s the carry goes 0.4, 0.8,
    // 1.2, so the third step emits one particle and keeps 0.2.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    if (end + kEps < settings.duration) {
      time_ = end;
      break;
    }
    if (!settings.looping || settings.duration <= 0) {
      time_ = std::max(settings.duration, 0.0f);
      emitting_ = false;
      break;
    }
    left = std::max(0.0f, end - settings.duration);
    time_ = 0;
    nextBurst_ = 0;
  }
  // Emission may end well before this; playing_ holds until the last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::PopulateMeshes(std::vector<Mesh>& out) const {
  if (particles_.empty()) return;
  Mesh m;
  m.texture = sprite_ ? sprite_->texture : nullptr;
  Vec2 uv0{0, 0}, uv1{1, 1};
  // The sprite's pixel rect becomes texture coordinates from 0 to 1; without a texture of nonzero
  // size the full range stays, which also avoids dividing by zero.
  if (sprite_ && sprite_->texture && sprite_->texture->width() > 0 && sprite_->texture->height() > 0) {
    float tw = static_cast<float>(sprite_->texture->width()), th = static_cast<float>(sprite_->texture->height());
    uv0 = {sprite_->rect.x / tw, sprite_->rect.y / th};
    uv1 = {(sprite_->rect.x + sprite_->rect.width) / tw, (sprite_->rect.y + sprite_->rect.height) / th};
  }
  for (const Particle& p : particles_) {
    float k = p.age / p.lifetime;
    // A size of 20 with endSize 0.5 at half its life gives 20 * 0.75 / 2 = 7.5.
    float half = p.size * Lerp(1.0f, settings.endSize, k) / 2;
    Color c{p.color.r * color_.r, p.color.g * color_.g, p.color.b * color_.b,
            p.color.a * color_.a * Lerp(1.0f, settings.endAlpha, k)};
    Vec2 q = p.position;
    m.AddQuad({{q.x - half, q.y + half}, c, {uv0.x, uv0.y}}, {{q.x + half, q.y + half}, c, {uv1.x, uv0.y}},
              {{q.x + half, q.y - half}, c, {uv1.x, uv1.y}}, {{q.x - half, q.y - half}, c, {uv0.x, uv1.y}});
  }
  out.push_back(std::move(m));
}

}  // namespace engine
