#pragma once
// Interstitial placements (and None).
enum class AdType {
  None = 0,
  Open = 1,
  Over = 2,
  Pause = 3,
  Resume = 4,
  Show15 = 5,
  Show20 = 6,
  DailyShow15 = 7,
  DailySuccess = 8,
  DailyFail = 9,
};
