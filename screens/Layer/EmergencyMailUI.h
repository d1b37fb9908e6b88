#pragma once
// The support-mail screen shown when the start stalls.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class EmergencyMailUI : public IUiBase {
 public:
  EmergencyMailUI() : IUiBase(true) {}
};
