/*
 * Runs particle systems frame by frame in a simulated world and checks how long they count as
 * playing, how many particles live and what their quads carry. Make builds a system from inline
 * JSON on a new object; the tests advance it with Step, then read its counters or collect its
 * geometry through PopulateMeshes. The expected numbers rest on 60 frames to the second, so
 * another simulated frame rate would break them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/World.h"

using namespace engine;

namespace {
class ParticleTest : public testing_world::WorldTest {
 protected:
  // With active true the system is already playing when this returns. With false the component
  // sits on an inactive object, and nothing plays until the test activates it.
  ParticleSystem* Make(const char* json, bool active = true) {
    Object* o = Object::Create("effect");
    o->SetActive(active);
    auto* ps = o->AddComponent<ParticleSystem>();
    auto settings = ParticleSettings::FromJson(json, "effect.json");
    EXPECT_TRUE(settings.has_value());
    ps->SetSettings(*settings, nullptr);
    return ps;
  }
};

// Number of quads drawn and their first vertex colour.
struct Drawn {
  size_t quads = 0;
  Color first;
};
// Four vertices make one quad, summed over the meshes. The colour comes from the first mesh and
// keeps its default when nothing was drawn.
Drawn Draw(const ParticleSystem& ps) {
  std::vector<Mesh> meshes;
  ps.PopulateMeshes(meshes);
  Drawn d;
  for (auto& m : meshes) d.quads += m.vertices.size() / 4;
  if (!meshes.empty() && !meshes[0].vertices.empty()) d.first = meshes[0].vertices[0].color;
  return d;
}
}  // namespace

TEST_F(ParticleTest, IsPlayingLastsTheCycleAndTheLastParticle) {
  struct Case {
    const char* json;
    std::vector<std::pair<int, bool>> framesPlaying;  // after this many frames in all: playing?
  };
  // The second case bursts at 0.5 s, frame 30, and its particles live 1 s, so the end falls around
  // frame 90; the table checks 89 and 91 and leaves 90 itself open. The looping case runs 10 s,
  // twenty cycles.
  const Case cases[] = {
      // Particles die before the cycle ends: playing until the cycle's end.
      {R"({"duration": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}], "startLifetime": 0.5})",
       {{1, true}, {59, true}, {60, false}}},
      // Particles outlive the cycle: playing until the last one dies.
      {R"({"duration": 1, "rateOverTime": 0, "bursts": [{"time": 0.5, "count": 5}], "startLifetime": 1})",
       {{60, true}, {89, true}, {91, false}}},
      // Looping never ends by itself.
      {R"({"duration": 0.5, "looping": true, "startLifetime": 0.2})", {{600, true}}},
  };
  for (const Case& c : cases) {
    testing_world::World fresh;
    ParticleSystem* ps = Make(c.json);
    EXPECT_TRUE(ps->isPlaying());  // played on enable
    int done = 0;
    for (auto [frames, playing] : c.framesPlaying) {
      // The table counts frames from the start but Step takes further frames, so the difference is
      // run: 1, 58 and 1 for the first case.
      Step(frames - done);
      done = frames;
      EXPECT_EQ(ps->isPlaying(), playing) << c.json << " after " << frames;
    }
  }
}

TEST_F(ParticleTest, BurstsRateAndTheCap) {
  ParticleSystem* ps = Make(R"({"duration": 2, "rateOverTime": 30, "bursts": [{"time": 0, "count": 10}],
                                "startLifetime": 5, "maxParticles": 50})");
  Step(30);
  // Half a second at 30 a second adds 15 to the burst of 10. At frame 90 it would be 10 + 45 = 55,
  // over the cap of 50; a lifetime of 5 s keeps deaths out of both counts.
  EXPECT_EQ(ps->particleCount(), 10 + 15);
  Step(60);
  EXPECT_EQ(ps->particleCount(), 50);  // capped
}

TEST_F(ParticleTest, StopEnableAndDisable) {
  ParticleSystem* ps = Make(R"({"bursts": [{"time": 0, "count": 4}], "rateOverTime": 0, "startLifetime": 3})", false);
  EXPECT_FALSE(ps->isPlaying());
  ps->object()->SetActive(true);
  Step(10);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  // The lifetime of 3 s is 180 frames and about 10 have passed, so stopping must leave all four
  // alive. Deactivating, next, drops them at once.
  EXPECT_EQ(ps->particleCount(), 4);  // they play out
  ps->object()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->object()->SetActive(true);  // a fresh cycle, as a pooled effect reused for the next merge
  Step();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleTest, QuadsCarryStartAndGraphicColour) {
  ParticleSystem* ps = Make(R"({"bursts": [{"time": 0, "count": 3}], "rateOverTime": 0, "startSize": 10})");
  ps->settings.startColor = Color::FromBytes(250, 170, 1);
  ps->Play();
  ps->SetColor({1, 1, 1, 0.5f});
  Step();
  Drawn d = Draw(*ps);
  // Make had already started the system, so 3 quads and not 6 also shows that the second Play adds
  // no second burst.
  EXPECT_EQ(d.quads, 3u);
  EXPECT_EQ(d.first, (Color{250 / 255.0f, 170 / 255.0f, 1 / 255.0f, 0.5f}));
  EXPECT_FALSE(ps->HitTest({0, 0}));
}

TEST_F(ParticleTest, OwnRandomnessLeavesTheGameGeneratorAlone) {
  const char* json = R"({"bursts": [{"time": 0, "count": 20}], "startSpeed": [50, 500], "rateOverTime": 0})";
  Random::InitState(42);
  auto before = Random::GetState();
  ParticleSystem* a = Make(json);
  ParticleSystem* b = Make(json);
  ParticleSystem* c = Make(json);
  // Two systems share a seed and the third gets none: equal seeds must give equal positions, and
  // the third must differ from them. The speed range gives the seed something to vary.
  a->SetSeed(7);
  b->SetSeed(7);
  Step(10);
  auto after = Random::GetState();
  EXPECT_EQ(before.x, after.x);
  EXPECT_EQ(before.w, after.w);
  std::vector<Mesh> ma, mb, mc;
  a->PopulateMeshes(ma);
  b->PopulateMeshes(mb);
  c->PopulateMeshes(mc);
  ASSERT_EQ(ma[0].vertices.size(), mc[0].vertices.size());
  EXPECT_EQ(ma[0].vertices[0].position, mb[0].vertices[0].position);
  EXPECT_NE(ma[0].vertices[0].position, mc[0].vertices[0].position);
}

TEST_F(ParticleTest, BadSettingsAreLogged) {
  LogCapture log;
  EXPECT_FALSE(ParticleSettings::FromJson("[1, 2]", "list.json").has_value());
  auto s = ParticleSettings::FromJson(R"({"startSize": "big", "maxParticles": 1e30, "shape": {"arc": 999}})", "odd.json");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->startSize.min, 20);
  EXPECT_EQ(s->maxParticles, 1000000);
  EXPECT_EQ(s->arc, 360);
  // The list at the top level is the one error. The three odd values in the second file give one
  // warning between them, and each setting still ends up usable.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
