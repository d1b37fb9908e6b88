// Answers given from worker threads and answers given inside a native call
// all arrive on the main thread and fire in arrival order.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/ZQSDK.h"
#include "bridge/ZQSDKCallBackHelper.h"
#include "native_sim/NativeSim.h"
#include "tests/support/World.h"

namespace {

TEST(AnswersThreads, WorkerAndInCallAnswersFireOnTheMainThreadInArrivalOrder) {
  testing_world::World world;
  native_sim::RegisterAll();
  auto script = native_sim::CurrentScript();
  script.rewardReadyDefault = 0;  // a rewarded video that is not ready answers 11 inside the call
  script.consentAnswer.reset();
  native_sim::SetScript(script);
  auto* receiver = ZQSDKCallBackHelper::GetInstance();
  const auto mainThread = std::this_thread::get_id();

  std::vector<std::string> fired;
  bool offMain = false;
  auto collect = [&](const std::string& tag) {
    offMain = offMain || std::this_thread::get_id() != mainThread;
    fired.push_back(tag);
  };
  receiver->delRewardVideoShouldEarnReward += collect;
  receiver->delRewardVideoNotEarnReward += collect;

  // Each answer is given under one lock together with its note in the
  // expected order, so that order is the order of arrival.
  std::mutex orderMutex;
  std::vector<std::string> expected;
  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        std::string tag = std::to_string(t) + ":" + std::to_string(i);
        std::lock_guard lock(orderMutex);
        if (i % 2 == 0) native_sim::SendAnswer(ZQSDK::CALLBACK_TYPE_REWARDADS_FINISHED, tag);
        else ZQSDK::showRewardVideoGroup(tag);
        expected.push_back(tag);
      }
    });
  // The main thread keeps stepping meanwhile and gives answers of its own.
  for (int i = 0; i < 20; ++i) {
    {
      std::lock_guard lock(orderMutex);
      ZQSDK::showRewardVideoGroup("main:" + std::to_string(i));
      expected.push_back("main:" + std::to_string(i));
    }
    world.Step();
  }
  for (auto& w : workers) w.join();
  world.Step(3);
  EXPECT_FALSE(offMain);
  EXPECT_EQ(fired, expected);
}

}  // namespace
