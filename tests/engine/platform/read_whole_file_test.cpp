// Whole-file reads with a limit: a file that never ends or one beyond its
// limit is a clear failure, never a process that runs out of memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ReadWholeFile.h"
#include "tests/support/World.h"

namespace {

using Status = engine::FileRead::Status;

class ReadWholeFileTest : public testing_world::WorldTest {
 protected:
  std::string Make(const std::string& name, const std::string& bytes) {
    const std::string path = (world().dir() / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Binary mode keeps the byte count exact, which the limit cases depend on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(ReadWholeFileTest, ReadsUpToTheLimitAndRefusesBeyondIt) {
  struct Case {
    const char* what;
    std::string path;
    size_t limit;
    Status status;
    std::string bytes;
  };
  // Four bytes pass a limit of 4; five are refused, and no partial bytes come back. Reading
  // /dev/zero never reaches an end, so the read itself has to stop once it passes 1 << 20
  // (1048576) bytes.
  const Case cases[] = {
      {"empty", Make("empty", ""), 4, Status::Ok, ""},
      {"at the limit", Make("four", "abcd"), 4, Status::Ok, "abcd"},
      {"one past it", Make("five", "abcde"), 4, Status::TooLarge, ""},
      {"a file that never ends", "/dev/zero", 1 << 20, Status::TooLarge, ""},
      {"missing", (world().dir() / "none").string(), 4, Status::Missing, ""},
      {"a folder", world().dir().string(), 4, Status::Failed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::FileRead r = engine::ReadWholeFile(c.path, c.limit);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.ok(), c.status == Status::Ok);
    if (!r.ok()) {
      // The message must name the path that failed.
      EXPECT_NE(r.error.find(c.path), std::string::npos) << r.error;
    }
  }
}

}  // namespace
