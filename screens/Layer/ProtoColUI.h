#pragma once
// The terms screen: links to the terms of service and the privacy policy,
// and a button that accepts both. Nothing in the game opens it.
#include "screens/IUiBase.h"

class ProtoColUI : public IUiBase {
 public:
  ProtoColUI() : IUiBase("ProtoColUI") {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;
};
