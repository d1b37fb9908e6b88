#pragma once
// The question at start: continue the saved game or begin a new one.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class NewGameUI : public IUiBase {
 public:
  NewGameUI() : IUiBase(false) {}
};
