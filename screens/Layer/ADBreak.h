#pragma once
// The short break before an interstitial: closed by a tap anywhere or by its
// own 5-second count-down. No click gate, no entrance.
#include "screens/IUiBase.h"

class ADBreak : public IUiBase {
 public:
  ADBreak() : IUiBase("ADBreak") {}
  void Update() override;
  void CreateObject() override;
  void BeforeShow() override;
  void AfterHide() override;

  float countDown() const { return mCountDownTimer; }

 private:
  float mCountDownTimer = 0;
};
