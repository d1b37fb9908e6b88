/*
 * Tests UserFileData against real files in a temporary folder. A setter changes the entries in
 * memory, Flush() waits for a save pass, and the test then reads the files or starts a new store
 * to see what survived. Crash() drops the store without saving, while Restart() saves first.
 * Interruptions come in at two levels: a save hook called with each SaveStep, and a fault seam at
 * the write steps of engine::DurableFile. The later tests lay out files by hand and check which of
 * them the store trusts when it loads.
 */
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/Prefs.h"
#include "tests/framework/utils/comma_locale.h"
#include "tests/framework/utils/user_file_data_support.h"

namespace user_file_data_test {
namespace {

namespace fs = std::filesystem;
using SaveStep = UserFileData::SaveStep;

TEST_F(StoreTest, FirstStartWritesNothingUntilASetThenTheExactFiles) {
  engine::LogCapture log;
  // The start marker is readable like an ordinary entry, even in an empty store.
  EXPECT_EQ(Store().GetStringForKey("AAAAAAA", ""), "startData");
  Flush();
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_TRUE(log.Contains("loadFileToStrinig : NO FIEL:" + PathOf(kMain)));

  // A missing long is not stored; a missing int is stored with its default.
  EXPECT_EQ(Store().GetLongForKey("big", 7), 7);
  Flush();
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_EQ(Store().GetIntForKey("lives", 5), 5);
  Flush();

  const std::string expected = "AAAAAAA#startData\r\nlives#5\r\nzzzzzzz#endData";
  EXPECT_EQ(Read(kPlain), expected);
  // The count includes both marker lines: one entry plus two gives 3.
  EXPECT_EQ(Read(kCount), "3");
  EXPECT_EQ(Read(kMain), Masked(expected));
  EXPECT_NE(Read(kMain), expected);
  EXPECT_FALSE(Exists(kTemp));
}

TEST_F(StoreTest, TypedValuesSurviveARestart) {
  auto& s = Store();
  s.SetIntForKey("int", -42);
  s.SetLongForKey("long", 9007199254740993LL);
  s.SetFloatForKey("float", 2.5f);
  s.SetFloatForKey("tiny", -0.1f);
  s.SetBoolForKey("bool", true);
  s.SetStringForKey("record", "20240517#600#1");  // only the first "#" separates
  s.SetStringForKey("text", "grüße");
  // No Flush() is needed here, since Restart() goes through Shutdown(), which saves.
  Restart();

  auto& r = Store();
  EXPECT_EQ(r.GetIntForKey("int", 0), -42);
  EXPECT_EQ(r.GetLongForKey("long", 0), 9007199254740993LL);
  EXPECT_EQ(r.GetFloatForKey("float", 0), 2.5f);
  EXPECT_EQ(r.GetFloatForKey("tiny", 0), -0.1f);
  EXPECT_TRUE(r.GetBoolForKey("bool", false));
  EXPECT_EQ(r.GetStringForKey("record", ""), "20240517#600#1");
  EXPECT_EQ(r.GetStringForKey("text", ""), "grüße");
  // Seven entries plus the two marker lines.
  EXPECT_EQ(Read(kCount), "9");
}

TEST_F(StoreTest, NumbersAreWrittenWithAPointUnderACommaLocale) {
  // The locale stays active across Crash(), so it covers reading as well as writing. A
  // locale-aware conversion could write 1,25, or stop at the point and read 1.25 back as 1.
  utils_test::ScopedCommaLocale locale;
  Store().SetFloatForKey("speed", 1.25f);
  Store().SetLongForKey("big", 1234567);
  Flush();
  EXPECT_EQ(Read(kPlain), StoreText({"speed#1.25", "big#1234567"}));
  Crash();
  EXPECT_EQ(Store().GetFloatForKey("speed", 0), 1.25f);
}

TEST_F(StoreTest, BoolReadsTrueFalseOrOne) {
  const std::tuple<const char*, bool> cases[] = {
      {"True", true}, {"False", false}, {"1", true}, {"0", false}, {"yes", false}, {"true", false}};
  for (auto [stored, expected] : cases) {
    Store().SetStringForKey("flag", stored);
    // The default is the opposite of the expected result, so a getter that fell back to it would
    // fail. Matching is case-sensitive: "True" is true, "true" is not.
    EXPECT_EQ(Store().GetBoolForKey("flag", !expected), expected) << stored;
  }
  EXPECT_TRUE(Store().GetBoolForKey("missing", true));
}

// The default covers a missing key only; an entry that exists but does not parse raises an
// exception that the caller has to handle.
TEST_F(StoreTest, ANumberGetterThrowsOnTextThatIsNotANumber) {
  Store().SetStringForKey("n", "twelve");
  EXPECT_THROW(Store().GetIntForKey("n", 0), std::invalid_argument);
  EXPECT_THROW(Store().GetLongForKey("n", 0), std::invalid_argument);
  EXPECT_THROW(Store().GetFloatForKey("n", 0), std::invalid_argument);
}

TEST_F(StoreTest, PassesSaveOnlyWhatChangedOnceWithTheLastValue) {
  Flush();  // the writer's first pass is behind us
  int saves = 0;
  // The comparison adds 1 for each Begin and 0 for the other steps, so saves counts the saves
  // started, not the steps.
  UserFileData::SetSaveHook([&](SaveStep step) { saves += step == SaveStep::Begin; });

  Store().SetStringForKey("k", "first");
  Store().SetStringForKey("k", "last");
  Flush();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Read(kPlain), StoreText({"k#last"}));

