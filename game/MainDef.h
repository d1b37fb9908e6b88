#pragma once
// Start-up flags shared by the start sequence, the loading screen and the
// background. All false at start.

class MainDef {
 public:
  // Bundle "preload" is in: the logo may hand over to the loading screen.
  static bool IsPreloadEnd;
  // The loading screen's fourth bundle is in: the background may animate.
  static bool IsSkeletonLoaded;
  // Every bundle of the loading screen is in: arms the emergency watchdog.
  static bool IsAllLoadEnd;
  // The display language is simplified or traditional Chinese.
  static bool IsCnLanguage;
};
