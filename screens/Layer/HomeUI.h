#pragma once
// The home screen.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class HomeUI : public IUiBase {
 public:
  HomeUI() : IUiBase(false) {}
};