  Store().SetStringForKey("k", "");  // an empty value changes and marks nothing
  Flush();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Store().GetStringForKey("k", ""), "last");
}

TEST_F(StoreTest, KeysAndValuesThatWouldBreakTheFileAreRefused) {
  // A "#" in a key would move the separator, a line break in a key or value would split the entry
  // in two, and the two marker names are reserved. A "#" inside a value is allowed, because the
  // first one separates.
  const std::tuple<const char*, const char*> refused[] = {
      {"", "v"},        {"a#b", "v"},  {"a\rb", "v"}, {"a\nb", "v"},
      {"AAAAAAA", "v"}, {"zzzzzzz", "v"}, {"ok", "x\r\ny"}, {"ok", "x\ny"}, {"ok", "x\ry"}};
  Flush();
  int saves = 0;
  UserFileData::SetSaveHook([&](SaveStep step) { saves += step == SaveStep::Begin; });
  for (auto [key, value] : refused) {
    // A new capture for each pair keeps the count of 1 from including earlier refusals.
    engine::LogCapture log;
    Store().SetStringForKey(key, value);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "UserFileData: refused"), 1) << key << value;
  }
  Flush();
  EXPECT_EQ(saves, 0);

  Store().SetStringForKey("ok", "fine");
  Restart();
  EXPECT_EQ(Store().GetStringForKey("ok", ""), "fine");
  // Unlike the start marker, the end marker is not readable as an entry.
  EXPECT_EQ(Store().GetStringForKey("zzzzzzz", "none"), "none");
  EXPECT_EQ(Read(kCount), "3");
}

// ---- a crash after each step of a save ------------------------------------------------

enum class Change { AddKey, ChangeValue };

// Pairs the step after which the save dies with the kind of change. The kind matters because a new
// key alters the line count and a changed value does not.
class CrashMatrix : public StoreTest, public ::testing::WithParamInterface<std::tuple<SaveStep, Change>> {};

TEST_P(CrashMatrix, ReopenHoldsTheOldOrTheNewEntriesNeverAMix) {
  auto [crashAfter, change] = GetParam();
  Store().SetStringForKey("a", "1");
  Store().SetStringForKey("b", "2");
  Flush();

  // The save dies after the step; the writer does nothing more until the "process" ends.
  bool crashed = false;
  // The init-capture copies crashAfter, since C++17 does not let a lambda capture a structured
  // binding directly. Once crashed is set, every later call throws too, so no repeated pass can
  // finish the save. The save of "d" further down works only because Crash() has dropped this
  // hook.
  UserFileData::SetSaveHook([&, crashAfter = crashAfter](SaveStep step) {
    if (crashed || step == crashAfter) {
      crashed = true;
      throw std::runtime_error("crash");
    }
  });
  if (change == Change::AddKey) Store().SetStringForKey("c", "3");
  else Store().SetStringForKey("a", "9");
  Flush();
  // Guards against a step that is never reached, which would make the case pass without an
  // interruption.
  ASSERT_TRUE(crashed);
  Crash();

  // The main file wins unless it was replaced, or the count saw a new key
  // (then the plain copy, already complete, is restored).
  bool mainReplaced = crashAfter >= SaveStep::CopyToMain;
  // The comparisons rely on SaveStep being declared in the order the steps run. With AddKey the
  // old main file has 4 lines; from WriteCount on the count says 5, and the mismatch brings in the
  // plain copy. With ChangeValue both say 4, so the old main file stands until it is replaced.
  bool countSeesNewKey = change == Change::AddKey && crashAfter >= SaveStep::WriteCount;
  bool expectNew = mainReplaced || countSeesNewKey;
  auto& s = Store();
  if (change == Change::AddKey) {
    EXPECT_EQ(s.GetStringForKey("c", "-"), expectNew ? "3" : "-");
    EXPECT_EQ(s.GetStringForKey("a", "-"), "1");
  } else {
    EXPECT_EQ(s.GetStringForKey("a", "-"), expectNew ? "9" : "1");
  }
  EXPECT_EQ(s.GetStringForKey("b", "-"), "2");

  // The next save brings every file up to date again.
  s.SetStringForKey("d", "4");
  Flush();
  Crash();
  EXPECT_EQ(Store().GetStringForKey("d", "-"), "4");
  EXPECT_EQ(Store().GetStringForKey("b", "-"), "2");
}

