#pragma once
// The game-over screen of a normal game.
// Placeholder until its own work lands (see PlaceholderUI); it already keeps
// the finished game's score as the best score when it is higher.
#include "screens/Layer/PlaceholderUI.h"

class OverUI : public PlaceholderUI {
 public:
  OverUI() : PlaceholderUI("OverUI") {}
  void BeforeShow() override;
};
