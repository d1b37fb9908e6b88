// The start-up component on its own: heartbeat, login events, the remote
// configuration request and the seed.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/MainRun.h"
#include "game/RuntimeParam.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

class MainRunTest : public testing_world::WorldTest {
 protected:
  MainRun* Place() { return engine::Object::Create("MainRun")->AddComponent<MainRun>(); }
  // Frames (frameCount) on which the journal got a new entry of that text.
  std::vector<int64_t> FramesOf(const std::string& text, double seconds) {
    std::vector<int64_t> frames;
    size_t seen = 0;
    const double end = engine::Runtime::Get().time() + seconds;
    while (engine::Runtime::Get().time() < end) {
      Step();
      auto calls = journal::native::All();
      for (; seen < calls.size(); ++seen)
        if (calls[seen] == text) frames.push_back(engine::Runtime::Get().frameCount());
    }
    return frames;
  }
  static bool Has(const std::string& text) { return journal::native::Has(text); }
};

TEST_F(MainRunTest, HeartbeatGoesOutOnTheSecondFrameThenEvery30Seconds) {
  Place();
  auto frames = FramesOf("YAMEvent(HEART, )", 65);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], 2);
  // 30 s of 1/60 s frames, and the frame that finds the count below zero.
  EXPECT_NEAR(frames[1] - frames[0], 1801, 1);
  EXPECT_NEAR(frames[2] - frames[1], 1801, 1);
}

TEST_F(MainRunTest, LoginEventsGoOut5SecondsAfterTheFirstFrameWithFirstLoginOnTheFirstDay) {
  Place();
  world().StepSeconds(4.9);
  EXPECT_FALSE(Has("YAMEvent(AU, )"));
  EXPECT_FALSE(Has("firebaseEvent(zvb_game_login)"));
  world().StepSeconds(0.2);
  EXPECT_TRUE(Has("TGAEvent(zvb_game_login, {\"version_code\": \"1\"})"));
  EXPECT_TRUE(Has("firebaseEvent(zvb_game_login, {\"version_code\": \"1\"})"));
  EXPECT_TRUE(Has("firebaseEvent(zvb_game_login)"));
  EXPECT_TRUE(Has("YAMEvent(AU, )"));
  EXPECT_TRUE(RuntimeParam::GetInstance().IsFirstDay);
  EXPECT_TRUE(Has("TGAEvent(zvb_first_login, )"));
  EXPECT_TRUE(Has("firebaseEvent(zvb_first_login)"));
  EXPECT_TRUE(Has("YAMEvent(AV, )"));
}

TEST_F(MainRunTest, NoFirstLoginEventsOnALaterDay) {
  RuntimeParam::GetInstance();  // the first day is recorded
  world().SimulateRestart();
  RuntimeParam::ForgetInstance();
  world().AdvanceClock(24LL * 3600 * 1000);
  journal::Clear();
  Place();
  world().StepSeconds(5.1);
  EXPECT_FALSE(RuntimeParam::GetInstance().IsFirstDay);
  EXPECT_TRUE(Has("YAMEvent(AU, )"));
  EXPECT_FALSE(Has("TGAEvent(zvb_first_login, )"));
  EXPECT_FALSE(Has("firebaseEvent(zvb_first_login)"));
  EXPECT_FALSE(Has("YAMEvent(AV, )"));
}

TEST_F(MainRunTest, RemoteConfigurationIsPolledEvery60FramesAndFetchedOnceAfterLoading) {
  Place();
  Step(120);
  // Each poll asks for the arrival key once until the configuration is there.
  EXPECT_EQ(journal::native::Count("ZQSDK", "getFiCS"), 2);
  EXPECT_EQ(journal::calls::Count("FetchFirbaseConfig"), 0) << "not while loading";
  RuntimeParam::GetInstance().IsLoading = false;
  Step(180);
  EXPECT_EQ(journal::native::Count("ZQSDK", "getFiCS"), 5);
  EXPECT_EQ(journal::calls::Count("FetchFirbaseConfig"), 1);
}

TEST_F(MainRunTest, TheStartSeedsTheGeneratorFromTheLocalTimeOrTheOverride) {
  world().SetClockLocal(2024, 5, 17, 12, 0, 0, 2 * 3600);
  Place();
  const uint32_t fromClock = engine::Random::NextU32();
  engine::Random::InitState(RuntimeParam::LocalTimeSeed());
  EXPECT_EQ(engine::Random::NextU32(), fromClock);

  MainRun::SetSeedOverride(42u);
  EXPECT_EQ(MainRun::StartSeed(), 42u);
  Place();
  const uint32_t fromSeed = engine::Random::NextU32();
  engine::Random::InitState(42u);
  EXPECT_EQ(engine::Random::NextU32(), fromSeed);
}

TEST_F(MainRunTest, LeavingAndReturningSendsOutInAndThePlayTime) {
  MainRun* main = Place();
  world().StepSeconds(3.5);
  const int64_t seconds = main->timer;
  ASSERT_GT(seconds, 0);
  engine::Application::SetPaused(true);
  EXPECT_TRUE(Has("YAMEvent(OUT, )"));
  engine::Application::SetPaused(false);
  EXPECT_TRUE(Has("YAMEvent(IN, )"));
  const std::string time = "{\"usertime\": " + std::to_string(seconds) + "}";
  EXPECT_TRUE(Has("TGAEvent(zvb_user_time, " + time + ")"));
  EXPECT_TRUE(Has("firebaseEvent(zvb_user_time, " + time + ")"));
  EXPECT_EQ(main->timer, 0);
  // A return without counted seconds sends no play time.
  journal::Clear();
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  for (const auto& call : journal::native::All())
    EXPECT_NE(call.rfind("TGAEvent(zvb_user_time", 0), 0u) << call;
}

// Every draw the game stores comes from the start seed: the A/B bucket drawn on
// a first start too, whatever the generator held before.
class MainRunSeeds : public MainRunTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MainRunSeeds, TheStoredABBucketFollowsTheSeed) {
  const uint32_t seed = GetParam();
  engine::Random::InitState(seed);
  const int expected = engine::Random::Range(1, 5);
  engine::Random::InitState(seed * 7919u + 13u);  // whatever ran before
  MainRun::SetSeedOverride(seed);
  Place();
  EXPECT_EQ(RuntimeParam::GetInstance().RandomTestNum(), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MainRunSeeds, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
