/*
 * Runs a NotificationManager in the test world with the packed texts and reads from native_sim
 * what it handed over. The manager is stepped first without texts, then
 * LocalLanguage::ReadNotifyText is started, and exactly one string of three parts joined by '|'
 * must arrive and stay the only one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Folders.h"
#include "framework/utils/Utf8Text.h"
#include "native_sim/NativeSim.h"
#include "screens/LocalLanguage.h"
#include "screens/NotificationManager.h"
#include "tests/game/StartupFixture.h"

namespace {
struct Host : engine::Behaviour {};

class NotificationManagerTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    native_sim::RegisterAll();
    engine::Folders::SetDataPath(startup_fixture::PackedData().string());
  }
};
}  // namespace

TEST_F(NotificationManagerTest, HandsOverOneTextOfEachGroupOnce) {
  auto* host = engine::Object::Create("texts")->AddComponent<Host>();
  engine::Object::Create("notify")->AddComponent<NotificationManager>();
  Step(30);
  EXPECT_TRUE(native_sim::NotificationTexts().empty()) << "nothing goes out before the texts are read";
  engine::LogCapture log;
  host->StartRoutine(LocalLanguage::ReadNotifyText());
  world().StepSeconds(5);
  auto sent = native_sim::NotificationTexts();
  ASSERT_EQ(sent.size(), 1u);
  // Routine reports, not printed in a normal run.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Debug, NotificationManager::kLogPrefix), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Debug, "bytes of text"), 1);
  auto parts = utils_text::Split(sent[0], '|');
  ASSERT_EQ(parts.size(), 3u) << sent[0];
  // Third group first, then the first and the second.
  const std::pair<int, int> groups[] = {{12, 17}, {0, 6}, {6, 12}};
  // Which text of a group is picked is left open, so each part is only looked up in the set of its
  // group. The ranges exclude their end: {12, 17} means ids 12 to 16. Ids count from the start of
  // the current language's block, so the ranges hold for every language.
  for (int i = 0; i < 3; ++i) {
    std::set<std::string> group;
    for (int id = groups[i].first; id < groups[i].second; ++id) group.insert(LocalLanguage::GetNotifyContent(id));
    EXPECT_TRUE(group.count(std::string(parts[static_cast<size_t>(i)]))) << parts[static_cast<size_t>(i)];
  }
  world().StepSeconds(5);
  EXPECT_EQ(native_sim::NotificationTexts().size(), 1u) << "once per run";
}
