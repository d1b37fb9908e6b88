/*
 * Drives the download manager against a local test server and checks what it reports, what it
 * requests and what it keeps in its tables. A test serves a resource, builds a unit whose
 * callbacks write into an Outcome, hands it over with Start and a mode number, then moves time on
 * with Step or Until. Refusals and retries show up in three places: the Outcome, the server's
 * request count and the log. Since frame time is simulated, waits of many seconds can be measured
 * to within a few frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "tests/framework/net/DownloadFixture.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using net_test::Outcome;
using ZQGameFramework::Download::DownloadManager;

namespace {

class DownloadManagerTest : public net_test::DownloadTest {};

// A unit with automatic retry makes six tries: the first one and five retries, each after a longer
// wait. The error callback stays silent until the last try has failed.
TEST_F(DownloadManagerTest, FailingUnitIsRetriedAfter3_10_15_20_25SecondsThenReported) {
  server.Serve("/down", {.body = "x", .status = 500});
  Outcome out;
  auto unit = Unit("/down", "down.bin", &out);
  unit->autoDownloadAfterError = true;
  unit->downErrorCount = 0;  // each job gives up at its first failed request
  std::vector<double> starts;
  std::vector<int> errorsAtStart;
  Start(2, unit, &out);
  ASSERT_TRUE(Until(
      [&] {
        // This runs once per poll and notes the time when a new request has reached the server, so
        // a start is known to about one frame of 0.25 s. The error count is saved with it, to show
        // later that no failure had been reported by then.
        while (static_cast<int>(starts.size()) < server.Count("/down")) {
          starts.push_back(Now());
          errorsAtStart.push_back(out.errors);
        }
        return out.Ended();
      },
      0.25f));
  Step(200, 0.25f);  // and nothing more happens
  ASSERT_EQ(starts.size(), 6u);
  const double delays[] = {3, 10, 15, 20, 25};
  for (int i = 0; i < 5; ++i) {
    double gap = starts[i + 1] - starts[i];
    EXPECT_GE(gap, delays[i]) << i;
    // The slack is three frames of 0.25 s: the second gap, for example, may measure from 10 to
    // 10.75 s.
    EXPECT_LE(gap, delays[i] + 0.75) << i;
    EXPECT_EQ(errorsAtStart[i + 1], 0) << i;
  }
  EXPECT_EQ(out.errors, 1);
  // Finding the text at position 0 makes this a check of the message's start; the rest of the
  // message is free to vary.
  EXPECT_EQ(out.error.rfind("DownloadCoroutine 1 headRequest 0 ", 0), 0u) << out.error;
  EXPECT_EQ(server.Count("/down"), 6);
  // Giving up also switches off the unit's own retry flag and drops its retry entry.
  EXPECT_FALSE(unit->autoDownloadAfterError);
  EXPECT_FALSE(Manager()->RetryInfo(unit).has_value());
}

// The first two requests fail, and neither failure may reach the error callback; the Outcome sees
// just the final success.
TEST_F(DownloadManagerTest, RetryThatSucceedsEndsTheRetries) {
  server.Serve("/flaky", {.body = "payload", .failTimes = 2});
  Outcome out;
  auto unit = Unit("/flaky", "flaky.bin", &out);
  unit->autoDownloadAfterError = true;
  unit->downErrorCount = 0;
  Start(4, unit, &out);
  ASSERT_TRUE(Finish(out));
  EXPECT_EQ(out.completes, 1);
  EXPECT_EQ(out.errors, 0);
  EXPECT_EQ(net_test::ReadFile(unit->savePath), "payload");
  EXPECT_FALSE(Manager()->RetryInfo(unit).has_value());
}

// A unit is refused while its record runs, after it completed, and when another record already has
// the same target file. The second half covers units that wait for a retry, where the refusal is
// logged.
TEST_F(DownloadManagerTest, AdmissionRefusals) {
  server.Serve("/a", {.body = "aaa"});
  server.Serve("/bad", {.body = "x", .status = 500});
  engine::LogCapture log;
  Outcome first;
  auto unit = Unit("/a", "a.bin", &first);
  Start(2, unit, &first);
  Start(2, unit, &first);  // the same record while it runs
  ASSERT_TRUE(Finish(first));
  Step(3);
  Start(5, unit, &first);  // and after it completed
  Outcome other;
  // The address differs on purpose: had this unit been admitted, /bad would show a request.
  auto sameFile = Unit("/bad", "a.bin", &other);  // another address, the same file
  Start(6, sameFile, &other);
  Manager()->DownloadAsync(nullptr);
  Step(5);
  EXPECT_EQ(first.completes, 1);
  EXPECT_FALSE(other.Ended());
  EXPECT_EQ(server.Count("/a"), 2);  // one HEAD, one GET
  EXPECT_EQ(server.Count("/bad"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);  // silent refusals

  // A unit that waits for its automatic retry.
  Outcome waiting;
  auto retrying = Unit("/bad", "bad.bin", &waiting);
  retrying->autoDownloadAfterError = true;
  retrying->downErrorCount = 0;
  Start(2, retrying, &waiting);
  // Small steps of 0.01 s catch the unit while it waits, well before the 3 s to its first retry
  // have passed.
  ASSERT_TRUE(Until([&] { return Manager()->RetryInfo(retrying).has_value(); }, 0.01f));
  // This does not take the unit off the retry queue, so the Start that follows is still refused,
  // with the message numbered 1 for the same record.
  Manager()->RemoveErrorDownloadUnit(retrying);
  Start(2, retrying, &waiting);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "错误下载，1 已在自动检查队列中"), 1);
  // A different record with the same address and file gets the message numbered 2.
  auto twin = Unit("/bad", "bad.bin", nullptr);
  Start(0, twin);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "错误下载，2 已在自动检查队列中"), 1);
  auto sameFileOtherAddress = Unit("/a", "bad.bin", nullptr);
  Start(1, sameFileOtherAddress);  // admitted: only the pair of address and file is refused
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "已在自动检查队列中"), 2);
  // The file is read with no step after Start, so this relies on mode 1 having finished by the
  // time Start returns.
  EXPECT_EQ(net_test::ReadFile(Path("bad.bin")), "aaa");
  EXPECT_EQ(server.Count("/bad"), 1);
}

// Removing by name affects the units that carry that name, finished or waiting for a retry, and
// lets them be started again. Clearing empties the tables whatever the names.
TEST_F(DownloadManagerTest, RemoveAllListAndClearAllList) {
  server.Serve("/f", {.body = "file"});
  server.Serve("/bad", {.body = "x", .status = 500});
  std::vector<Outcome> outs(3);
  auto a1 = Unit("/f", "a1", &outs[0]);
  auto a2 = Unit("/f", "a2", &outs[1]);
  auto b1 = Unit("/f", "b1", &outs[2]);
  a1->name = a2->name = "a";
  b1->name = "b";
  for (auto& u : {a1, a2, b1}) Start(2, u);
  ASSERT_TRUE(Until([&] { return outs[0].Ended() && outs[1].Ended() && outs[2].Ended(); }));
  Outcome retryOut;
  auto a3 = Unit("/bad", "a3", &retryOut);
  a3->name = "a";
  a3->autoDownloadAfterError = true;
  a3->downErrorCount = 0;
  Start(2, a3);
  ASSERT_TRUE(Until([&] { return Manager()->RetryInfo(a3).has_value(); }, 0.01f));

  // An empty name and an unknown name remove nothing, so a1, a2, b1 and a3 are still there.
  Manager()->RemoveAllList("");
  Manager()->RemoveAllList("nobody");
  EXPECT_EQ(Manager()->tables().allJob.Keys().size(), 4u);
  Manager()->RemoveAllList("a");
  auto left = Manager()->tables().allJob.Keys();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], b1);
  EXPECT_FALSE(Manager()->RetryInfo(a3).has_value());
  // These 200 steps cover 50 s, far beyond the first retry delay of 3 s, so a surviving retry
  // would show up as a second request.
  Step(200, 0.25f);
  EXPECT_EQ(server.Count("/bad"), 1);  // its retry is gone
  EXPECT_FALSE(retryOut.Ended());
  Outcome again;
  // The new callback counts the second run apart from the first, which was recorded in outs[0].
  a1->completeFunc = [&](auto&) { ++again.completes; };
  Start(2, a1);  // admitted again
  ASSERT_TRUE(Finish(again));

  // Clearing forgets a routine job in flight: its end is never reported.
  server.Serve("/slow", {.body = net_test::Bytes(64 * 1024), .slowMs = 2});
  Outcome slow;
  auto s = Unit("/slow", "slow", &slow);
  Start(2, s);
  // Two frames of zero length let the job begin while its slow body is still on the way.
  Step(2, 0.0f);
  Manager()->ClearAllList();
  for (auto* map : {&Manager()->tables().allJob, &Manager()->tables().coroutineJobs,
                    &Manager()->tables().completedJobs, &Manager()->tables().failedJobs,
                    &Manager()->tables().runningJobs})
    EXPECT_TRUE(map->IsEmpty());
  // The transfer itself goes on after the clearing: the file still appears, but no callback
  // announces it.
  ASSERT_TRUE(Until([&] { return fs::exists(s->savePath); }));
  Step(5);
  EXPECT_FALSE(slow.Ended());
  EXPECT_TRUE(slow.progress.empty() || slow.progress.back().first < 64 * 1024);
}

TEST_F(DownloadManagerTest, RoutineJobIsReportedOneFrameAfterItEnds) {
  server.Serve("/f", {.body = "file"});
  Outcome out;
  std::vector<std::string> order;
  auto unit = Unit("/f", "f", &out);
  // Both callbacks are replaced so that their order can be compared as one list.
  unit->progressFunc = [&](auto&, int64_t cur, int64_t all) {
    order.push_back("progress " + std::to_string(cur) + "/" + std::to_string(all));
  };
  unit->completeFunc = [&](auto&) { order.push_back("complete"); };
  Start(2, unit);
  ASSERT_TRUE(Until([&] { return fs::exists(unit->savePath); }));
  // The routine ended in this frame's routine phase: the next step moves it,
  // the one after reports it.
  EXPECT_TRUE(order.empty() || order.back() != "complete");
  // Progress seen during the transfer is dropped here; what remains to be checked is the report
  // itself, which repeats the final progress (4 of 4 bytes) before completion.
  order.clear();
  Step();
  EXPECT_TRUE(order.empty());
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"progress 4/4", "complete"}));
}

// A synchronous download tells its failure through the return value alone; the callbacks stay
// silent, even after further frames.
TEST_F(DownloadManagerTest, SyncDownloadOfAnUnreachableAddressAnswersFalse) {
  Outcome out;
  auto unit = Unit("/x", "x", &out);
  unit->downUrl = net_test::LoopbackServer::RefusedUrl("/x");
  EXPECT_FALSE(Manager()->DownloadSync(unit));
  Step(3);
  EXPECT_FALSE(out.Ended());
  EXPECT_TRUE(out.progress.empty());
}

TEST_F(DownloadManagerTest, NetworkReachabilityAndContentServerSetting) {
  // The setting is text: "0" means no network, while "1" and "2" both count as active.
  for (auto [value, active] : {std::pair{"0", false}, {"1", true}, {"2", true}}) {
    engine::Settings::Set("networkReachability", value);
    EXPECT_EQ(DownloadManager::CheckNetworkActive(), active) << value;
  }
  engine::Settings::Set("configFileRootUrl", "https://content.example/cfg/");
  EXPECT_EQ(ZQGameFrameworkHelper::Download::DownloadConfig::ConfigFileRootUrl(), "https://content.example/cfg/");
}

}  // namespace