// Indexed by the numeric value of SaveStep, so the order here must match the enum.
const char* const kStepNames[] = {"Begin",       "OpenTemp",   "Encode",    "DeletePlain", "WritePlain", "DeleteCount",
                                   "WriteCount",  "WriteTemp",  "Verify",    "CopyToMain",  "DeleteTemp"};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<SaveStep, Change>>& info) {
  return std::string(kStepNames[static_cast<int>(std::get<0>(info.param))]) +
         (std::get<1>(info.param) == Change::AddKey ? "_AddKey" : "_ChangeValue");
}

// Eleven steps times two changes give 22 cases, with names such as WriteCount_AddKey.
INSTANTIATE_TEST_SUITE_P(
    EverySaveStep, CrashMatrix,
    ::testing::Combine(::testing::Values(SaveStep::Begin, SaveStep::OpenTemp, SaveStep::Encode, SaveStep::DeletePlain,
                                         SaveStep::WritePlain, SaveStep::DeleteCount, SaveStep::WriteCount,
                                         SaveStep::WriteTemp, SaveStep::Verify, SaveStep::CopyToMain,
                                         SaveStep::DeleteTemp),
                       ::testing::Values(Change::AddKey, Change::ChangeValue)),
    CaseName);

// ---- a kill or a failure at each write step, through the durable-file seam ------

using engine::DurableFile::Fault;
using WriteStep = engine::DurableFile::Step;

// The seam hits its fault at the n-th write step from now on (counting from 0).
std::atomic<int> gStepsSeen{0};
// Steps count from 0, so -1 matches none and the seam only counts.
std::atomic<int> gFaultAt{-1};
std::atomic<Fault> gFault{Fault::None};
// The counter is compared before it is incremented, so n = 0 hits the very next step. It keeps
// running past n, so the fault strikes once and a repeated save goes through. The state is global
// because the lambda captures nothing.
void FaultAtStep(int n, Fault fault) {
  gStepsSeen = 0;
  gFaultAt = n;
  gFault = fault;
  engine::DurableFile::SetFaultSeam([](WriteStep, const std::string&) {
    return gStepsSeen++ == gFaultAt ? gFault.load() : Fault::None;
  });
}

class SeamTest : public StoreTest {
 protected:
  // a=1, b=2 saved; the next save adds c=3 and changes a to 9.
  void SaveOld() {
    Store().SetStringForKey("a", "1");
    Store().SetStringForKey("b", "2");
    Flush();
  }
  void MakeNew() {
    Store().SetStringForKey("c", "3");
    Store().SetStringForKey("a", "9");
  }
  // The entries as a fresh start reads them.
  std::string Entries() {
    // Starting afresh first makes the result show what the files hold, not what memory held. The
    // old state reads "12-" and the new one "923"; "92-" or "123" would be a mix.
    Crash();
    auto& s = Store();
    return s.GetStringForKey("a", "-") + s.GetStringForKey("b", "-") + s.GetStringForKey("c", "-");
  }
  // Measures a save with a dry run. The counter is reset after SaveOld(), so only the write steps
  // of the second save are counted, and the loops can then visit each of them.
  int StepsOfASave() {
    SaveOld();
    FaultAtStep(-1, Fault::None);
    MakeNew();
    Flush();
    engine::DurableFile::SetFaultSeam(nullptr);
    return gStepsSeen;
  }
  void Clean() {
    // The store goes before its files, so that each round begins like a first start.
    Crash();
    for (const char* f : {kMain, kTemp, kPlain, kCount}) std::filesystem::remove(PathOf(f));
  }
};

