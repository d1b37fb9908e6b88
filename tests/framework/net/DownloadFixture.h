/*
 * Ties a download to an Outcome that its callbacks fill, then steps the world until that Outcome
 * has ended. A test serves a resource, calls Unit, Start and Finish in that order, and reads the
 * Outcome and the server's request log afterwards. The callbacks hold a plain pointer to the
 * Outcome, so it must live until the job can no longer call back.
 */
#pragma once
// Downloads against the loopback server: units that record what reached
// their callbacks, and a start by kind number.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/net/DownloadManager.h"
#include "tests/framework/net/NetFixture.h"

namespace net_test {

using ZQGameFramework::Download::DownloadManager;
using ZQGameFramework::Download::DownloadUnit;
using ZQGameFramework::Download::DownloadUnitPtr;

// What the callbacks of one unit saw.
struct Outcome {
  int completes = 0;
  int errors = 0;
  std::string error;
  std::vector<std::pair<int64_t, int64_t>> progress;
  bool syncResult = false;
  // One callback is enough, so a second could still follow; a test that means "exactly once" must
  // step further frames.
  bool Ended() const { return completes + errors > 0; }
};

class DownloadTest : public NetTest {
 protected:
  static DownloadManager* Manager() { return DownloadManager::GetInstance(); }

  DownloadUnitPtr Unit(const std::string& path, const std::string& saveName, Outcome* outcome) {
    auto unit = std::make_shared<DownloadUnit>();
    unit->downUrl = server.Url(path);
    unit->savePath = Path(saveName).string();
    unit->name = "files";
    if (outcome) {
      unit->completeFunc = [outcome](DownloadUnit&) { ++outcome->completes; };
      unit->errorFunc = [outcome](DownloadUnit&, const std::string& msg) {
        ++outcome->errors;
        outcome->error = msg;
      };
      unit->progressFunc = [outcome](DownloadUnit&, int64_t cur, int64_t all) {
        outcome->progress.emplace_back(cur, all);
      };
    }
    return unit;
  }

  // Starts unit as the given kind; DownloadSync's answer counts as its outcome.
  static void Start(int kind, const DownloadUnitPtr& unit, Outcome* outcome = nullptr, bool check = true) {
    DownloadManager* m = Manager();
    // A kind outside 0 to 6 starts nothing, and Finish would then wait until its limits run out.
    switch (kind) {
      case 0: m->DownloadAsync(unit, check); break;
      case 1: {
        bool ok = m->DownloadSync(unit, check);
        if (outcome) {
          outcome->syncResult = ok;
          // The answer is known on return, so Finish succeeds at its first check; error stays
          // empty because only a bool comes back.
          ++(ok ? outcome->completes : outcome->errors);
        }
        break;
      }
      case 2: m->DownloadCoroutine(unit, check); break;
      case 3: m->DownloadTask(unit, check); break;
      case 4: m->DownloadChunkCoroutine(unit, check); break;
      case 5: m->DownloadCoroutineHandlerFile(unit, check); break;
      case 6: m->DownloadCoroutineHandlerFileDirect(unit, check); break;
    }
  }

  bool Finish(const Outcome& outcome, float idleDt = 0.25f) {
    return Until([&] { return outcome.Ended(); }, idleDt);
  }

  // In order of arrival, with an empty string for a request that sent no Range header.
  std::vector<std::string> Ranges(const std::string& path, const std::string& method = "GET") const {
    std::vector<std::string> out;
    for (auto& seen : server.Requests(path))
      if (seen.method == method) out.push_back(seen.range);
    return out;
  }
};

}  // namespace net_test
