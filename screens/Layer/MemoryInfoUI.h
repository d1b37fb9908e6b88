#pragma once
// The low-memory notice.
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class MemoryInfoUI : public IUiBase {
 public:
  MemoryInfoUI() : IUiBase(true) {}
};
