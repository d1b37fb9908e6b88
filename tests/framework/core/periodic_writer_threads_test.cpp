// The stores' background writer: newest request wins, a failed write is
// written again on the next pass, orderly exit writes what is pending, a drop
// or a discard does not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/PeriodicWriter.h"

namespace {

using ZQGameFramework::Core::PeriodicWriter;
using ZQGameFramework::Core::PeriodicWriterBase;

// A disk that records what reached it and can be made to fail.
struct Disk {
  std::mutex mutex;
  std::vector<int> written;
  std::atomic<bool> failing{false};
  std::atomic<int> attempts{0};
  bool Write(int value) {
    ++attempts;
    if (failing) return false;
    std::lock_guard lock(mutex);
    written.push_back(value);
    return true;
  }
  std::vector<int> Written() {
    std::lock_guard lock(mutex);
    return written;
  }
};

// Passes run only when a test asks for one.
std::unique_ptr<PeriodicWriter<int>> MakeWriter(Disk& disk) {
  auto writer = std::make_unique<PeriodicWriter<int>>([] { return std::chrono::hours(1); },
                                                      [&disk](const int& v) { return disk.Write(v); });
  writer->WaitForPass();  // the pass that runs as it starts
  return writer;
}

TEST(PeriodicWriter, OnePassWritesOnlyTheNewestRequest) {
  Disk disk;
  auto writer = MakeWriter(disk);
  for (int v = 1; v <= 5; ++v) writer->Request(v);
  writer->WaitForPass();
  writer->WaitForPass();  // nothing pending: nothing written
  EXPECT_EQ(disk.Written(), (std::vector<int>{5}));
}

TEST(PeriodicWriter, AFailedWriteIsTriedAgainUnlessANewerRequestCame) {
  Disk disk;
  auto writer = MakeWriter(disk);
  disk.failing = true;
  writer->Request(1);
  writer->WaitForPass();
  writer->WaitForPass();
  EXPECT_EQ(disk.attempts, 2);
  EXPECT_TRUE(writer->HasPending());
  disk.failing = false;
  writer->WaitForPass();
  EXPECT_EQ(disk.Written(), (std::vector<int>{1}));

  disk.failing = true;
  writer->Request(2);
  writer->WaitForPass();
  writer->Request(3);  // replaces the failed one
  disk.failing = false;
  writer->WaitForPass();
  EXPECT_EQ(disk.Written(), (std::vector<int>{1, 3}));
}

TEST(PeriodicWriter, ShutdownAllWritesWhatIsPendingAndLaterRequestsStay) {
  Disk a, b;
  auto first = MakeWriter(a);
  auto second = MakeWriter(b);
  first->Request(7);
  second->Request(8);
  PeriodicWriterBase::ShutdownAll();
  EXPECT_EQ(a.Written(), (std::vector<int>{7}));
  EXPECT_EQ(b.Written(), (std::vector<int>{8}));
  EXPECT_FALSE(first->Running());
  first->Request(9);
  first->WaitForPass();  // returns at once: the writer has ended
  EXPECT_EQ(a.Written(), (std::vector<int>{7}));
}

TEST(PeriodicWriter, DiscardAndADropLoseOnlyThePendingRequest) {
  Disk disk;
  auto writer = MakeWriter(disk);
  writer->Request(1);
  writer->Discard();
  writer->WaitForPass();
  EXPECT_TRUE(disk.Written().empty());
  writer->Request(2);
  writer.reset();  // as a crash: not written
  EXPECT_TRUE(disk.Written().empty());
}

TEST(PeriodicWriter, RequestsFromManyThreadsEndInTheLastOne) {
  Disk disk;
  auto writer = MakeWriter(disk);
  std::vector<std::jthread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&writer, t] {
      for (int i = 0; i < 200; ++i) writer->Request(t * 1000 + i);
    });
  threads.clear();
  writer->Request(-1);
  writer->Shutdown();
  ASSERT_FALSE(disk.Written().empty());
  EXPECT_EQ(disk.Written().back(), -1);
}

}  // namespace
