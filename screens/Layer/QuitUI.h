#pragma once
// The quit question the back key opens when nothing else closes: continue,
// or leave the game.
#include "screens/IUiBase.h"

class QuitUI : public IUiBase {
 public:
  QuitUI() : IUiBase("QuitUI") {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;
};
