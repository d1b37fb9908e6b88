#pragma once
// The continue offer after a game over.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class ContinueUI : public IUiBase {
 public:
  ContinueUI() : IUiBase(false) {}
};
