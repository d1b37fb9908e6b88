#pragma once
// The support-mail screen shown when the start stalls.
// Placeholder until its own work lands (see PlaceholderUI).
#include "screens/Layer/PlaceholderUI.h"

class EmergencyMailUI : public PlaceholderUI {
 public:
  EmergencyMailUI() : PlaceholderUI("EmergencyMailUI") {}
};
