#pragma once
// A test world with a loopback server, frames that give the network time to
// answer, and the debug log switched on so that its lines can be checked.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/core/ZQGFHelper.h"
#include "framework/net/HttpTransfer.h"
#include "tests/framework/net/LoopbackServer.h"
#include "tests/support/World.h"

namespace net_test {

class NetTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ZQGameFramework::Core::ZQGFHelper::ShowLog = true;
  }
  void TearDown() override {
    server.Stop();
    ZQGameFramework::Core::ZQGFHelper::ShowLog = false;
    WorldTest::TearDown();
  }

  // Steps frames until done() holds. Frame time advances by idleDt only while
  // no request is on the wire, so waits measured in frame time do not depend
  // on how fast the loopback answers. Bounded in frames and in real time.
  bool Until(const std::function<bool()>& done, float idleDt = 1.0f / 60.0f, int maxFrames = 20000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < maxFrames && std::chrono::steady_clock::now() < deadline; ++i) {
      if (done()) return true;
      bool busy = ZQGameFramework::NetHelper::RunningWebRequests() > 0;
      Step(1, busy ? 0.0f : idleDt);
      if (busy) ZQGameFramework::NetHelper::WaitWebRequests(5);
      else if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  double Now() const { return engine::Runtime::Get().time(); }

  std::filesystem::path Path(const std::string& name) { return world().dir() / name; }

  LoopbackServer server;
};

// Deterministic bytes of the given length.
inline std::string Bytes(size_t n, unsigned seed = 7) {
  std::string out(n, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (auto& c : out) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return out;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& data) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << data;
}

// The MD5 of kFox, as published for it.
inline const std::string kFox = "The quick brown fox jumps over the lazy dog";
inline const std::string kFoxMd5 = "9e107d9d372bb6826bd81d3542a419d6";

}  // namespace net_test
