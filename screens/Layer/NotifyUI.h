#pragma once
// The prompt that leads to the notification settings.
#include "screens/IUiBase.h"

class NotifyUI : public IUiBase {
 public:
  NotifyUI() : IUiBase("NotifyUI") {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;

 private:
  void Close();
  void GotoSet();
};
