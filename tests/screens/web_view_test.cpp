// The privacy web view's message table and the erasing of the player's data:
// messages reach only the registered named actions, split at the first "?",
// a failing action is caught at the dispatcher; the page's delete request,
// sent by the simulator's script through the inbox, leaves no store file
// behind (not even after the exit's flush) and quits, also when the native
// side cannot clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "framework/core/PeriodicWriter.h"
#include "framework/utils/UserFileData.h"
#include "game/ItemModel.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/HomeUIPaths.h"
#include "screens/PlayerDataEraser.h"
#include "screens/WebViewTools.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/Journal.h"

namespace screens_test {
namespace {

using PrivacyWebViewTools::WebViewTools;
namespace fs = std::filesystem;

// What the recording actions saw: "name:parameter" ("name:-" when absent).
std::vector<std::string>& Seen() {
  // A function-local static, because the actions are plain function pointers and cannot capture a
  // test's own list. It outlives each test, so SetUp and the table loop clear it.
  static std::vector<std::string> seen;
  return seen;
}
// The dash keeps an absent parameter apart from an empty one: "OpenEmail" records "email:-", while
// "OpenEmail?" records "email:".
void Note(const char* name, const std::optional<std::string>& p) { Seen().push_back(std::string(name) + ":" + p.value_or("-")); }
void DeleteAction(const std::optional<std::string>& p) { Note("delete", p); }
void EmailAction(const std::optional<std::string>& p) { Note("email", p); }
void FailingAction(const std::optional<std::string>&) { throw std::runtime_error("the page broke"); }

// The action table is static and shared by the whole process, so it is emptied both before and
// after each test. Otherwise an action registered by one test would still answer in the next.
class WebViewTable : public ::testing::Test {
 protected:
  void SetUp() override {
    WebViewTools::ClearActions();
    Seen().clear();
    ASSERT_TRUE(WebViewTools::RegistJsInterfaceAction(WebViewTools::DELETE_PLAYER_DATA, &DeleteAction));
    ASSERT_TRUE(WebViewTools::RegistJsInterfaceAction(WebViewTools::OPEN_EMAIL, &EmailAction));
  }
  void TearDown() override { WebViewTools::ClearActions(); }
};

// For "OpenEmail?b?c" the name ends at the first question mark and the rest, "b?c", is handed over
// whole. Names must match exactly: a lower-case name, a path prefix or an empty name before the
// mark reaches no action. OnJsCall is expected to ignore such messages quietly, leaving the list
// empty.
TEST_F(WebViewTable, MessagesSplitAtTheFirstQuestionMarkAndReachOnlyRegisteredActions) {
  struct Case {
    const char* message;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"DeletePlayerData?x", {"delete:x"}},
      {"Unknown?x", {}},
      {"a?b?c", {}},
      {"OpenEmail?b?c", {"email:b?c"}},
      {"OpenEmail?", {"email:"}},
      {"OpenEmail", {"email:-"}},
      {"", {}},
      {"?OpenEmail", {}},
      {"../OpenEmail?x", {}},
      {"openemail?x", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Cleared for each case, so a message that reaches nobody is compared with an empty list and
    // not with the previous case's entry.
    Seen().clear();
    WebViewTools::OnJsCall(c.message);
    EXPECT_EQ(Seen(), c.seen);
  }
}

// Registration refuses an unknown name and a null action, and a refusal leaves the earlier entry
// in place. That matters because SetUp has already registered EmailAction under the name that is
// then tried with nullptr.
TEST_F(WebViewTable, OnlyTheNamedActionsCanBeRegisteredAndAFailingOneIsCaught) {
  EXPECT_FALSE(WebViewTools::RegistJsInterfaceAction("Unknown", &EmailAction));
  EXPECT_FALSE(WebViewTools::RegistJsInterfaceAction(WebViewTools::OPEN_EMAIL, nullptr));
  EXPECT_EQ(WebViewTools::FindAction("Unknown"), nullptr);
  EXPECT_EQ(WebViewTools::FindAction(WebViewTools::OPEN_EMAIL), &EmailAction) << "a refused one changes nothing";

  // The message text must match the constant's own spelling, "OpenWebSate". With any other
  // spelling the failing action would not run and the error below would not be logged.
  ASSERT_TRUE(WebViewTools::RegistJsInterfaceAction(WebViewTools::OPEN_WEB_STATE, &FailingAction));
  engine::LogCapture log;
  EXPECT_NO_THROW(WebViewTools::OnJsCall("OpenWebSate?1"));
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "WebViewTools\xEF\xBC\x9AWrong JS Msg [OpenWebSate?1]"), 1);
  // The named messages hand over the whole text and log it.
  WebViewTools::OpenEmail("x?y");
  // These direct calls skip the split, so "x?y" arrives uncut and an empty text arrives as an
  // empty parameter, not as an absent one.
  WebViewTools::DeletePlayerData("");
  EXPECT_EQ(Seen(), (std::vector<std::string>{"email:x?y", "delete:"}));
  // With the table empty the direct call finds no action and must still return normally.
  WebViewTools::ClearActions();
  EXPECT_NO_THROW(WebViewTools::OpenEmail("nobody"));
}

