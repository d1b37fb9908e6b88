#pragma once
// The offline notice of the game start: close, or open the device settings.
#include "screens/IUiBase.h"

class InternetOffUI : public IUiBase {
 public:
  InternetOffUI() : IUiBase("InternetOffUI") {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;
};
