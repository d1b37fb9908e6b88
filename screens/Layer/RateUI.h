#pragma once
// The five-star rating prompt: one to three stars lead to the support mail
// (and switch the prompt off), four or five to the store's rating sheet;
// "later" lets it come again.
#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

class RateUI : public IUiBase {
 public:
  RateUI() : IUiBase("RateUI") {}
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;

  // Fills stars 1..starNumber (0..5); other values change nothing.
  void RefreshStar(int starNumber);
  // The two services without the click gate; no button is bound to them.
  void Email();
  void Rate();

 private:
  void Star(int k);
  void Close();

  engine::Ref<engine::Object> mStarBtns[5];
};