TEST_F(SeamTest, AKillAfterAnyWriteStepLeavesTheOldOrTheNewEntries) {
  const int steps = StepsOfASave();
  ASSERT_GE(steps, 7);  // plain copy, count and temporary file (write, flush each), the copy over the main file
  for (int k = 0; k < steps; ++k) {
    SCOPED_TRACE("killed after step " + std::to_string(k));
    Clean();
    SaveOld();
    Crash();  // the child starts the store afresh
    // The block runs in a child process, so the kill ends the child while the parent goes on to
    // inspect the same folder. If no step were hit, the child would leave through _Exit(0) and the
    // signal check would fail. A forked child has only the calling thread, so a writer thread
    // started by the parent would be missing there; hence the Crash() just before.
    EXPECT_EXIT(
        {
          FaultAtStep(k, Fault::Stop);
          MakeNew();
          Flush();
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const std::string after = Entries();
    EXPECT_TRUE(after == "12-" || after == "923") << after;
    if (k == steps - 1) {
      EXPECT_EQ(after, "923");  // the main file was replaced
    }
    // The next save brings every file up to date again.
    Store().SetStringForKey("d", "4");
    Flush();
    Crash();
    EXPECT_EQ(Store().GetStringForKey("d", "-"), "4");
  }
}

TEST_F(SeamTest, ASaveThatFailsAtAnyWriteStepIsTriedAgainOnTheNextPass) {
  const int steps = StepsOfASave();
  for (int k = 0; k < steps; ++k) {
    SCOPED_TRACE("failed at step " + std::to_string(k));
    Clean();
    SaveOld();
    engine::LogCapture log;
    FaultAtStep(k, Fault::Fail);
    MakeNew();
    Flush();
    // The fault hits one step, so the first pass logs one error and the second finds the seam past
    // its target.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "save failed"), 1);
    Flush();  // no new change: the pending save is written again
    engine::DurableFile::SetFaultSeam(nullptr);
    EXPECT_EQ(Entries(), "923");
  }
}

TEST_F(StoreTest, ATornMainFileIsRebuiltFromThePlainCopy) {
  Store().SetStringForKey("a", "1");
  Flush();
  UserFileData::SetSaveHook([&](SaveStep step) {
    if (step == SaveStep::CopyToMain) {
      std::string main = Read(kMain);
      // The mask depends only on a byte's position, so the remaining half still decodes correctly;
      // what it lacks is the end marker. The plain copy and the count were completed in earlier
      // steps.
      Write(kMain, main.substr(0, main.size() / 2));
      throw std::runtime_error("crash while copying");
    }
  });
  Store().SetStringForKey("a", "2");  // same count: only the torn marker shows the damage
  Flush();
  Crash();
  EXPECT_EQ(Store().GetStringForKey("a", "-"), "2");
  EXPECT_EQ(Read(kMain), Masked(Read(kPlain)));
}

TEST_F(StoreTest, ATemporaryFileThatDoesNotVerifyLeavesTheMainFile) {
  Store().SetStringForKey("name", "cafe");
  Flush();
  const std::string oldMain = Read(kMain);
  // Damage one byte of the "é" in the temporary file: a character-for-"?"
  // comparison would miss it, the byte comparison does not.
  UserFileData::SetSaveHook([&](SaveStep step) {
    if (step == SaveStep::WriteTemp) {
      std::string temp = Read(kTemp);
      // Masking is an XOR and so its own inverse: applied again it yields the text, with every
      // byte at the same offset. Flipping the lowest bit of the masked byte flips it in the
      // decoded one as well, turning A9 into A8, still a valid character.
      size_t at = Masked(temp).find("\xC3\xA9");
      ASSERT_NE(at, std::string::npos);
      temp[at + 1] = static_cast<char>(temp[at + 1] ^ 1);
      Write(kTemp, temp);
    }
  });
  Store().SetStringForKey("name", "café");
  Flush();
  // Verification comes before the copy, so the main file is untouched although the plain copy
  // already holds the new value.
  EXPECT_EQ(Read(kMain), oldMain);
  EXPECT_EQ(Read(kPlain), StoreText({"name#café"}));
  Crash();
  EXPECT_EQ(Store().GetStringForKey("name", ""), "cafe");  // only a value changed: the main file stands
}

TEST_F(StoreTest, AFailingSaveIsLoggedAndTriedAgain) {
  // A directory under the temporary file's name blocks its creation until it is removed below; the
  // change stays pending meanwhile and needs no second set.
  fs::create_directory(PathOf(kTemp));  // the temporary file cannot be created
  engine::LogCapture log;
  Store().SetStringForKey("k", "v");
  Flush();
  Flush();  // the same failure again is not logged again
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "save failed"), 1);
  EXPECT_FALSE(Exists(kMain));

  fs::remove(PathOf(kTemp));
  Flush();
  Crash();
  EXPECT_EQ(Store().GetStringForKey("k", ""), "v");
}

