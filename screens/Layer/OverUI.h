#pragma once
// The game-over screen of a normal game.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class OverUI : public IUiBase {
 public:
  OverUI() : IUiBase(false) {}
};
