/*
 * Defines the three changeable game settings and builds the preference-key table from the header's
 * macro list.
 */
#include "game/UserData.h"

#include "engine/core/StaticResets.h"

int UserData::NormalProgressTime = 13;
bool UserData::AddDifficultConnect = false;
bool UserData::AddDifficultNum = false;

const std::array<UserData::PrefKey, UserData::PrefKeyCount>& UserData::PrefKeys() {
#define SKORVAT_KEY_ENTRY(name, key) PrefKey{#name, key},
  static const std::array<PrefKey, PrefKeyCount> table{{SKORVAT_USERDATA_PREF_KEYS(SKORVAT_KEY_ENTRY)}};
#undef SKORVAT_KEY_ENTRY
  return table;
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  // A reset must restore the same values as the definitions above, or a restarted game would begin
  // with different settings.
  engine::StaticResets::Register("game.UserData", [] {
    UserData::NormalProgressTime = 13;
    UserData::AddDifficultConnect = false;
    UserData::AddDifficultNum = false;
  });
  return true;
}();
}  // namespace
