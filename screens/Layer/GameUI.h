#pragma once
// The in-game bar: score, best score, the row-timer progress, the daily task.
// Placeholder: each call is recorded in the CallJournal as "GameUI::<name>";
// the in-game screens fill them.
#include "screens/IUiBase.h"

class GameUI : public IUiBase {
 public:
  GameUI() : IUiBase(false) {}
  void RefreshChallengeTaskUI();
  void ResetProgress();
  void SetScore(int score);
  // Raises the stored best score when score is larger, and shows the best score.
  void SetBestScore(int score);
  void SetGameUIPos(bool ifOutOfScreen);
};
