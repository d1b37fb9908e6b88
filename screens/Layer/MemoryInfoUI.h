#pragma once
// The low-memory notice of the game start.
#include "screens/IUiBase.h"

class MemoryInfoUI : public IUiBase {
 public:
  MemoryInfoUI() : IUiBase("MemoryInfoUI") {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;
};
