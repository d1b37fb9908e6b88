#pragma once
// The interstitial placements; each but None has a fixed placement name.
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
  DailyFail = 9
};
