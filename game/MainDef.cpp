/*
 * Defines the start-up flags and registers a reset to false for them; a new flag needs a line in
 * both places.
 */
#include "game/MainDef.h"

#include "engine/core/StaticResets.h"

bool MainDef::IsPreloadEnd = false;
bool MainDef::IsSkeletonLoaded = false;
bool MainDef::IsAllLoadEnd = false;
bool MainDef::IsCnLanguage = false;

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("game.MainDef", [] {
    MainDef::IsPreloadEnd = false;
    MainDef::IsSkeletonLoaded = false;
    MainDef::IsAllLoadEnd = false;
    MainDef::IsCnLanguage = false;
  });
  return true;
}();
}  // namespace
