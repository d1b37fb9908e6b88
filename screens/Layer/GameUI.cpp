#include "screens/Layer/GameUI.h"

#include <string>

#include "services/CallJournal.h"

void GameUI::RefreshChallengeTaskUI() { CallJournal::Record("GameUI::RefreshChallengeTaskUI"); }
void GameUI::ResetProgress() { CallJournal::Record("GameUI::ResetProgress"); }
void GameUI::SetScore(int score) { CallJournal::Record("GameUI::SetScore", {std::to_string(score)}); }
void GameUI::SetBestScore(int score) { CallJournal::Record("GameUI::SetBestScore", {std::to_string(score)}); }
void GameUI::SetGameUIPos(bool ifOutOfScreen) {
  CallJournal::Record("GameUI::SetGameUIPos", {ifOutOfScreen ? "true" : "false"});
}
