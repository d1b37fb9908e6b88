/*
 * Checks where the writable folders and the data folder end up when they are taken from an
 * explicit choice, from the environment or from a default. Each test starts from a Reset and uses
 * the world's temporary folder as its base. Asking for a writable path also creates the folder,
 * whereas the data folder is only named.
 */
#include "engine/platform/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/platform/ScopedEnv.h"
#include "tests/support/World.h"

namespace {
namespace fs = std::filesystem;
namespace Folders = engine::Folders;

class FoldersTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Folders::Reset();  // the defaults, not the world's folder
  }
};

TEST_F(FoldersTest, WritableFoldersFollowXdgThenHome) {
  std::string base = world().dir().string();
  // An unset, an empty and a relative XDG_DATA_HOME all lead to .local/share under HOME; only an
  // absolute one is used.
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string root;
  } cases[] = {
      {"XDG_DATA_HOME", base + "/xdg", base + "/home", base + "/xdg/skorvat"},
      {"no XDG_DATA_HOME", std::nullopt, base + "/home", base + "/home/.local/share/skorvat"},
      {"empty XDG_DATA_HOME", "", base + "/home", base + "/home/.local/share/skorvat"},
      {"relative XDG_DATA_HOME is invalid", "rel/xdg", base + "/home", base + "/home/.local/share/skorvat"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    // There is no Reset between rows, so the answer has to follow the environment at the time of
    // the call and not one kept from the row before.
    EXPECT_EQ(Folders::PersistentDataPath(), c.root + "/persistent");
    EXPECT_EQ(Folders::InternalFilesPath(), c.root + "/files");
    EXPECT_TRUE(fs::is_directory(c.root + "/persistent"));
    EXPECT_TRUE(fs::is_directory(c.root + "/files"));
  }
}

TEST_F(FoldersTest, WritableRootMovesBothAndIsMadeAbsolute) {
  // The working folder belongs to the whole process, so it is remembered here and put back at the
  // end for the tests that follow.
  fs::path cwd = fs::current_path();
  fs::current_path(world().dir());
  // The relative path is resolved now, against the world's folder, and tidied: "saves/./run1/"
  // loses its "./" and its last slash.
  Folders::SetWritableRoot("saves/./run1/");
  std::string root = (world().dir() / "saves/run1").string();
  EXPECT_EQ(Folders::PersistentDataPath(), root + "/persistent");
  EXPECT_EQ(Folders::InternalFilesPath(), root + "/files");
  EXPECT_TRUE(fs::is_directory(root + "/files"));

  fs::current_path("/");  // later changes of the working folder do not move it
  EXPECT_EQ(Folders::PersistentDataPath(), root + "/persistent");
  fs::current_path(cwd);
}

TEST_F(FoldersTest, DataFolderIsSetThenEnvironmentThenBesideTheProgram) {
  ScopedEnv env;
  // Cleared so that a value from the caller's environment does not hide the default.
  env.Set("SKORVAT_DATA", std::nullopt);
  fs::path exe = fs::read_symlink("/proc/self/exe");
  // On Linux this link names the running program. The default is a data folder next to the
  // program's own folder: /x/bin/test gives /x/data.
  EXPECT_EQ(Folders::DataPath(), (exe.parent_path().parent_path() / "data").string());

  env.Set("SKORVAT_DATA", world().dir().string() + "/packed/");
  EXPECT_EQ(Folders::DataPath(), world().dir().string() + "/packed");

  // SKORVAT_DATA is still set at this point, so the explicit choice has to win over it.
  Folders::SetDataPath(world().dir().string() + "/chosen");
  EXPECT_EQ(Folders::DataPath(), world().dir().string() + "/chosen");
  EXPECT_FALSE(fs::exists(world().dir() / "chosen"));  // read-only: never created
}

}  // namespace