TEST_F(StoreTest, AStaleLongerTemporaryFileDoesNotSpoilTheNextSave) {
  // The new content is only 39 bytes long, so without truncation the rest of the 4096 would trail
  // behind the end marker.
  Write(kTemp, std::string(4096, 'x'));
  Store().SetStringForKey("k", "v");
  Flush();
  EXPECT_FALSE(Exists(kTemp));
  EXPECT_EQ(Read(kMain), Masked(StoreText({"k#v"})));
}

// ---- restoring at start ------------------------------------------------------------------

TEST_F(StoreTest, AMissingMainFileIsRebuiltFromThePlainCopy) {
  Write(kPlain, StoreText({"a#1", "b#2"}));
  Write(kCount, "4");
  EXPECT_EQ(Store().GetStringForKey("b", ""), "2");
  // The rebuild happens while loading, so no Flush() is needed.
  EXPECT_EQ(Read(kMain), Masked(StoreText({"a#1", "b#2"})));
  EXPECT_FALSE(Exists(kTemp));
}

TEST_F(StoreTest, ACountMismatchRestoresThePlainCopy) {
  // The main file has 5 entries plus 2 markers, 7 lines, against a count of 10. The plain copy,
  // with 8 entries, matches it.
  WriteSaved(StoreText({"k1#1", "k2#2", "k3#3", "k4#4", "k5#5"}), 7);
  Write(kPlain, StoreText({"k1#1", "k2#2", "k3#3", "k4#4", "k5#5", "k6#6", "k7#7", "k8#8"}));
  Write(kCount, "10");
  EXPECT_EQ(Store().GetStringForKey("k8", ""), "8");
  EXPECT_EQ(Store().GetStringForKey("k1", ""), "1");
}

TEST_F(StoreTest, AMainFileWithoutItsMarkersIsRestored) {
  // Only the start marker is missing, and no count file exists, so the marker check alone has to
  // reject this file.
  Write(kMain, Masked("k#old\r\nzzzzzzz#endData"));
  Write(kPlain, StoreText({"k#new"}));
  EXPECT_EQ(Store().GetStringForKey("k", ""), "new");
}

TEST_F(StoreTest, APlainCopyOfTwentyCharactersOrFewerIsNeverUsed) {
  // 17 characters of marker line, 2 of line break and 1 more make exactly 20, the longest length
  // still refused.
  const std::string shortCopy = "AAAAAAA#startData\r\na";  // 20 characters
  ASSERT_EQ(shortCopy.size(), 20u);
  Write(kPlain, shortCopy);
  EXPECT_EQ(Store().GetStringForKey("a", "none"), "none");
  EXPECT_FALSE(Exists(kMain));

  // With a count mismatch the main file's entries are kept.
  Crash();
  WriteSaved(StoreText({"m#1"}), 3);
  Write(kPlain, shortCopy);
  Write(kCount, "9");
  EXPECT_EQ(Store().GetStringForKey("m", ""), "1");
}

TEST_F(StoreTest, APlainCopyThatAlsoDisagreesIsRestoredAtMostTwiceAndKept) {
  Write(kPlain, StoreText({"p#1", "q#2"}));
  // The copy has 4 lines, so restoring it can never satisfy a count of 10; without a limit the
  // load would repeat forever.
  Write(kCount, "10");
  engine::LogCapture log;
  EXPECT_EQ(Store().GetStringForKey("q", ""), "2");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "NO FIEL"), 1);
}

