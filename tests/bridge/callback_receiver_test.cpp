// The receiver of native answers: reading the answer strings, the hand-over
// through its main-thread queue, and deliveries that find no receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/ZQSDKCallBackHelper.h"
#include "bridge/ZQSDKLoom.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "framework/core/Loom.h"
#include "tests/bridge/BridgeFixture.h"

namespace {
using bridge_fixture::BridgeTest;
using ZENQUIL::ZQSDKFramework::ZQSDKLoom;
namespace Bridge = engine::JavaBridge;

class ReceiverTest : public BridgeTest {
 protected:
  // The order matters: the simulator is registered first, then its scripted consent answer is
  // removed, and only then is the receiver created, because it sends its registrations as it
  // wakes.
  void SetUp() override {
    BridgeTest::SetUp();
    bridge_fixture::EditScript([](native_sim::Script& s) { s.consentAnswer.reset(); });  // the tests send their own
    receiver = ZQSDKCallBackHelper::GetInstance();
    Step();  // the queue's first step
  }
  // Delivers one answer by name and runs the frames that fire it.
  void Answer(const std::string& method, const std::string& value) {
    Bridge::SendMessage("ZQSDKCallBackHelper", method, value);
    // Two frames are needed. The first delivers the message after the queue has already stepped,
    // and the second runs the queue's step that fires the event.
    Step(2);
  }
  ZQSDKCallBackHelper* receiver = nullptr;
};

// The flag is the text before the first "#", the privacy address runs to the second, and the
// vendor address takes the rest. A flag that does not read as a 32-bit integer becomes 0 and logs
// one error, yet the event still fires with both addresses. A wholly empty answer gives the
// defaults without an error, while "#p#v" has an empty flag field and does log one.
TEST_F(ReceiverTest, ConsentAnswersReadFlagAndTwoAddresses) {
  struct Case {
    std::string answer;
    int flag;
    std::string privacy, vendor;
    bool error;
  };
  const std::vector<Case> cases = {
      {"", 0, "", "", false},
      {"1#https://p.example#https://v.example", 1, "https://p.example", "https://v.example", false},
      {"0#p#v", 0, "p", "v", false},
      {" -3 #p#v", -3, "p", "v", false},
      // The vendor address is the rest of the answer, "#" included.
      {"1#p#https://v.example/#frag#x", 1, "p", "https://v.example/#frag#x", false},
      // Fewer fields keep their empty defaults and still fire.
      {"1", 1, "", "", false},
      {"1#p", 1, "p", "", false},
      {"#p#v", 0, "p", "v", true},
      {"yes#p#v", 0, "p", "v", true},
      {"2147483648#p#v", 0, "p", "v", true},
      {"1.5#p#v", 0, "p", "v", true},
  };
  std::vector<std::tuple<int, std::string, std::string>> fired;
  receiver->delGDPR += [&](int32_t f, const std::string& p, const std::string& v) { fired.emplace_back(f, p, v); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    fired.clear();
    // The capture lives for one case, so the exact comparison below sees only the errors of that
    // answer.
    engine::LogCapture log;
    Answer("SetGDPRCallBack", c.answer);
    // A fatal check, because the next line reads the first element.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], std::make_tuple(c.flag, c.privacy, c.vendor));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              c.error ? std::vector<std::string>{"-----SetGDPRCallBack-----Invalid params :" + c.answer}
                      : std::vector<std::string>{});
  }
}

// Only the first "#" separates here, so 2#{"t":"a#b"} gives the result 2 and keeps the "#" inside
// the JSON text. Without a "#", as in "-1", the JSON text is empty. An unreadable result becomes 0
// with an error, and the text after it is still passed on.
TEST_F(ReceiverTest, RankAnswersReadResultAndTheWholeJsonText) {
  struct Case {
    std::string method;
    std::string answer;
    int result;
    std::string json;
    bool error;
  };
  const std::vector<Case> cases = {
      {"OnActiveRankClaimRewardCallBack", "", 0, "", false},
      {"OnActiveRankGetActiveTimeCallBack", "1#{\"rank\":3}", 1, "{\"rank\":3}", false},
      {"OnActiveRankJoinCallBack", "2#{\"t\":\"a#b\"}", 2, "{\"t\":\"a#b\"}", false},
      {"OnActiveRankUploadScoreCallBack", "-1", -1, "", false},
      {"OnActiveRankUploadScoreCallBack", "ok#{}", 0, "{}", true},
  };
  std::vector<std::pair<int, std::string>> fired;
  // One collector serves four events, so the list is cleared for each case and must then hold
  // exactly one pair.
  auto collect = [&](int32_t n, const std::string& j) { fired.emplace_back(n, j); };
  receiver->delRankTryClaimReward += collect;
  receiver->delRankGetActiveTime += collect;
  receiver->delRankJoin += collect;
  receiver->delRankUploadScore += collect;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.answer);
    fired.clear();
    engine::LogCapture log;
    Answer(c.method, c.answer);
    EXPECT_EQ(fired, (std::vector<std::pair<int, std::string>>{{c.result, c.json}}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "-----" + c.method + "-----Invalid params :" + c.answer),
              c.error ? 1 : 0);
  }
}

