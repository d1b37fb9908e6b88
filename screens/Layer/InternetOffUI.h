#pragma once
// The offline notice.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class InternetOffUI : public IUiBase {
 public:
  InternetOffUI() : IUiBase(true) {}
};