// ---- erasing, in the game's own folders ------------------------------------

class Erase : public ScreenTest {
 protected:
  // The base set-up has to run first, because loading the bundle relies on the world it builds.
  void SetUp() override {
    ScreenTest::SetUp();
    LoadBundle("preloadsecond", "en");
  }
  static std::string Persistent(const std::string& name) { return engine::Folders::PersistentDataPath() + "/" + name; }
  static std::string Internal(const std::string& name) { return engine::Folders::InternalFilesPath() + "/" + name; }
  static bool Exists(const std::string& path) { return fs::exists(path); }
  static void Touch(const std::string& path) { std::ofstream(path) << "x"; }

  // Every store has written something and has more pending.
  void FillStores() {
    // Two saves are needed to have both files on disk: the first writes the current file, the
    // second moves it aside as ".1" and writes a new one. The key "bestNumber" is thus in both
    // copies and "best" only in the newer.
    engine::Prefs::SetInt("bestNumber", 12);
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::SetInt("best", 300);
    ASSERT_TRUE(engine::Prefs::Save());  // the earlier file becomes the previous copy
    Touch(engine::Prefs::FilePath() + ".bad");
    Touch(engine::Prefs::FilePath() + ".bad2");
    auto& kv = GameFrameWork::UserFileData::GetInstance();
    kv.SetStringForKey("LAST_SESSION_DAY", "20240101");
    // The store writes in the background. Without this wait, and the similar ones below, the
    // existence checks could run before the files are there.
    kv.WaitForSavePass();
    Ui().dailyDate()->SetDayDate(2024, 1, 1, 1);
    Ui().dailyDate()->WaitForSave();
    RestingBoard();
    ItemModel::GetInstance().SaveItemData();
    ItemModel::GetInstance().WaitForWritePass();
    Touch(Internal("PlayerPrefs.txt"));
    // Proves that the files were really written. Without this the later check that they are gone
    // would also pass if no store had ever saved anything.
    for (const std::string& f : {Persistent("zgzgzg.bytes"), Persistent("daily.bytes"), Internal("userdata.dat"),
                                 engine::Prefs::FilePath() + ".1"})
      ASSERT_TRUE(Exists(f)) << f;
    // Pending work the exit would otherwise write.
    kv.SetStringForKey("LAST_SESSION_DAY", "20240102");
    // Each store is changed again without waiting or saving, so unsaved values exist when the
    // erase starts. A late write of any of them would bring its file back.
    Ui().dailyDate()->SetDayDate(2024, 1, 2, 1);
    ItemModel::GetInstance().SaveItemData();
    engine::Prefs::SetInt("best", 400);
  }
  // Looks at the disk first and at the preferences afterwards. The list also names files that
  // FillStores does not check for, such as the temporary and unencrypted variants, so these must
  // not be left behind either.
  void ExpectNothingLeft() {
    for (const std::string& f :
         {Persistent("zgzgzg.bytes"), Persistent("daily.bytes"), Internal("userdata.dat"), Internal("userdataTmp.dat"),
          Internal("userdataNoEncrypt.dat"), Internal("keyNum.dat"), Internal("PlayerPrefs.txt"),
          engine::Prefs::FilePath() + ".1", engine::Prefs::FilePath() + ".bad", engine::Prefs::FilePath() + ".bad2"})
      EXPECT_FALSE(Exists(f)) << f;
    // Drops the values held in memory, so HasKey has to answer from what is on disk. Otherwise a
    // key could be reported from memory, or a surviving file could go unnoticed.
    engine::Prefs::ForgetMemory();
    EXPECT_FALSE(engine::Prefs::HasKey("best"));
    EXPECT_FALSE(engine::Prefs::HasKey("bestNumber"));
  }
};

