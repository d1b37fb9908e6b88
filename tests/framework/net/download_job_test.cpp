/*
 * Runs downloads against the loopback server and judges them by what can be seen from outside: the
 * callbacks, the files left on disk, the log lines and the requests the server recorded. Several
 * tests walk a table of cases, where the kind column is the number passed to Start. The later
 * tests build archives with libzip, download them with unzipping on and check what reached the
 * target folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/net/DownloadFileMac.h"
#include "tests/framework/net/DownloadFixture.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using net_test::Outcome;
using net_test::Resource;
using ZQGameFramework::Download::DownloadFileMac;

namespace {

class DownloadJob : public net_test::DownloadTest {};

// One test per start kind.
class EveryKind : public net_test::DownloadTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryKind, FetchesTheFileAndReportsItOnce) {
  const int kind = GetParam();
  const std::string body = net_test::Bytes(300000);
  server.Serve("/f.bin", {.body = body});
  Outcome out;
  auto unit = Unit("/f.bin", "out/f.bin", &out);
  Start(kind, unit, &out);
  ASSERT_TRUE(Finish(out));
  // Extra frames give a wrongly repeated callback time to arrive, so that the counts below really
  // mean once.
  Step(3);
  EXPECT_EQ(out.completes, 1) << out.error;
  EXPECT_EQ(out.errors, 0);
  // The unit reports the same number that Start takes, so the two numberings have to stay in step.
  EXPECT_EQ(unit->downLoadType, kind);
  // Compared with == inside EXPECT_TRUE so that a failure does not print 300000 bytes.
  EXPECT_TRUE(net_test::ReadFile(unit->savePath) == body);
  EXPECT_FALSE(fs::exists(unit->savePath + ".temp"));
  EXPECT_EQ(unit->size, static_cast<int64_t>(body.size()));
  if (kind == 1) {
    EXPECT_TRUE(out.syncResult);
    EXPECT_TRUE(out.progress.empty());  // DownloadSync calls no callback
  } else {
    ASSERT_FALSE(out.progress.empty());
    EXPECT_EQ(out.progress.back().first, 300000);
    EXPECT_EQ(out.progress.back().second, 300000);
  }
}

// The upper bound is exclusive: kinds 0 to 6, one for each case in Start. A kind added there is
// covered only once this bound grows.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& info) { return "Kind" + std::to_string(info.param); });

TEST_F(DownloadJob, ResumesFromTheTemporaryFileOrStartsOverWhenRangesAreIgnored) {
  const std::string body = net_test::Bytes(200000, 3);
  struct Case {
    int kind;
    bool ignoreRanges;
    std::string range;  // of the first body request
  };
  // The temporary file holds 1000 bytes, so each resume begins at byte 1000. The kinds write the
  // end differently: 1 and 2 give the total size, which the server clamps to the last byte, 4
  // names the last byte itself, and 5 leaves the end open.
  const Case cases[] = {
      {1, false, "bytes=1000-200000"}, {1, true, "bytes=1000-200000"},
      {2, false, "bytes=1000-200000"}, {2, true, "bytes=1000-200000"},
      {4, false, "bytes=1000-199999"}, {4, true, "bytes=1000-199999"},
      {5, false, "bytes=1000-"},       {5, true, "bytes=1000-"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A path of its own for each case keeps the recorded ranges of the cases apart.
    std::string path = "/r" + std::to_string(n++);
    SCOPED_TRACE(path + " kind " + std::to_string(c.kind) + (c.ignoreRanges ? " ignoring ranges" : ""));
    server.Serve(path, {.body = body, .ignoreRanges = c.ignoreRanges});
    Outcome out;
    auto unit = Unit(path, "resume" + path + ".bin", &out);
    // Must be off, or the file prepared below would not be there to resume from.
    unit->clearTempFile = false;
    // The start of a temporary file; when the server ignores ranges the whole
    // file comes back and must replace it, not follow it.
    net_test::WriteFile(unit->savePath + ".temp", body.substr(0, 1000));
    Start(c.kind, unit, &out);
    ASSERT_TRUE(Finish(out));
    EXPECT_EQ(out.completes, 1) << out.error;
    std::string got = net_test::ReadFile(unit->savePath);
    // Appending a whole body to the old start would show up here as 201000 bytes instead of
    // 200000.
    EXPECT_EQ(got.size(), body.size());
    EXPECT_TRUE(got == body);
    auto ranges = Ranges(path);
    ASSERT_FALSE(ranges.empty());
    size_t first = c.kind == 1 ? 1 : 0;  // the blocking form probes with a plain GET first
    // Protects the index below; kind 1 needs two recorded GETs, its probe and the resumed request.
    ASSERT_GT(ranges.size(), first);
    EXPECT_EQ(ranges[first], c.range);
  }
}

TEST_F(DownloadJob, TemporaryFileOfTheWholeOrMoreThanTheWholeSize) {
  const std::string body = net_test::Bytes(50000, 5);
  server.Serve("/w.bin", {.body = body});
  struct Case {
    int kind;
    std::string temp;
    // Not used for kind 1, whose expected count is fixed at one below.
    int bodyRequests;  // GET requests that fetch body bytes
  };
  // With a temporary file of exactly the right size, kinds 2, 4 and 5 must finish without a single
  // GET.
  const Case cases[] = {
      {1, body, 0}, {2, body, 0}, {4, body, 0}, {5, body, 0},
      // longer than the file on the server: thrown away, fetched from byte 0
      {1, body + "stale tail", 0}, {2, body + "stale tail", 1}, {4, body + "stale tail", 1},
      {5, body + "stale tail", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n) + " kind " + std::to_string(c.kind));
    // The cases share one path, so the log keeps growing and only the difference belongs to this
    // case.
    int before = server.Count("/w.bin", "GET");
    Outcome out;
    auto unit = Unit("/w.bin", "whole" + std::to_string(n++) + ".bin", &out);
    unit->clearTempFile = false;
    net_test::WriteFile(unit->savePath + ".temp", c.temp);
    Start(c.kind, unit, &out);
    ASSERT_TRUE(Finish(out));
    EXPECT_EQ(out.completes, 1) << out.error;
    EXPECT_TRUE(net_test::ReadFile(unit->savePath) == body);
    int gets = server.Count("/w.bin", "GET") - before;
    // The blocking form always sends its probe GET (whose body it uses on a fresh start).
    EXPECT_EQ(gets, c.kind == 1 ? 1 : c.bodyRequests);
    if (c.bodyRequests == 1 && c.kind != 5 && c.kind != 1) {
      // The log is in order of arrival, so the last GET is the one this case sent. "bytes=0-"
      // shows that the overlong file was not resumed.
      auto ranges = Ranges("/w.bin");
      EXPECT_EQ(ranges.back().rfind("bytes=0-", 0), 0u) << ranges.back();
    }
  }
}

TEST_F(DownloadJob, ChunkedRoutineAsksForOneMegabyteRanges) {
  server.Serve("/big.bin", {.body = net_test::Bytes(2500000, 9)});
  Outcome out;
  auto unit = Unit("/big.bin", "big.bin", &out);
  Start(4, unit, &out);
  ASSERT_TRUE(Finish(out));
  EXPECT_EQ(out.completes, 1) << out.error;
  // Steps of 1048576 bytes: two full ranges, then 2097152 to 2499999, which is the remaining
  // 402848 bytes. Only GETs are listed, so a HEAD sent beforehand does not appear.
  EXPECT_EQ(Ranges("/big.bin"),
            (std::vector<std::string>{"bytes=0-1048575", "bytes=1048576-2097151", "bytes=2097152-2499999"}));
  EXPECT_EQ(fs::file_size(unit->savePath), 2500000u);
}

TEST_F(DownloadJob, Md5Checks) {
  struct Case {
    int kind;
    std::string md5;
    // Takes the expected digest from the response header instead of from the unit.
    bool s3;
    std::string header;
    bool completes;
  };
  // The right digest in upper case. The comparison respects case, so the cases that check against
  // it must fail.
  const std::string upper = "9E107D9D372BB6826BD81D3542A419D6";
  // In the last case the unit starts with a digest that would fail, but s3 is on and no header is
  // sent: the digest becomes empty, nothing is checked and the job completes.
  const Case cases[] = {
      {1, net_test::kFoxMd5, false, "", true},
      {2, net_test::kFoxMd5, false, "", true},
      {1, upper, false, "", false},
      {4, upper, false, "", false},
      {6, upper, false, "", false},
      {2, "", true, net_test::kFoxMd5, true},
      {5, "", true, "0123456789abcdef0123456789abcdef", false},
      {0, "", true, "", true},  // no header: nothing to check against
      {2, upper, true, "", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = "/m" + std::to_string(n++);
    SCOPED_TRACE(path + " kind " + std::to_string(c.kind));
    server.Serve(path, {.body = net_test::kFox, .md5Header = c.header});
    engine::LogCapture log;
    Outcome out;
    auto unit = Unit(path, "md5" + path + ".txt", &out);
    unit->md5 = c.md5;
    unit->isS3md5 = c.s3;
    Start(c.kind, unit, &out);
    ASSERT_TRUE(Finish(out));
    EXPECT_EQ(out.completes, c.completes ? 1 : 0);
    // Holds for both results: a rejected download leaves no temporary file to resume from.
    EXPECT_FALSE(fs::exists(unit->savePath + ".temp"));
    if (c.completes) {
      EXPECT_EQ(net_test::ReadFile(unit->savePath), net_test::kFox);
    } else {
      EXPECT_FALSE(fs::exists(unit->savePath));
      // Kind 1 gives back only a bool, so its error text is empty; the log line below is checked
      // for it too.
      if (c.kind != 1) {
        EXPECT_EQ(out.error, "DownloadFileMac CheckMd5 false " + unit->savePath + ".temp");
      }
      EXPECT_EQ(log.CountContaining(LogLevel::Error, "DownloadFileMac CheckMd5 false"), 1);
    }
    if (c.s3) {
      // The header replaces whatever the unit held, even when it is missing and the result is an
      // empty string.
      EXPECT_EQ(unit->md5, c.header);
    }
  }
}

TEST_F(DownloadJob, FailuresRetriesAndTheirErrors) {
  struct Case {
    int kind;
    Resource resource;
    // Read differently by the kinds. For kind 2 it is the number of tries after the first, so 2
    // gives three HEADs. For kinds 5 and 6 it is the total number of tries, with at least one
    // made: 3 gives three HEADs, while 0 or -1 still gives one request.
    int downErrorCount;
    bool completes;
    std::string error;  // the start of the error text; "{url}" stands for the address
    // HEADs and GETs together. Kind 2 with two failures needs three HEADs and one GET, so 4; kind
    // 6 sends no HEAD, so one failure and one success make 2.
    int requests;       // requests the server saw
  };
  const std::string body = net_test::Bytes(40000, 11);
  // A missing length and a 404 are final: those cases allow three errors, yet the server sees one
  // request. For kind 1 the error column is not compared here, because DownloadSync returns no
  // text; BlockingFormReportsItsErrorTexts checks those texts.
  const Case cases[] = {
      {1, {.body = body, .truncateAt = 1000}, 3, false, "下载中途出错:", 1},
      {1, {.body = body, .noLength = true}, 3, false, "获取文件长度为 0", 1},
      {1, {.body = body, .status = 404}, 3, false, "请求错误: ", 1},
      {2, {.body = body, .noLength = true}, 3, false, "请求错误: totalLengthStr null", 1},
      {4, {.body = body, .noLength = true}, 3, false, "请求错误: totalLengthStr null", 1},
      {5, {.body = body, .noLength = true}, 3, false,
       "DownloadFileMac DownloadCoroutineHandlerFile 2: totalLengthStr null {url}", 1},
      // failing HEADs are tried again after 3 s
      {2, {.body = body, .failTimes = 2}, 3, true, "", 4},
      {2, {.body = body, .failTimes = 1}, 0, false, "DownloadCoroutine 1 headRequest 0 {url} ", 1},
      {2, {.body = body, .failTimes = 9}, 2, false, "DownloadCoroutine 1 headRequest 2 {url} ", 3},
      {5, {.body = body, .failTimes = 2}, 3, true, "", 4},  // the third of three HEADs answers
      {5, {.body = body, .failTimes = 3}, 3, false, "DownloadCoroutineHandlerFile 1 headRequest 3 {url} ", 3},
      {5, {.body = body, .failTimes = 1}, -1, false, "DownloadCoroutineHandlerFile 1 headRequest 1 {url} ", 1},
      {6, {.body = body, .failTimes = 1}, 0, false, "DownloadCoroutineHandlerFileDirect downloadRequest 1 {url} ", 1},
      {6, {.body = body, .failTimes = 1}, 2, true, "", 2},
      // a body cut short fails the request
      {2, {.body = body, .truncateAt = 500}, 1, false, "DownloadCoroutine 2 downloadRequest 1 {url} ", 3},
      {4, {.body = body, .truncateAt = 500}, 0, false, "DownloadChunkCoroutine 2 downloadRequest 0 {url} ", 2},
      {6, {.body = body, .truncateAt = 500}, 1, false, "DownloadCoroutineHandlerFileDirect downloadRequest 1 {url} ",
       1},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = "/e" + std::to_string(n++);
    SCOPED_TRACE(path + " kind " + std::to_string(c.kind));
    server.Serve(path, c.resource);
    Outcome out;
    auto unit = Unit(path, "err" + path + ".bin", &out);
    unit->downErrorCount = c.downErrorCount;
    Start(c.kind, unit, &out);
    // Larger idle steps shorten the waits between tries: 3 s of frame time pass in about six idle
    // frames.
    ASSERT_TRUE(Finish(out, 0.5f));
    EXPECT_EQ(out.completes, c.completes ? 1 : 0) << out.error;
    std::string expected = c.error;
    // The address contains a port known only at run time, so it is filled in here; 5 is the length
    // of "{url}".
    if (auto at = expected.find("{url}"); at != std::string::npos) expected.replace(at, 5, unit->downUrl);
    if (!c.completes && c.kind != 1) {
      EXPECT_EQ(out.error.rfind(expected, 0), 0u) << out.error;
    }
    EXPECT_EQ(static_cast<int>(server.Requests(path).size()), c.requests);
    if (c.completes) {
      EXPECT_TRUE(net_test::ReadFile(unit->savePath) == body);
    } else {
      // A body that was cut short must never appear under the final name.
      EXPECT_FALSE(fs::exists(unit->savePath));
    }
  }
}

TEST_F(DownloadJob, BlockingFormReportsItsErrorTexts) {
  // Through a worker so that the error text reaches errorFunc.
  const std::string body = net_test::Bytes(40000, 12);
  struct Case {
    Resource resource;
    std::string error;
  };
  const Case cases[] = {
      {{.body = body, .truncateAt = 1000}, "下载中途出错:"},
      {{.body = body, .noLength = true}, "获取文件长度为 0"},
      {{.body = body, .status = 404}, "请求错误: HTTP/1.1 404"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = "/b" + std::to_string(n++);
    server.Serve(path, c.resource);
    Outcome out;
    auto unit = Unit(path, "blocking" + path, &out);
    Start(0, unit, &out);
    ASSERT_TRUE(Finish(out));
    EXPECT_EQ(out.errors, 1) << path;
    // Only the start is compared, since details may follow the fixed part.
    EXPECT_EQ(out.error.rfind(c.error, 0), 0u) << out.error;
    EXPECT_FALSE(fs::exists(unit->savePath + ".temp")) << path;
  }
}

TEST_F(DownloadJob, ARequestThatOutlivesItsTimeOutFails) {
  // 200 pieces of 1 KiB with 20 ms after each take at least 4 s, so the body is still arriving
  // when the time-out strikes. The HEAD has no body to wait for, which is why the error names the
  // second step.
  server.Serve("/slow.bin", {.body = net_test::Bytes(200 * 1024), .slowMs = 20});
  Outcome out;
  auto unit = Unit("/slow.bin", "slow.bin", &out);
  unit->timeOut = 1;
  // No further tries, so the first time-out is final and the count in the message is 0.
  unit->downErrorCount = 0;
  Start(2, unit, &out);
  ASSERT_TRUE(Finish(out));
  EXPECT_EQ(out.errors, 1);
  EXPECT_EQ(out.error.rfind("DownloadCoroutine 2 downloadRequest 0 " + unit->downUrl, 0), 0u) << out.error;
  EXPECT_FALSE(fs::exists(unit->savePath + ".temp"));
}

TEST_F(DownloadJob, UnrecognisedChunkSizeFallsBackToTheDefault) {
  server.Serve("/c.bin", {.body = net_test::Bytes(5000)});
  engine::LogCapture log;
  Outcome out;
  auto unit = Unit("/c.bin", "c.bin", &out);
  // A step of zero bytes could never move the range forward.
  unit->chunk = 0;
  Start(4, unit, &out);
  ASSERT_TRUE(Finish(out));
  EXPECT_EQ(out.completes, 1);
  // The 5000 bytes fit into one default chunk of 1048576, so a single range covers them.
  EXPECT_EQ(Ranges("/c.bin"), (std::vector<std::string>{"bytes=0-4999"}));
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "chunk 0 is not positive"), 1);
}

// ---- unzip ----

struct Entry {
  std::string name, content;
  bool link = false;
};

std::string MakeZip(const fs::path& scratch, const std::vector<Entry>& entries) {
  int err = 0;
  zip_t* za = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (auto& e : entries) {
    if (!e.name.empty() && e.name.back() == '/') {
      zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    // The last argument 0 leaves the buffer with the caller. libzip reads it only when the archive
    // is closed, so the entries must stay alive and unchanged until zip_close.
    zip_source_t* src = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
    zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    // Unix archives keep the file mode in the upper 16 bits of the external attributes, and
    // S_IFLNK there is what marks the entry as a symbolic link.
    if (e.link) zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  // The archive reaches the disk here, so it can be read back only afterwards.
  zip_close(za);
  return net_test::ReadFile(scratch);
}

class Unzip : public net_test::DownloadTest {
 protected:
  // Serves the archive and downloads it into unzip/ with unzipping on.
  Outcome Fetch(const std::string& archive, bool archiveInside = false, bool deleteAfter = false) {
    // Serving again replaces the earlier archive, which lets a test call Fetch repeatedly.
    server.Serve("/a.zip", {.body = archive});
    Outcome out;
    // Placed inside, the archive lies in the very folder that is emptied before extraction.
    auto unit = Unit("/a.zip", archiveInside ? "unzip/a.zip" : "a.zip", &out);
    unit->isUnzip = true;
    unit->unzipPath = Path("unzip").string();
    unit->isDeleAfterUnzip = deleteAfter;
    Start(2, unit, &out);
    // EXPECT rather than ASSERT, because ASSERT macros work only in functions that return void.
    EXPECT_TRUE(Finish(out));
    return out;
  }
};

TEST_F(Unzip, EmptiesTheTargetAndExtracts) {
  net_test::WriteFile(Path("unzip/old.txt"), "old");
  // A file in a subfolder shows that emptying goes deeper than the top level.
  net_test::WriteFile(Path("unzip/olddir/x.txt"), "x");
  std::string archive = MakeZip(Path("scratch.zip"), {{"a.txt", "A"}, {"sub/", ""}, {"sub/b.txt", "B"}});
  Outcome out = Fetch(archive);
  EXPECT_EQ(out.completes, 1) << out.error;
  EXPECT_EQ(net_test::ReadFile(Path("unzip/a.txt")), "A");
  EXPECT_EQ(net_test::ReadFile(Path("unzip/sub/b.txt")), "B");
  EXPECT_FALSE(fs::exists(Path("unzip/old.txt")));
  EXPECT_FALSE(fs::exists(Path("unzip/olddir")));
  EXPECT_TRUE(fs::exists(Path("a.zip")));
}

TEST_F(Unzip, SparesTheArchiveInsideTheTargetUnlessItIsToBeDeleted) {
  std::string archive = MakeZip(Path("scratch.zip"), {{"a.txt", "A"}});
  for (bool deleteAfter : {false, true}) {
    SCOPED_TRACE(deleteAfter ? "delete after" : "keep");
    net_test::WriteFile(Path("unzip/old.txt"), "old");
    Outcome out = Fetch(archive, true, deleteAfter);
    EXPECT_EQ(out.completes, 1) << out.error;
    EXPECT_EQ(net_test::ReadFile(Path("unzip/a.txt")), "A");
    EXPECT_EQ(fs::exists(Path("unzip/a.zip")), !deleteAfter);
    EXPECT_FALSE(fs::exists(Path("unzip/old.txt")));
    // The manager is a singleton that outlives this pass, and the next pass uses the same address
    // and save path.
    Manager()->ClearAllList();
  }
}

TEST_F(Unzip, RefusesArchivesThatWriteOutsideTheTarget) {
  struct Case {
    std::vector<Entry> entries;
    std::string why;
  };
  // The first archive begins with a valid entry: if ok.txt turned up, extraction would have begun
  // before the remaining names were checked. "sub/../../evil.txt" goes down one level and up two,
  // so it ends beside unzip/. The relative link leads one level higher still, out of the world's
  // folder.
  const Case cases[] = {
      {{{"ok.txt", "1"}, {"../evil.txt", "x"}}, "leaves the target folder"},
      {{{"sub/../../evil.txt", "x"}}, "leaves the target folder"},
      {{{"/tmp/evil-absolute.txt", "x"}}, "leaves the target folder"},
      {{{"link", "../../evil.txt", true}}, "points outside the target folder"},
      {{{"link", "/etc/passwd", true}}, "points outside the target folder"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(n++));
    net_test::WriteFile(Path("unzip/keep.txt"), "mine");
    engine::LogCapture log;
    Outcome out = Fetch(MakeZip(Path("scratch.zip"), c.entries));
    EXPECT_EQ(out.errors, 1);
    EXPECT_EQ(out.error.rfind("DownloadFileMac Unzip " + Path("unzip").string() + " Exception : ", 0), 0u) << out.error;
    // The middle of the message names the entry in its own way, so only the reason is searched
    // for.
    EXPECT_NE(out.error.find(c.why), std::string::npos) << out.error;
    EXPECT_FALSE(fs::exists(Path("evil.txt")));
    EXPECT_FALSE(fs::exists(world().dir().parent_path() / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/evil-absolute.txt"));
    EXPECT_FALSE(fs::exists(Path("unzip/ok.txt")));
    EXPECT_EQ(net_test::ReadFile(Path("unzip/keep.txt")), "mine");  // checked before anything is emptied
    Manager()->ClearAllList();
  }
}

// The download itself succeeds; the failure comes from the unzip step and must still reach
// errorFunc.
TEST_F(Unzip, ADamagedArchiveFailsTheJob) {
  Outcome out = Fetch("PK this is not an archive");
  EXPECT_EQ(out.errors, 1);
  EXPECT_EQ(out.error.rfind("DownloadFileMac Unzip ", 0), 0u) << out.error;
}

TEST_F(Unzip, LinksInsideTheTargetArePlainFiles) {
  // From sub/, "../a.txt" leads to unzip/a.txt, which is inside the target, so the archive is
  // accepted. The link's target text then becomes the content of an ordinary file.
  Outcome out = Fetch(MakeZip(Path("scratch.zip"), {{"a.txt", "A"}, {"sub/link", "../a.txt", true}}));
  EXPECT_EQ(out.completes, 1) << out.error;
  EXPECT_FALSE(fs::is_symlink(Path("unzip/sub/link")));
  EXPECT_EQ(net_test::ReadFile(Path("unzip/sub/link")), "../a.txt");
}

TEST_F(Unzip, EmptyingTheHomeFolderIsRefused) {
  const char* old = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards old is only
  // tested for null.
  std::string saved = old ? old : "";
  fs::path home = Path("home");
  net_test::WriteFile(home / "precious.txt", "keep me");
  // HOME points to a scratch folder, so a refusal that fails would cost only the file written
  // above.
  setenv("HOME", home.c_str(), 1);
  engine::LogCapture log;
  EXPECT_THROW(DownloadFileMac::DelectDir(home.string()), std::runtime_error);
  EXPECT_THROW(DownloadFileMac::DelectDir(home.string() + "/"), std::runtime_error);
  // The same folder in a third spelling. sub is never created, so the dots have to be resolved
  // without it.
  EXPECT_THROW(DownloadFileMac::DelectDir((home / "sub" / "..").string()), std::runtime_error);
  // Restored before the remaining checks; the EXPECT macros above do not return early, so this
  // line is reached even when one of them fails.
  if (old) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
  EXPECT_EQ(net_test::ReadFile(home / "precious.txt"), "keep me");
  // One line for each of the three refused calls.
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "DownloadFileMac DelectDir $"), 3);
}

}  // namespace
