#pragma once
// The low-memory notice.
// Placeholder until its own work lands (see PlaceholderUI).
#include "screens/Layer/PlaceholderUI.h"

class MemoryInfoUI : public PlaceholderUI {
 public:
  MemoryInfoUI() : PlaceholderUI("MemoryInfoUI") {}
};