// Follows the whole route: the settings button, the privacy button, the page's message through the
// inbox, the registered action and then the eraser.
TEST_F(Erase, ThePagesDeleteRequestErasesEveryStoreAndQuitsWithNothingRewrittenAtExit) {
  FillStores();
  // The answer is scripted before the page is opened, because the simulator sends it as soon as
  // the page is shown.
  journal::native::Script([](native_sim::Script& s) { s.webViewMessages = {{"OnJsCall", "DeletePlayerData?anything"}}; });
  HomeUI* home = Ui().ShowLayer<HomeUI>();
  ASSERT_TRUE(home);
  StepSeconds(1.3);
  TapPart(*home, std::string(HomeUIPaths::kSetBtn));
  StepSeconds(0.4);
  // Opening the settings alone must not quit. This ties the quit seen below to the page's message.
  EXPECT_FALSE(engine::Application::quitRequested());
  TapPart(*home, std::string(HomeUIPaths::kPrivacyBtn));  // the simulator's page answers at once
  // Gives the inbox frames in which to deliver the message and run the action.
  Step(2);
  EXPECT_TRUE(engine::Application::quitRequested());
  // The native clear is expected exactly once; a second call would point to a request handled
  // twice.
  EXPECT_EQ(journal::native::Count("ZQSDK", "crAlDt"), 1);
  // The orderly exit's flush finds nothing to write.
  ZQGameFramework::Core::PeriodicWriterBase::ShutdownAll();
  ExpectNothingLeft();
}

// A failure on the native side must stop neither the erasing of the files nor the quit. The eraser
// is called directly here, since the route through the page needs native calls that now throw.
TEST_F(Erase, ItQuitsAlsoWhenTheNativeSideCannotClear) {
  FillStores();
  // Every native call fails from here on, as on a device whose SDK is broken.
  engine::JavaBridge::SetThreadAttachHook([] { throw engine::JavaException("java.lang.Error", "no SDK"); });
  engine::LogCapture log;
  PlayerDataEraser::EraseAllAndQuit();
  // The hook is global, so it is taken off before the checks; left in place it would make native
  // calls fail in later tests too.
  engine::JavaBridge::SetThreadAttachHook(nullptr);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "the native clear failed"), 1);
  // Runs the writers' final flush after the erase, as an orderly exit does, so pending work that
  // was not dropped would recreate its file before the check.
  ZQGameFramework::Core::PeriodicWriterBase::ShutdownAll();
  ExpectNothingLeft();
}

// From eight files three are picked: ".1", ".bad" and ".bad12". The file itself is not a copy,
// "badx" has no number after "bad", ".2" is not the previous copy, and the last two names belong
// to other files. The vectors are compared in order, so the result's order counts as well.
TEST(EraseCopies, OnlyThePreviousCopyAndNumberedSetAsideCopiesCount) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("skorvat-copies-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "prefs.json").string();
  for (const char* name : {"prefs.json", "prefs.json.1", "prefs.json.bad", "prefs.json.bad12", "prefs.json.badx",
                           "prefs.json.2", "prefs.jsonx.bad", "other.json.bad"})
    std::ofstream(dir / name) << "x";
  EXPECT_EQ(PlayerDataEraser::CopiesBeside(file),
            (std::vector<std::string>{file + ".1", file + ".bad", file + ".bad12"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace screens_test
