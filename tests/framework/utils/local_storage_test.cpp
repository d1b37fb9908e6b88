/*
 * Writes values through LocalStorage and reads them back, in places directly from engine::Prefs,
 * so that the stored form is fixed as well as the round trip.
 */
#include "framework/utils/LocalStorage.h"

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "tests/support/World.h"

namespace {

class LocalStorageTest : public testing_world::WorldTest {};

TEST_F(LocalStorageTest, TypedValuesOverThePreferenceStore) {
  LocalStorage::SetIntForKey("i", 7);
  LocalStorage::SetFloatForKey("f", 0.5f);
  // The magnitude is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would change the last digit. The long is kept as decimal text.
  LocalStorage::SetLongForKey("l", -9007199254740993LL);
  LocalStorage::SetBoolForKey("b", true);
  EXPECT_EQ(LocalStorage::GetIntForKey("i", 0), 7);
  EXPECT_EQ(LocalStorage::GetFloatForKey("f", 0), 0.5f);
  EXPECT_EQ(LocalStorage::GetLongForKey("l", 0), -9007199254740993LL);
  EXPECT_EQ(engine::Prefs::GetString("l"), "-9007199254740993");
  EXPECT_TRUE(LocalStorage::GetBoolForKey("b", false));
  EXPECT_EQ(engine::Prefs::GetInt("b"), 1);

  EXPECT_EQ(LocalStorage::GetIntForKey("absent", -1), -1);
  EXPECT_EQ(LocalStorage::GetStringForKey("absent", "d"), "d");
  EXPECT_EQ(LocalStorage::GetLongForKey("absent", 12), 12);
  EXPECT_TRUE(LocalStorage::GetBoolForKey("absent", true));
  EXPECT_FALSE(LocalStorage::GetBoolForKey("absent", false));

  engine::Prefs::SetInt("two", 2);
  EXPECT_FALSE(LocalStorage::GetBoolForKey("two", true));  // only 1 reads as true
  engine::Prefs::SetString("junk", "not a number");
  // The default 5 stands in only for an absent key; text that does not parse gives 0.
  EXPECT_EQ(LocalStorage::GetLongForKey("junk", 5), 0);
}

TEST_F(LocalStorageTest, BlankKeysStoreNothingAndDeleteAllClears) {
  for (const char* key : {"", "  ", "\t\n"}) {
    LocalStorage::SetStringForKey(key, "x");
    EXPECT_FALSE(engine::Prefs::HasKey(key)) << "[" << key << "]";
  }
  // Blanks around a visible character do not make the key blank, so this one is stored.
  LocalStorage::SetStringForKey(" k ", "v");
  EXPECT_EQ(LocalStorage::GetStringForKey(" k ", ""), "v");

  LocalStorage::DeleteAllData();
  EXPECT_FALSE(engine::Prefs::HasKey(" k "));
}

}  // namespace
