/*
 * Drives the Java bridge from several threads at once, in two ways. Messages sent by worker
 * threads reach a component on the main thread, which steps frames until the full count has
 * arrived and then checks the order within each sender. Static calls run on workers while the main
 * thread registers and unregisters another class, and a hook counts how often each thread
 * attaches.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Object.h"
#include "engine/platform/JavaBridge.h"
#include "tests/support/World.h"

namespace {
using engine::JavaArgs;
namespace Bridge = engine::JavaBridge;

constexpr int kThreads = 8;
constexpr int kPerThread = 300;

struct Collector : engine::Behaviour, engine::MessageReceiver {
  std::thread::id mainThread = std::this_thread::get_id();
  // Neither this list nor the counter below has a lock, because deliveries are expected on the
  // thread that built the component.
  std::vector<std::pair<int, int>> got;  // (thread, sequence)
  int offMainThread = 0;
  bool ReceiveMessage(const std::string& method, const std::string& value) override {
    if (method != "OnAnswer") return false;
    if (std::this_thread::get_id() != mainThread) ++offMainThread;
    // The value splits at its first colon: "3:17" is stored as thread 3, sequence 17.
    auto colon = value.find(':');
    got.emplace_back(std::stoi(value.substr(0, colon)), std::stoi(value.substr(colon + 1)));
    return true;
  }
};

class JavaBridgeThreadsTest : public testing_world::WorldTest {};

TEST_F(JavaBridgeThreadsTest, DeliveriesFromManyThreadsArriveOnTheMainThreadInEachThreadsOrder) {
  auto* receiver = engine::Object::Create("ZQSDKCallBackHelper")->AddComponent<Collector>();
  std::atomic<int> ready{0};
  std::vector<std::jthread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([t, &ready] {
      // Each sender spins until all eight have checked in, so that their sends overlap.
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i)
        Bridge::SendMessage("ZQSDKCallBackHelper", "OnAnswer", std::to_string(t) + ":" + std::to_string(i));
    });
  // Frames run while the senders are still sending.
  for (int frames = 0; receiver->got.size() < static_cast<size_t>(kThreads * kPerThread); ++frames) {
    // The frame cap turns a lost message into a failure instead of an endless loop.
    ASSERT_LT(frames, 1000000) << "deliveries went missing";
    Step();
  }
  for (auto& s : senders) s.join();
  // One more frame gives a duplicate delivery the chance to arrive and break the exact count
  // below.
  Step();

  EXPECT_EQ(receiver->got.size(), static_cast<size_t>(kThreads * kPerThread));
  EXPECT_EQ(receiver->offMainThread, 0);
  // A missing entry starts at 0, the first number each sender uses; a gap, repeat or swap then
  // fails the comparison.
  std::map<int, int> next;
  for (auto [thread, seq] : receiver->got) {
    EXPECT_EQ(seq, next[thread]) << "thread " << thread;
    next[thread] = seq + 1;
  }
  EXPECT_EQ(next.size(), static_cast<size_t>(kThreads));
}

TEST_F(JavaBridgeThreadsTest, EachThreadAttachesOnceWhileClassesChange) {
  std::mutex m;
  std::map<std::thread::id, int> attaches;
  Bridge::SetThreadAttachHook([&] {
    // The hook can run on several calling threads at once, so the map needs the lock.
    std::lock_guard lock(m);
    ++attaches[std::this_thread::get_id()];
  });
  engine::JavaClass sdk("com.pnxa.sdk.base.ZQSDK");
  sdk.AddStatic("iNCn", "()I", [](const JavaArgs&) { return 1; });
  Bridge::RegisterClass(sdk);

  std::atomic<int> wrong{0};
  std::vector<std::jthread> callers;
  for (int t = 0; t < kThreads; ++t)
    callers.emplace_back([&wrong] {
      for (int i = 0; i < 200; ++i)
        if (Bridge::CallStatic<int>("com.pnxa.sdk.base.ZQSDK", "iNCn", "()I") != 1) ++wrong;
    });
  for (int i = 0; i < 50; ++i) {  // other classes come and go meanwhile
    engine::JavaClass other("com.zenquil.zqabtest.ZQABTest");
    other.AddStatic("getAbConfigToInt", "(Ljava/lang/String;I)I", [](const JavaArgs& a) { return a[1]; });
    Bridge::RegisterClass(other);
    Bridge::UnregisterClass("com.zenquil.zqabtest.ZQABTest");
  }
  for (auto& c : callers) c.join();

  EXPECT_EQ(wrong.load(), 0);
  // The main thread makes no static calls here, so it must not appear: eight entries, each with
  // one attach for 200 calls.
  EXPECT_EQ(attaches.size(), static_cast<size_t>(kThreads));
  for (auto& [id, n] : attaches) EXPECT_EQ(n, 1);
}

}  // namespace
