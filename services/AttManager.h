#pragma once
// The tracking-permission side of consent. A desktop (like Android) has no
// tracking permission, so all this does is let the consent screen open once,
// shortly after the game is created, through CallGDPR. The screen manager
// sets the three callbacks and then calls Init. Static members only.
#include <functional>

class AttManager {
 public:
  // Shows the tracking guide screen.
  static inline std::function<void()> InstanceGuidePanel;
  // The tracking-permission answer.
  static inline std::function<void(bool)> AttEndCallback;
  // The consent screen may open.
  static inline std::function<void()> CallGDPR;
  static constexpr const char* AttFirebaseToggleName = "ad_toggle_att_new";

  // Creates the controller that releases the consent screen.
  static void Init();
  // Asks for the tracking permission: nothing to ask here.
  static void ShowAppleAttUI();
  // Drops the callbacks (also a static reset).
  static void Reset();
};

// Kept for the platforms that have a tracking permission; nothing here.
class ATTSDKWrapper {
 public:
  ATTSDKWrapper() = default;
};
