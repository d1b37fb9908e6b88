#pragma once
// The resume question over a restored game, or when the application returns
// to the foreground: continue the board or start a new game.
#include "screens/IUiBase.h"

class NewGameUI : public IUiBase {
 public:
  NewGameUI() : IUiBase("NewGameUI") {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;

 private:
  void Continue();
  void NewGame();
  // The interstitial after the answer.
  void ShowInterstitial();
};