// An empty answer counts as unreadable here and logs an error, unlike an empty consent or rank
// answer. Four answers still fire four times: " +7 " reads as 7, and the two unreadable ones give
// 0.
TEST_F(ReceiverTest, TheIsNeedDownloadAnswerIsOneInteger) {
  std::vector<int> fired;
  receiver->delFirebaseIsNeedDownloadFile += [&](int32_t n) { fired.push_back(n); };
  engine::LogCapture log;
  // The odd spelling in the method name is part of the contract. Names are matched exactly, so it
  // has to stay the same here, in the receiver and in the registration of type 61.
  for (const char* answer : {"1", " +7 ", "", "x"}) Answer("OnFirebaeIsNeedDownloadFileCallBack", answer);
  EXPECT_EQ(fired, (std::vector<int>{1, 7, 0, 0}));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"-----OnFirebaeIsNeedDownloadFileCallBack-----Invalid params :",
                                      "-----OnFirebaeIsNeedDownloadFileCallBack-----Invalid params :x"}));
}

// "continue#1" arrives whole, because these answers are not split at "#". An empty text still
// fires its event, and events without data drop whatever text came along.
TEST_F(ReceiverTest, PlainAnswersPassTheirTextAndDatalessOnesIgnoreIt) {
  std::vector<std::string> fired;
  receiver->delRewardVideoShouldEarnReward += [&](const std::string& t) { fired.push_back("earned " + t); };
  receiver->delRewardVideoNotEarnReward += [&](const std::string& t) { fired.push_back("refused " + t); };
  receiver->delFullScreenAdShow += [&] { fired.push_back("show"); };
  receiver->delNewIntent += [&](const std::string& d) { fired.push_back("intent " + d); };
  Answer("OnRewardedVideoFinishCallBack", "continue#1");
  Answer("OnRewardedVideoFailCallBack", "");
  Answer("OnBigAdStartCallBack", "ignored");
  Answer("OnNewIntentCallBack", "a=b");
  Answer("OnBigAdCloseCallBack", "");  // no subscriber: nothing happens
  EXPECT_EQ(fired, (std::vector<std::string>{"earned continue#1", "refused ", "show", "intent a=b"}));
}

TEST_F(ReceiverTest, AnswersFireInTheQueuesNextStepInArrivalOrderAlsoForLateSubscribers) {
  std::vector<std::string> fired;
  Bridge::SendMessage("ZQSDKCallBackHelper", "BannerShowCallBack", "");
  Bridge::SendMessage("ZQSDKCallBackHelper", "BannerClickCallBack", "");
  // Read before the first of two steps; the counter goes up by one with each step of the queue,
  // hence before + 2 at the end.
  int64_t before = ZQSDKLoom::GetInstance()->curFrameIndexValue();
  Step();  // delivered in the inbox phase, after the queue's step of this frame
  EXPECT_TRUE(fired.empty());
  // Subscribed after the answers arrived, before their step runs.
  receiver->delBannerShow += [&] { fired.push_back("show"); };
  receiver->delBannerClick += [&] { fired.push_back("click"); };
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"show", "click"}));
  EXPECT_EQ(ZQSDKLoom::GetInstance()->curFrameIndexValue(), before + 2);
}

// Both answers wait for the same step of the queue. The exception of the first subscriber is
// caught and logged for its own answer, so the second answer still fires.
TEST_F(ReceiverTest, AFailingSubscriberDoesNotLoseTheOtherAnswersOfItsStep) {
  std::vector<std::string> fired;
  receiver->delBannerShow += [] { throw std::runtime_error("subscriber failed"); };
  receiver->delBannerFailed += [&] { fired.push_back("failed"); };
  engine::LogCapture log;
  Bridge::SendMessage("ZQSDKCallBackHelper", "BannerShowCallBack", "");
  Bridge::SendMessage("ZQSDKCallBackHelper", "BannerFailedCallBack", "");
  Step(2);
  EXPECT_EQ(fired, std::vector<std::string>{"failed"});
  EXPECT_TRUE(log.Contains("subscriber failed"));
}

// A message needs both a known object and a known method name. Each miss leaves one warning of the
// form object.method, and no event fires.
TEST_F(ReceiverTest, AnswersToUnknownObjectsOrMethodsAreDroppedAndLogged) {
  std::vector<std::string> fired;
  receiver->delBannerShow += [&] { fired.push_back("show"); };
  engine::LogCapture log;
  Bridge::SendMessage("NoSuchObject", "BannerShowCallBack", "");
  Bridge::SendMessage("ZQSDKCallBackHelper", "NoSuchCallBack", "");
  Bridge::SendMessage("ZQSDKCallBackHelper", "bannershowcallback", "");  // names are exact
  Step(2);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "NoSuchObject.BannerShowCallBack"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ZQSDKCallBackHelper.NoSuchCallBack"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ZQSDKCallBackHelper.bannershowcallback"), 1);
  // An answer type nobody registered is dropped by the native side.
  EXPECT_FALSE(native_sim::SendAnswer(69, "1#[]"));
}

TEST_F(ReceiverTest, TheSdkQueueCountsItsIdsApartFromTheFrameworksQueue) {
  auto* sdkQueue = ZQSDKLoom::GetInstance();
  auto* loom = ZQGameFramework::Core::Loom::GetInstance();
  EXPECT_NE(static_cast<void*>(sdkQueue), static_cast<void*>(loom));
  // The first id of the framework's queue is 1 although the receiver's own queue has already been
  // running, so the two do not share a counter.
  EXPECT_EQ(loom->QueueOnMainThread([] {}, 0), 1);
  EXPECT_EQ(sdkQueue->object()->name(), "ZQSDKLoom");
  EXPECT_EQ(sdkQueue->object()->parent()->name(), "ZQSDKMonoSingleton");
  EXPECT_EQ(receiver->object()->parent()->name(), "ZQSDKMonoSingleton");
}

}  // namespace
