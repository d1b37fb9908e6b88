#pragma once
// The hub for the native SDK's answers (ads, rewards, banners, consent,
// leaderboards). A component of the start scene kept across scene loads.
// Placeholder: the SDK callback hub's work fills it; until then the wake is
// recorded in the CallJournal as "MySdkTool::Awake"; its first frame creates
// the receiver of the native answers (ZQSDKCallBackHelper).
#include "engine/core/Object.h"

class MySdkTool : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
};
