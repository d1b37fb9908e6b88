#pragma once
// The cover over the board while an advertisement runs.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class SoftPauseUI : public IUiBase {
 public:
  SoftPauseUI() : IUiBase(false) {}
};