TEST_F(StoreTest, AMainFileThatCannotBeWrittenStillLoadsThePlainCopy) {
  // The rebuild goes through the temporary file, which this directory blocks, yet the entries
  // still reach memory.
  fs::create_directory(PathOf(kTemp));
  Write(kPlain, StoreText({"a#1", "b#2"}));
  Write(kCount, "4");
  engine::LogCapture log;
  EXPECT_EQ(Store().GetStringForKey("b", ""), "2");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "could not be rebuilt"), 1);
  EXPECT_EQ(Read(kPlain), StoreText({"a#1", "b#2"}));
}

TEST_F(StoreTest, LinesWithoutKeyOrValueAreDroppedWithALogLine) {
  // The count of 3 is the one valid entry plus the markers, not the six lines in the file, because
  // dropped lines are not counted.
  WriteSaved("AAAAAAA#startData\r\n#v\r\nk#\r\nnohash\r\ngood#1\r\nzzzzzzz#endData", 3);
  engine::LogCapture log;
  EXPECT_EQ(Store().GetStringForKey("good", ""), "1");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "parseKeyAndValue key or value null"), 3);
}

// ---- folder, key, deletion, exit and cloud replacement --------------------------------------

TEST_F(StoreTest, WithoutAFolderOrAKeyTheStoreKeepsToMemory) {
  UserFileData::SetInternalPathProvider([] { return std::string(); });
  {
    engine::LogCapture log;
    Store().SetStringForKey("k", "v");
    Flush();
    EXPECT_EQ(Store().GetStringForKey("k", ""), "v");
    EXPECT_TRUE(log.Contains("no internal files folder"));
  }
  EXPECT_FALSE(fs::exists(kMain));  // "" + "/userdata.dat" would be the root folder

  Crash();
  WriteSaved(StoreText({"k#saved"}), 3);
  // Set after Crash(), which configures the valid key again.
  engine::Settings::Set(UserFileData::kKeySetting, "not hex");
  engine::LogCapture log;
  Store().SetStringForKey("k", "memory");
  Flush();
  EXPECT_TRUE(log.Contains("no mask key"));
  // Without a usable key even the unmasked copy is left as it was.
  EXPECT_EQ(Read(kPlain), StoreText({"k#saved"}));
}

TEST_F(StoreTest, DeleteFileRemovesTheFilesAndPreferencesAndTheyStayDeleted) {
  engine::Prefs::SetInt("best", 9);
  Store().SetStringForKey("k", "v");
  Flush();
  Write(kTemp, "stale");
  Store().DeleteFile();
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_FALSE(engine::Prefs::HasKey("best"));

  // After DeleteFile() a set followed by an orderly exit still writes nothing, so the final save
  // cannot bring the files back.
  Store().SetStringForKey("k", "again");
  UserFileData::Shutdown();
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(StoreTest, ShutdownSavesWhatIsPendingOnceMore) {
  // Gets the first pass out of the way, so the save seen below comes from Shutdown().
  Flush();
  Store().SetStringForKey("k", "pending");
  UserFileData::Shutdown();
  EXPECT_EQ(Read(kPlain), StoreText({"k#pending"}));
  Crash();
  EXPECT_EQ(Store().GetStringForKey("k", ""), "pending");
}

TEST_F(StoreTest, ACloudReplacementSwapsTheMainFileAndReloads) {
  Store().SetStringForKey("k", "local");
  Flush();
  int told = 0;
  UserFileData::SetCloudReplaceCompleteHandler([&] { ++told; });
  const std::string cloud = folder_ + "/cloud.dat", backup = folder_ + "/backup.dat";
  {
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the replacement reads it.
    std::ofstream(cloud, std::ios::binary) << Masked(StoreText({"k#cloud", "extra#1"}));
  }
  Store().SetReplaceCloudData(cloud, PathOf(kMain), backup);
  Flush();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Store().GetStringForKey("k", ""), "cloud");
  // The plain copy and the count follow the cloud entries too: two entries plus two markers give
  // 4. Otherwise the next start could find a mismatch and restore the local values.
  EXPECT_EQ(Read(kPlain), StoreText({"k#cloud", "extra#1"}));
  EXPECT_EQ(Read(kCount), "4");
  EXPECT_FALSE(fs::exists(cloud));
  EXPECT_TRUE(fs::exists(backup));
}

}  // namespace
}  // namespace user_file_data_test
