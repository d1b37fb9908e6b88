/*
 * Checks the static calls of SDKManager by the exact text of the native calls they cause. A test
 * first sets the settings, texts and scripted native answers, then makes the call, and then
 * compares the journal, the prefs or the arguments handed to the process spawner. Settings,
 * LocalLanguage and RuntimeParam are shared state that the calls read, so they have to be filled
 * beforehand. Shares are delayed and need frames stepped before they appear, while the other calls
 * are checked right after they return.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"
#include "screens/LocalLanguage.h"
#include "services/SDKManager.h"
#include "tests/support/Journal.h"
#include "tests/support/World.h"

namespace {

using Calls = std::vector<std::string>;

class Facade : public testing_world::WorldTest {
 protected:
  // The base sets up the world before anything is changed in it. The values given here turn up
  // word for word in the expected calls, such as "com.example.game" and "123" in the rating and
  // the shares, so changing one means changing those texts too.
  void SetUp() override {
    WorldTest::SetUp();
    engine::Settings::Set("packageId", "com.example.game");
    engine::Settings::Set("storeId", "123");
    engine::Settings::Set("supportMail", "help@example.com");
    engine::Settings::Set("privacyMail", "privacy@example.com");
    engine::Settings::Set("emergencyMail", "rescue@example.com");
    journal::native::Script([](native_sim::Script& s) {
      s.versionName = "2.4.1";
      s.emailBody = "[device]";
    });
    // 100 empty texts give the tests valid slots to write to (23, 24 and 93) and remove what an
    // earlier test put there.
    LocalLanguage::TxtArray.assign(100, "");
  }
};

TEST_F(Facade, RateOnlineMarksThePromptDoneAndOpensTheRatingOfflineNothing) {
  journal::native::Script([](native_sim::Script& s) { s.networkConnected = 0; });
  SDKManager::Rate();
  EXPECT_EQ(journal::native::Count("rateAppSystem"), 0);
  EXPECT_FALSE(RuntimeParam::GetInstance().RateOff());
  // The default is 0 as well, so this holds both for a key never written and for a stored 0.
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyRate, 0), 0);

  journal::native::Script([](native_sim::Script& s) { s.networkConnected = 2; });  // any nonzero answer is online
  SDKManager::Rate();
  EXPECT_EQ(journal::native::Of("rateAppSystem"), Calls{"rateAppSystem(com.example.game, 123)"});
  EXPECT_TRUE(RuntimeParam::GetInstance().RateOff());
  EXPECT_EQ(engine::Prefs::GetInt(UserData::KeyRate, 0), 1);
}

TEST_F(Facade, SharesGoOutATenthOfASecondLater) {
  // The "{0}" is filled with the best score. The other text has no such mark: ShareByNumber
  // replaces each "20" in it, even inside a longer number, so with 15 the "200" becomes "150".
  LocalLanguage::TxtArray[23] = "My best is {0}!";
  LocalLanguage::TxtArray[24] = "I reached 20, then 20 again: 200";
  RuntimeParam::GetInstance().SetBestScore(5120);
  SDKManager::Share();
  SDKManager::ShareByNumber(15);
  // At 60 frames a second, five frames are about 0.083 s and seven about 0.117 s, one on each side
  // of the 0.1 s delay.
  Step(5);
  EXPECT_EQ(journal::native::Count("shareApp"), 0) << "not before 0.1 s";
  Step(2);
  EXPECT_EQ(journal::native::Of("shareApp"), (Calls{"shareApp(My best is 5120!, , com.example.game, 123)",
                                                 "shareApp(I reached 15, then 15 again: 150, , com.example.game, 123)"}));
}

TEST_F(Facade, SupportAndPrivacyMailsCarryTheVersionInTheirSubjects) {
  Calls opened;
  // Takes the place of starting a process. The mail address with its subject and body is the last
  // argument, and returning true reports that the start succeeded.
  engine::Application::SetSpawner([&](const std::vector<std::string>& argv, std::string&) {
    opened.push_back(argv.back());
    return true;
  });
  SDKManager::Email();
  SDKManager::PrivacyEmail();
  // The body is the scripted "[device]", percent-encoded with lower-case digits: "[" becomes %5b
  // and "]" becomes %5d.
  EXPECT_EQ(opened, (Calls{"mailto:help@example.com?subject=Skorvat_Android_v2.4.1_FeedBack&body=%5bdevice%5d",
                           "mailto:privacy@example.com?subject=Skorvat_Android_v2.4.1_PrivacyFeedBack&body=%5bdevice%5d"}));
}

// File names in the order they are created, and in the order the mail must list them.
struct AttachCase {
  std::vector<std::string> present;
  std::vector<std::string> attached;
};

TEST_F(Facade, EmergencyMailAttachesTheFilesThatExistInTheirOrder) {
  LocalLanguage::TxtArray[93] = "Please help: ";
  // The order in the mail is fixed: userdata.dat, userdataNoEncrypt.dat, PlayerPrefs.txt. The
  // cases create the files in another order to show that creation order does not matter.
  const std::vector<AttachCase> cases = {
      {{}, {}},
      {{"PlayerPrefs.txt", "userdata.dat"}, {"userdata.dat", "PlayerPrefs.txt"}},
      {{"userdataNoEncrypt.dat"}, {"userdataNoEncrypt.dat"}},
      {{"PlayerPrefs.txt", "userdataNoEncrypt.dat", "userdata.dat"},
       {"userdata.dat", "userdataNoEncrypt.dat", "PlayerPrefs.txt"}},
  };
  const std::string folder = engine::Folders::InternalFilesPath();
  for (const auto& c : cases) {
    // The folder is shared by the cases, so files of the one before must go. Removing a file that
    // does not exist only returns false and does not throw.
    for (const char* name : {"userdata.dat", "userdataNoEncrypt.dat", "PlayerPrefs.txt"})
      std::filesystem::remove(folder + "/" + name);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the mail is built.
    for (const auto& name : c.present) std::ofstream(folder + "/" + name) << "x";
    std::filesystem::create_directory(folder + "/userdataTmp.dat");  // not one of the three
    journal::Clear();
    SDKManager::SendEmergencyMail();
    std::string list;
    // Full paths joined by ";" with none at the end. Without files the list is empty and the call
    // shows "[]".
    for (const auto& name : c.attached) list += (list.empty() ? "" : ";") + folder + "/" + name;
    EXPECT_EQ(journal::native::Of("mailWithMultiAttach"),
              Calls{"mailWithMultiAttach(rescue@example.com, Skorvat_android_2.4.1_Emergency, Please help: [device], [" +
                    list + "])"});
  }
}

TEST_F(Facade, VibrationOffMakesNoNativeCall) {
  // The flag works in reverse: true switches vibration off.
  RuntimeParam::GetInstance().SetCloseShake(true);
  SDKManager::Shake();
  EXPECT_EQ(journal::native::Count("vibrate"), 0);
  RuntimeParam::GetInstance().SetCloseShake(false);
  SDKManager::Shake();
  EXPECT_EQ(journal::native::Of("vibrate"), Calls{"vibrate(6)"});
}

// A local time of day, a target time, and the wait expected between them.
struct DueCase {
  int hour, minute, second, millisecond;  // now, local
  int targetHour, targetMinute;
  int hours, minutes;
};

TEST_F(Facade, NotificationsAreDueInWholeHoursAndMinutesFromNow) {
  // The wait is cut down to whole minutes, but one below a minute counts as one. From 11:59:00.001
  // there are 23 h 59 min 59.999 s left, giving 23 and 59, while 30 s gives 0 and 1.
  const std::vector<DueCase> cases = {
      {8, 0, 0, 0, 11, 59, 3, 59},      // later today
      {11, 58, 30, 0, 11, 59, 0, 1},    // 30 s away: one minute, never 0 h 0 m
      {11, 58, 59, 999, 11, 59, 0, 1},  // a millisecond away
      {11, 59, 0, 0, 11, 59, 24, 0},    // exactly now: tomorrow
      {11, 59, 0, 1, 11, 59, 23, 59},   // just past: tomorrow, whole minutes
      {22, 15, 0, 0, 9, 0, 10, 45},     // over midnight
      {20, 59, 10, 0, 21, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // With an offset of one hour, a calculation in UTC would give a different wait. On 31
    // December, "tomorrow" also crosses into a new year.
    world().SetClockLocal(2025, 12, 31, c.hour, c.minute, c.second, 3600);  // one hour east of UTC
    world().AdvanceClock(c.millisecond);
    SDKManager::Due due = SDKManager::TimeUntil(c.targetHour, c.targetMinute);
    EXPECT_EQ(due.hours, c.hours) << c.hour << ":" << c.minute << ":" << c.second;
    EXPECT_EQ(due.minutes, c.minutes) << c.hour << ":" << c.minute << ":" << c.second;
  }
}

TEST_F(Facade, TheThreeDailyRemindersUseTheirTextsAndTimes) {
  world().SetClockLocal(2025, 6, 1, 10, 0, 0);
  LocalLanguage::NotifyRow = 0;
  LocalLanguage::NotifyArray.clear();
  // 17 texts are split 6, 6 and 5 over the reminders. The list before them has as many entries,
  // all empty: five semicolons separate six, four separate five. From 10:00 the waits lead to
  // 11:59, 21:00 and 9:00 the next day.
  for (int i = 0; i < 17; ++i) LocalLanguage::NotifyArray.push_back("t" + std::to_string(i));
  SDKManager::StartNotification();
  EXPECT_EQ(journal::native::Of("startNotificationNew"),
            (Calls{"startNotificationNew(1000, -1, 1, 59, [;;;;;], [t0;t1;t2;t3;t4;t5])",
                   "startNotificationNew(2000, -1, 11, 0, [;;;;;], [t6;t7;t8;t9;t10;t11])",
                   "startNotificationNew(3000, -1, 23, 0, [;;;;], [t12;t13;t14;t15;t16])"}));
}

TEST_F(Facade, QueriesUseTheNativeAnswerRules) {
  journal::native::Script([](native_sim::Script& s) {
    // 2 is chosen because it is nonzero without being 1. These two answers are stricter than the
    // network one, where 2 counts as online.
    s.anrDialog = 2;
    s.notificationEnabled = 2;
    s.versionCode = 37;
  });
  EXPECT_FALSE(SDKManager::CanShowMemoryInfo()) << "only 1 means yes";
  EXPECT_FALSE(SDKManager::IsNotifyEnable()) << "only 1 means yes";
  // Changes only the two answers named here. The version code stays 37 from the script before, and
  // the last check relies on that.
  journal::native::Script([](native_sim::Script& s) {
    s.anrDialog = 1;
    s.notificationEnabled = 1;
  });
  EXPECT_TRUE(SDKManager::CanShowMemoryInfo());
  EXPECT_TRUE(SDKManager::IsNotifyEnable());
  EXPECT_EQ(SDKManager::GetNowVersion(), "37");
}

// The mark in the prefs is what limits the event, so the second call finds 1 there and sends
// nothing.
TEST_F(Facade, TheLevelEventForFacebookGoesOutOncePerInstallation) {
  SDKManager::SendLevelEventToFB();
  SDKManager::SendLevelEventToFB();
  EXPECT_EQ(journal::native::Count("sendLevelEventToFB"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("ftcnjmaksgnaoign", 0), 1);
}

TEST_F(Facade, ScreenShotWritesAPngIntoThePersistentFolder) {
  SDKManager::ScreenShot();
  const std::string path = engine::Folders::PersistentDataPath() + "/texture.png";
  ASSERT_TRUE(std::filesystem::exists(path));
  std::ifstream in(path, std::ios::binary);
  // Zeroed, so that a file shorter than four bytes fails the comparison instead of leaving unset
  // characters in it. A PNG starts with a byte that is not text, followed by the letters "PNG",
  // hence the offset of 1.
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
