/*
 * Runs downloads on worker threads and checks how their results come back to the main thread. Jobs
 * are started with DownloadAsync, DownloadTask or a blocking DownloadSync, and the main thread
 * then steps frames until the Outcomes are filled. Callbacks depend on those frames, while the
 * transfers do not. The tests also cover jobs that a worker refuses or cannot finish.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/net/DownloadFixture.h"

namespace fs = std::filesystem;
using net_test::Outcome;

namespace {

class DownloadWorkers : public net_test::DownloadTest {};

// Even jobs go through DownloadAsync and odd ones through DownloadTask, all in flight together.
TEST_F(DownloadWorkers, ParallelJobsHandTheirResultsToTheMainThread) {
  const int kJobs = 6;
  std::vector<std::string> bodies;
  for (int i = 0; i < kJobs; ++i) {
    // Size and seed differ per job, so a body delivered to the wrong unit would be noticed.
    bodies.push_back(net_test::Bytes(60000 + 1000 * i, i + 1));
    server.Serve("/p" + std::to_string(i), {.body = bodies.back(), .slowMs = i % 2 ? 1 : 0});
  }
  std::vector<Outcome> outs(kJobs);
  std::vector<net_test::DownloadUnitPtr> units;
  std::vector<std::shared_future<void>> tasks;
  const auto mainThread = std::this_thread::get_id();
  bool callbacksOnMain = true;
  for (int i = 0; i < kJobs; ++i) {
    auto unit = Unit("/p" + std::to_string(i), "par/" + std::to_string(i), &outs[i]);
    auto complete = unit->completeFunc;
    // The fixture's own callback is copied into the lambda because the local variable ends with
    // this loop pass; the rest is captured by reference and outlives the jobs.
    unit->completeFunc = [&, complete](net_test::DownloadUnit& u) {
      callbacksOnMain = callbacksOnMain && std::this_thread::get_id() == mainThread;
      complete(u);
    };
    units.push_back(unit);
    if (i % 2) tasks.push_back(Manager()->DownloadTask(unit));
    else Manager()->DownloadAsync(unit);
  }
  // The main thread blocks here without stepping a frame, so a future must become ready from the
  // worker's side alone. The callbacks come later, in the frames that Until runs.
  for (auto& task : tasks) ASSERT_EQ(task.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  ASSERT_TRUE(Until([&] {
    for (auto& o : outs)
      if (!o.Ended()) return false;
    return true;
  }));
  EXPECT_TRUE(callbacksOnMain);
  for (int i = 0; i < kJobs; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outs[i].completes, 1) << outs[i].error;
    // The unit records how it was started: 3 for DownloadTask, 0 for DownloadAsync.
    EXPECT_EQ(units[i]->downLoadType, i % 2 ? 3 : 0);
    EXPECT_TRUE(net_test::ReadFile(units[i]->savePath) == bodies[i]);
    ASSERT_FALSE(outs[i].progress.empty());
    EXPECT_EQ(outs[i].progress.back().first, static_cast<int64_t>(bodies[i].size()));
  }
  EXPECT_TRUE(Manager()->tables().runningJobs.IsEmpty());
}

TEST_F(DownloadWorkers, WorkerRefusalsAndFailures) {
  server.Serve("/slow", {.body = net_test::Bytes(120 * 1024), .slowMs = 4});
  server.Serve("/f", {.body = "file"});

  Outcome stopped;
  auto stop = Unit("/f", "stopped", &stopped);
  // Set before the start, the flag ends the job with an error and without a request.
  stop->isStop = true;
  Manager()->DownloadAsync(stop);

  // A job still running after its unit left the tables.
  Outcome first, second;
  auto a = Unit("/slow", "same", &first);
  Manager()->DownloadAsync(a);
  // The first job must be running before its unit is removed. The tables then no longer hold it
  // back, so the second job is admitted and fails on its worker because the first is still under
  // way.
  ASSERT_TRUE(Until([&] { return !Manager()->tables().runningJobs.IsEmpty(); }));
  Manager()->RemoveAllList("files");
  auto b = Unit("/slow", "same", &second);
  Manager()->DownloadTask(b);

  // A move that cannot happen: the final path is a folder with a file in it.
  net_test::WriteFile(Path("busy/inside.txt"), "x");
  Outcome broken;
  auto c = Unit("/f", "busy", &broken);
  Manager()->DownloadAsync(c);

  ASSERT_TRUE(Until([&] { return stopped.Ended() && first.Ended() && second.Ended() && broken.Ended(); }));
  EXPECT_EQ(stopped.error, "主动停止下载");
  EXPECT_EQ(second.error, "下载任务有相同下载地址");
  EXPECT_EQ(first.completes, 1) << first.error;
  EXPECT_EQ(broken.errors, 1);
  EXPECT_EQ(broken.error.rfind("DownloadFileMac Run ", 0), 0u) << broken.error;
  // The failed move must leave the folder's content as it was.
  EXPECT_EQ(net_test::ReadFile(Path("busy/inside.txt")), "x");
  EXPECT_EQ(server.Count("/f"), 1);  // the stopped unit never asked
}

TEST_F(DownloadWorkers, SyncDownloadOnAnotherThreadWhileFramesRun) {
  const std::string body = net_test::Bytes(150000, 4);
  server.Serve("/s", {.body = body});
  server.Serve("/r", {.body = body});
  auto sync = Unit("/s", "sync", nullptr);
  // The value -1 means still running; afterwards 0 or 1 holds the answer. It is atomic because the
  // worker writes it while the main thread polls it.
  std::atomic<int> result{-1};
  Manager();  // made on the main thread
  std::thread worker([&] { result = Manager()->DownloadSync(sync) ? 1 : 0; });
  Outcome routine;
  Start(4, Unit("/r", "routine", &routine));
  bool ok = Until([&] { return result.load() >= 0 && routine.Ended(); });
  // Join before the assertion: a failed ASSERT_TRUE returns from the test, and destroying a
  // joinable std::thread ends the process.
  worker.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(result.load(), 1);
  EXPECT_EQ(routine.completes, 1);
  EXPECT_TRUE(net_test::ReadFile(sync->savePath) == body);
}

}  // namespace
