/*
 * Checks how A/B test groups from two services travel to analytics: the tests script the groups,
 * send each service's answer by name and compare the journal of native calls with an expected
 * list. Each source reports its own groups at its first answer, as type 2 for ZQSABTestHelper and
 * type 1 for ZQDataTesterHelper. Once both have answered, a merged report of type 3 follows within
 * about a second. Groups must be scripted before the answer is sent, because the answer triggers
 * the lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "framework/core/ZQGFHelper.h"
#include "game/RuntimeParam.h"
#include "services/ZQDataTesterHelper.h"
#include "services/ZQSABTestHelper.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

using Calls = std::vector<std::string>;
using ZQGameFramework::Core::ZQGFHelper;

class ABReport : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A static switch that outlives the test, so TearDown turns it off again.
    ZQGFHelper::ShowLog = true;
    journal::native::Script([](native_sim::Script& s) { s.abAnswerFrame = -1; });  // answers come from the tests
    // Both helpers are created before any test sends a message, since Answer addresses them by
    // object name.
    ZQSABTestHelper::GetInstance();
    ZQDataTesterHelper::GetInstance();
  }
  void TearDown() override {
    ZQGFHelper::ShowLog = false;
    WorldTest::TearDown();
  }
  // Picks the service's map by name; any name other than "ZQSABTestWrapper" lands in the data
  // tester's map.
  static void Groups(const std::string& service, const std::string& key, const std::string& group) {
    journal::native::Script([&](native_sim::Script& s) {
      (service == "ZQSABTestWrapper" ? s.abTestConfigs : s.dataTesterConfigs)[key] = group;
    });
  }
  // A by-name answer of one of the services, delivered in the next frame.
  void Answer(const char* object, const char* method, const std::string& value) {
    engine::JavaBridge::SendMessage(object, method, value);
    Step();
  }
  // The A/B reports that reached the native side: public properties and events.
  static Calls Reports() {
    // Keeps the journal's order, which the comparisons rely on. User properties and ProfileSet are
    // left out, so id traffic does not disturb the report checks.
    Calls out;
    for (const auto& c : journal::native::All())
      if (c.starts_with("setTGAEventPublicProperties") || c.starts_with("ZQDataTestWrapper::SetHeaderInfo") ||
          c.find("zvb_abtest") != std::string::npos)
        out.push_back(c);
    return out;
  }
  // One report is six native calls: the type, then the list, then the event, each sent to both
  // analytics sides. Properties come before the event so that they are already set when it is
  // sent. Type 2 with one group gives {"abtest_type": 2} first and {"listabtest":
  // [{"aatest_zq_all": "g1"}]} second.
  static Calls Report(int type, const std::string& list) {
    const std::string typeText = "{\"abtest_type\": " + std::to_string(type) + "}";
    const std::string listText = "{\"listabtest\": [" + list + "]}";
    return {"setTGAEventPublicProperties(" + typeText + ")", "ZQDataTestWrapper::SetHeaderInfo(" + typeText + ")",
            "setTGAEventPublicProperties(" + listText + ")", "ZQDataTestWrapper::SetHeaderInfo(" + listText + ")",
            "TGAEvent(zvb_abtest, )", "ZQDataTestWrapper::OnEventV3(zvb_abtest, )"};
  }
};

struct SourceCase {
  const char* what;
  const char* country;
  bool tutorialDone;
  const char* list;  // "" = nothing reported
};

TEST_F(ABReport, EachSourceReportsItsGroupsOnceAtItsFirstAnswer) {
  const std::vector<SourceCase> cases = {
      {"everyone only", "DE", false, R"({"aatest_zq_all": "g1"})"},
      {"a US device, lower case", "us", false, R"({"aatest_zq_all": "g1","aatest_zq_localus": "u1"})"},
      {"past the tutorial", "GB", true, R"({"aatest_zq_all": "g1","aatest_zq_olduser": "o1"})"},
      {"all three", "US", true, R"({"aatest_zq_all": "g1","aatest_zq_localus": "u1","aatest_zq_olduser": "o1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A helper reports once in its lifetime, so each case needs a new one. The frame between the
    // two calls lets the old object go before its successor is made.
    ZQSABTestHelper::DestroyInstance();
    Step();
    ZQSABTestHelper::GetInstance();
    RuntimeParam::GetInstance().SetTutorialOff(c.tutorialDone);
    journal::native::Script([&](native_sim::Script& s) { s.country = c.country; });
    // All three groups are scripted in every case, so only the country and the tutorial flag
    // decide what is listed. For "GB" with the tutorial done, the localus group is skipped and the
    // olduser group is kept.
    Groups("ZQSABTestWrapper", "aatest_zq_all", "g1");
    Groups("ZQSABTestWrapper", "aatest_zq_localus", "u1");
    Groups("ZQSABTestWrapper", "aatest_zq_olduser", "o1");
    // Drops what the set-up of this case sent, leaving only the calls that the answer causes.
    journal::Clear();
    Answer("ZQSABTestHelper", "onRemoteAbConfigGet", "{}");
    EXPECT_EQ(Reports(), Report(2, c.list));
    EXPECT_TRUE(ZQSABTestHelper::GetInstance()->IsRemoteAbConfigGet);
    journal::Clear();
    Answer("ZQSABTestHelper", "onRemoteAbConfigGet", "{}");
    EXPECT_TRUE(Reports().empty()) << "only the first answer reports";
  }
}

// The data tester looks up keys without "zq" in them and reports as type 1. The device is set to
// US, so the localus key joins the list after the general one.
TEST_F(ABReport, TheDataTesterReportsItsOwnKeysAsTypeOne) {
  journal::native::Script([](native_sim::Script& s) { s.country = "US"; });
  Groups("ZQDataTestWrapper", "aatest_all", "t1");
  Groups("ZQDataTestWrapper", "aatest_localus", "t2");
  engine::LogCapture log;
  Answer("ZQDataTesterHelper", "onRemoteAbConfigGet", "cfg");
  EXPECT_EQ(Reports(), Report(1, R"({"aatest_all": "t1","aatest_localus": "t2"})"));
  EXPECT_TRUE(log.Contains("ZQDataTesterHelper:onRemoteAbConfigGet:cfg"));
  EXPECT_TRUE(log.Contains("aatest_localus : t2"));
}

// Country and tutorial flag allow every key, so the missing groups are the only reason for
// silence. The wait is long enough for the merged check to run as well.
TEST_F(ABReport, NoGroupsMeansNoReport) {
  journal::native::Script([](native_sim::Script& s) { s.country = "US"; });
  RuntimeParam::GetInstance().SetTutorialOff(true);
  Answer("ZQSABTestHelper", "onRemoteAbConfigGet", "{}");
  Answer("ZQDataTesterHelper", "onRemoteAbConfigGet", "{}");
  world().StepSeconds(5);
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(ZQSABTestHelper::GetInstance()->canUpdate) << "the merged check ran and ended";
}

TEST_F(ABReport, MergedReportFollowsBothAnswersWithinASecondAndOnlyOnce) {
  Groups("ZQSABTestWrapper", "aatest_zq_all", "g1");
  Groups("ZQDataTestWrapper", "aatest_all", "g2");
  Answer("ZQSABTestHelper", "onRemoteAbConfigGet", "{}");
  // Waits well beyond the one-second check, so a merged report that did not need both answers
  // would show up here.
  world().StepSeconds(4);
  Calls own = Report(2, R"({"aatest_zq_all": "g1"})");
  EXPECT_EQ(Reports(), own) << "no merged report while the data tester has not answered";

  journal::Clear();
  Answer("ZQDataTesterHelper", "onRemoteAbConfigGet", "{}");
  Calls tester = Report(1, R"({"aatest_all": "g2"})");
  EXPECT_EQ(Reports(), tester);
  // Slightly more than a second, so that the check is sure to have come round once. The merged
  // list puts the ZQSABTestHelper groups before those of the data tester.
  world().StepSeconds(1.1);
  Calls expected = tester;
  for (auto& c : Report(3, R"({"aatest_zq_all": "g1","aatest_all": "g2"})")) expected.push_back(c);
  EXPECT_EQ(Reports(), expected);
  world().StepSeconds(5);
  // Repeated answers add neither a source report nor a merged one, so the journal must still equal
  // the earlier list.
  Answer("ZQSABTestHelper", "onRemoteAbConfigGet", "{}");
  Answer("ZQDataTesterHelper", "onRemoteAbConfigGet", "{}");
  world().StepSeconds(2);
  EXPECT_EQ(Reports(), expected) << "once per run";
}

// The answers also arrive in the opposite order here. A source without groups still counts as
// having answered, and the merged list simply leaves it out.
TEST_F(ABReport, MergedReportAlsoWhenOnlyOneSourceFoundGroups) {
  Groups("ZQDataTestWrapper", "aatest_all", "g2");
  Answer("ZQDataTesterHelper", "onRemoteAbConfigGet", "{}");
  Answer("ZQSABTestHelper", "onRemoteAbConfigGet", "{}");
  // Removes the data tester's own report, so only the merged one is compared.
  journal::Clear();
  world().StepSeconds(1.1);
  EXPECT_EQ(Reports(), Report(3, R"({"aatest_all": "g2"})"));
}

// Both services deliver the same id, yet each analytics side receives it exactly once. Both
// arrivals are logged, but without the value.
TEST_F(ABReport, IdsGoToAnalyticsButNeverIntoTheLog) {
  engine::LogCapture log;
  const std::string ssid = "7f3c2a91-0d44-4e8b-b1aa-55c0e9d3f7b2";
  Answer("ZQDataTesterHelper", "onIdLoaded", ssid);
  Answer("ZQSABTestHelper", "onIdLoaded", ssid);
  const std::string text = "{\"DataTester_ID\": \"" + ssid + "\"}";
  EXPECT_EQ(journal::native::Of("setTGAUserProperties"), Calls{"setTGAUserProperties(" + text + ")"});
  EXPECT_EQ(journal::native::Of("ZQDataTestWrapper::ProfileSet"), Calls{"ZQDataTestWrapper::ProfileSet(" + text + ")"});
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "onIdLoaded"), 2);
  EXPECT_FALSE(log.Contains(ssid));
  // Looks for the first block of the id too, so a shortened id in the log would also fail.
  EXPECT_FALSE(log.Contains("7f3c2a91"));
}

}  // namespace
