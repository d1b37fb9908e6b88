#pragma once
// The offline notice.
// Placeholder until its own work lands (see PlaceholderUI).
#include "screens/Layer/PlaceholderUI.h"

class InternetOffUI : public PlaceholderUI {
 public:
  InternetOffUI() : PlaceholderUI("InternetOffUI") {}
};
