/*
 * Tests two JSON request helpers against a local server: V2, which retries and has a total time
 * limit, and V1, which makes one try. A test fills a request record, passes it to the helper's
 * single instance and steps frames until the callback has run or IfExecute is set. The answer
 * comes back in the same record, as StatusCode and Response. Both helpers take the request token
 * from the settings, so the fixture puts it there before a test asks for an instance.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "framework/net/JsonRequestHelper.h"
#include "framework/net/JsonRequestHelperV2.h"
#include "tests/framework/net/NetFixture.h"

using engine::LogLevel;
using namespace ZQGameFramework::NetHelper;
using net_test::Resource;

namespace {

class JsonHelpers : public net_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Settings::Set("jsonRequestToken", kToken);
  }
  static inline const std::string kToken = "Abc123Def456Ghi789Jkl";

  // Builds a POST record whose callback raises the caller's counter; the counter is held by
  // pointer and must live until the request has ended.
  std::shared_ptr<JsonRequestInfoV2> V2(const std::string& path, int* calls) {
    auto info = std::make_shared<JsonRequestInfoV2>();
    info->Url = server.Url(path);
    info->Method = HttpMethodTypeV2::POST;
    info->JsonContent = R"({"q":1})";
    info->RespCallBack = [calls](JsonRequestInfoV2&) { ++*calls; };
    return info;
  }
};

// Three failures and then a success make four tries, with one callback at the end.
TEST_F(JsonHelpers, V2RetriesAFailingServerOneSecondApartAndLogsEachRetry) {
  server.Serve("/api", {.body = R"({"ok":true})", .failTimes = 3});
  engine::LogCapture log;
  int calls = 0;
  auto info = V2("/api", &calls);
  JsonRequestHelperV2::GetInstance()->Request(info);
  std::vector<double> tries;
  // A try is timed when a poll first sees the server's count rise. Polls are 0.05 s apart, which
  // is why the gaps below may run a little over one second, up to 1.2.
  ASSERT_TRUE(Until(
      [&] {
        while (static_cast<int>(tries.size()) < server.Count("/api")) tries.push_back(Now());
        return info->IfExecute;
      },
      0.05f));
  ASSERT_EQ(tries.size(), 4u);
  for (size_t i = 1; i < tries.size(); ++i) {
    // The tiny tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(tries[i] - tries[i - 1], 1.0 - 1e-6) << i;
    EXPECT_LT(tries[i] - tries[i - 1], 1.2) << i;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(info->StatusCode, 200);
  EXPECT_EQ(info->Response, R"({"ok":true})");
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "RetryCount: " + std::to_string(n) + " " + info->Url), 1) << n;
  // The count in the log is that of retries, not tries: four tries leave the numbers 1 to 3.
  EXPECT_EQ(log.CountContaining(LogLevel::Info, "RetryCount: 4"), 0);
  EXPECT_EQ(log.CountContaining(LogLevel::Info, "ReceiveMsgAsync " + info->Url), 1);
  EXPECT_TRUE(JsonRequestHelperV2::GetInstance()->pendingRequests.empty());
}

// When the tries run out, the record holds the status of the last one and the callback runs once.
TEST_F(JsonHelpers, V2GivesUpAfterItsRetriesWithTheLastTry) {
  struct Case {
    Resource resource;
    int retryCount;
    int tries;
    int64_t status;
    float timeoutAll;
  };
  // The number of tries is one more than RetryCount, so 3 gives 4. A negative count such as -2
  // behaves like 0 and gives one try, with the same total limit of 8 s.
  const Case cases[] = {
      {{.body = ""}, 3, 4, 200, 18},             // an empty 200 counts as a failed try
      {{.body = "x", .status = 503}, 3, 4, 503, 18},
      {{.body = "", .status = 500}, 0, 1, 500, 8},  // no retries: Timeout + 3
      {{.body = "y", .status = 404}, -2, 1, 404, 8},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = "/case" + std::to_string(n++);
    server.Serve(path, c.resource);
    int calls = 0;
    auto info = V2(path, &calls);
    info->RetryCount = c.retryCount;
    JsonRequestHelperV2::GetInstance()->Request(info);
    // The limit is worked out inside Request, so it can be read before a frame has passed.
    EXPECT_FLOAT_EQ(info->TimeoutAll, c.timeoutAll) << path;
    ASSERT_TRUE(Until([&] { return info->IfExecute; }, 0.25f)) << path;
    EXPECT_EQ(server.Count(path), c.tries) << path;
    EXPECT_EQ(info->StatusCode, c.status) << path;
    // The bodies "x" and "y" of the failed tries are not handed on.
    EXPECT_EQ(info->Response, "") << path;
    EXPECT_EQ(calls, 1) << path;
  }
}

// The slow body keeps the first try busy past the total limit, so the limit itself has to end the
// request.
TEST_F(JsonHelpers, V2TotalTimeoutFinishesAtOnceWith408) {
  server.Serve("/slow", {.body = net_test::Bytes(400 * 1024), .slowMs = 20});
  int calls = 0;
  auto info = V2("/slow", &calls);
  JsonRequestHelperV2::GetInstance()->Request(info);  // TimeoutAll 18 s
  // The loop would stop early if the callback came too soon, and the check after it would then
  // fail. After 18 steps of one second nothing is reported yet; the 19th step brings the 408.
  for (int i = 0; i < 18 && calls == 0; ++i) {
    Step(1, 1.0f);
    WaitWebRequests(2);
  }
  EXPECT_EQ(calls, 0);
  Step(1, 1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(info->StatusCode, 408);
  EXPECT_TRUE(info->IfExecute);
  EXPECT_TRUE(JsonRequestHelperV2::GetInstance()->pendingRequests.empty());
  server.Stop();  // the try still running ends with an error and changes nothing
  // The abandoned try has to end first, so that its late result really gets the chance to disturb
  // the record in the steps that follow.
  Until([] { return RunningWebRequests() == 0; }, 0.5f, 400);
  Step(10, 1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(info->StatusCode, 408);
}

// A record can be used again once its request has finished, but not while it is pending.
TEST_F(JsonHelpers, V2RecordSentAgainAfterItFinishedIsANewRequest) {
  server.Serve("/api", {.body = "{}"});
  int calls = 0;
  auto info = V2("/api", &calls);
  auto* helper = JsonRequestHelperV2::GetInstance();
  helper->Request(info);
  EXPECT_THROW(helper->Request(info), std::logic_error);  // still pending
  ASSERT_TRUE(Until([&] { return info->IfExecute; }));
  helper->Request(info);
  // Request resets the flag at once; otherwise the wait below would be satisfied by the first
  // answer.
  EXPECT_FALSE(info->IfExecute);
  EXPECT_EQ(helper->pendingRequests.size(), 1u);
  // The first request had id 0, and the refused call in between used none up.
  EXPECT_EQ(helper->pendingRequests.at(info), 1);  // ids count up per request
  ASSERT_TRUE(Until([&] { return info->IfExecute; }));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(server.Count("/api"), 2);
  EXPECT_TRUE(helper->pendingRequests.empty());
}

TEST_F(JsonHelpers, HeadersTokenAndVerbs) {
  server.Serve("/api", {.body = "{}"});
  engine::LogCapture log;
  auto* helper = JsonRequestHelperV2::GetInstance();
  // The content type is fixed to JSON, and a line break in a value would start a second header
  // line; both are refused by an exception.
  EXPECT_THROW(helper->SetHeader("Content-Type", "text/plain"), std::invalid_argument);
  EXPECT_THROW(helper->SetHeader("X-Extra", "a\r\nX-Injected: 1"), std::invalid_argument);
  helper->SetHeader("X-Extra", "1");
  EXPECT_EQ(FindHeader(helper->requestHeaders, "Content-Type"), "application/json");

  int calls = 0;
  auto info = V2("/api", &calls);
  // A method value of 0 is logged as an error, yet the request still goes out, as a GET that
  // carries its JSON body.
  info->Method = static_cast<HttpMethodTypeV2>(0);
  helper->Request(info);
  ASSERT_TRUE(Until([&] { return info->IfExecute; }));
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "Method null"), 1);
  auto seen = server.Requests("/api");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].body, R"({"q":1})");
  // Recorded header names are looked up in lower case, whatever spelling the helper used.
  EXPECT_EQ(seen[0].headers["x-zq-token"], kToken);
  EXPECT_EQ(seen[0].headers["content-type"], "application/json");
  EXPECT_EQ(seen[0].headers["x-extra"], "1");
  EXPECT_EQ(seen[0].headers["user-agent"], JsonRequest::kUserAgent);
  // The token has to reach the server but must not appear in a log line.
  for (auto& line : log.Lines()) EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;

  const std::pair<HttpMethodType, std::string> verbs[] = {
      {HttpMethodType::GET, "GET"}, {HttpMethodType::PUT, "PUT"},
      {HttpMethodType::POST, "POST"}, {HttpMethodType::DELETE, "DELETE"}};
  for (auto& [method, verb] : verbs) {
    auto v1 = std::make_shared<HttpReqInfo>();
    v1->Url = server.Url("/api");
    v1->Method = method;
    bool done = false;
    // The flag is captured by reference and belongs to this loop pass, so the wait below must see
    // the callback before the pass ends.
    JsonRequestHelper::GetInstance()->Request(v1, [&](HttpReqInfo&) { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_EQ(server.Requests("/api").back().method, verb);
  }
}

// With such a token V1 sends nothing, but the caller still gets its callback.
TEST_F(JsonHelpers, ATokenWithALineBreakIsNeverSent) {
  server.Serve("/api", {.body = "{}"});
  engine::Settings::Set("jsonRequestToken", "abc\r\nX-Injected: 1");
  // The present instance is dropped and a frame passes, so the helper obtained below starts with
  // the changed setting.
  JsonRequestHelper::DestroyInstance();
  Step();
  auto v1 = std::make_shared<HttpReqInfo>();
  v1->Url = server.Url("/api");
  v1->Response = "before";
  bool done = false;
  JsonRequestHelper::GetInstance()->Request(v1, [&](HttpReqInfo&) { done = true; });
  ASSERT_TRUE(Until([&] { return done; }));
  EXPECT_EQ(server.Count("/api"), 0);
  // With no answer from a server the status is 0 and the record's earlier response text stays.
  EXPECT_EQ(v1->StatusCode, 0);
  EXPECT_EQ(v1->Response, "before");
}

// V1 reports the first result, good or bad. Its record's own callback runs before the one passed
// to Request.
TEST_F(JsonHelpers, V1MakesOneTryAndCallsBothCallbacks) {
  struct Case {
    Resource resource;
    int64_t status;
    std::string response;
    bool statusLine;
  };
  // The second resource would succeed on a fourth try, so status 500 together with a single
  // request shows that V1 does not retry. For an error status the old response text "kept"
  // survives and a ProtocolError line is logged.
  const Case cases[] = {
      {{.body = R"({"a":1})"}, 200, R"({"a":1})", false},
      {{.body = "{}", .failTimes = 3}, 500, "kept", true},
      {{.body = "gone", .status = 404}, 404, "kept", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string path = "/v1-" + std::to_string(n++);
    server.Serve(path, c.resource);
    engine::LogCapture log;
    auto info = std::make_shared<HttpReqInfo>();
    info->Url = server.Url(path);
    info->Method = HttpMethodType::POST;
    info->JsonContent = "{}";
    info->Response = "kept";
    std::vector<std::string> order;
    info->RespCallBack = [&](HttpReqInfo&) { order.push_back("record"); };
    JsonRequestHelper::GetInstance()->Request(info, [&](HttpReqInfo&) { order.push_back("request"); });
    ASSERT_TRUE(Until([&] { return order.size() == 2; })) << path;
    EXPECT_EQ(order, (std::vector<std::string>{"record", "request"}));
    EXPECT_EQ(server.Count(path), 1) << path;
    EXPECT_EQ(info->StatusCode, c.status) << path;
    EXPECT_EQ(info->Response, c.response) << path;
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "JsonRequestHelper " + std::to_string(c.status) + " -- ProtocolError"),
              c.statusLine ? 1 : 0)
        << path;
  }
}

}  // namespace
