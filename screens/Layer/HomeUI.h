#pragma once
// The home screen.
// Placeholder until its own work lands (see PlaceholderUI).
#include "screens/Layer/PlaceholderUI.h"

class HomeUI : public PlaceholderUI {
 public:
  HomeUI() : PlaceholderUI("HomeUI") {}
};
