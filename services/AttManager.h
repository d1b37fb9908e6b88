#pragma once
// The tracking-permission flow.
// Placeholder: Init is recorded in the CallJournal as "AttManager::Init"; the
// callbacks the screen manager sets are kept, and nothing calls them until the
// consent work fills the flow.
#include <functional>

class AttManager {
 public:
  static std::function<void()> InstanceGuidePanel;
  static std::function<void(bool accept)> AttEndCallback;
  static std::function<void()> CallGDPR;
  static void Init();
};
