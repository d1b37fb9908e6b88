#include "screens/UiManager.h"

#include <array>

#include "game/GameState/GameStateControl.h"
#include "game/ItemController.h"
#include "screens/Layer/GameUI.h"
#include "services/CallJournal.h"

namespace {
// The screens that pause the board while they are shown.
constexpr std::array<const char*, 12> kPausingLayers{"ADBreak", "ContinueUI", "HomeUI",  "InternetOffUI",
                                                     "NewGameUI", "OverUI",   "PauseUI", "QuitUI",
                                                     "RateUI",  "Show20UI",   "SoftPauseUI", "ProtoColUI"};
}  // namespace

void UiManager::ShowLayer(const std::string& kind, const std::vector<std::string>& args) {
  std::vector<std::string> all{kind};
  all.insert(all.end(), args.begin(), args.end());
  CallJournal::Record("UiManager::ShowLayer", std::move(all));
  auto& slot = mLayerList[kind];
  if (!slot) slot = std::make_unique<IUiBase>();
  slot->IsShow = true;
}

void UiManager::HideLayer(const std::string& kind, bool isInCallback) {
  CallJournal::Record("UiManager::HideLayer", {kind, isInCallback ? "true" : "false"});
  mLayerList.erase(kind);  // a hidden screen is destroyed
}

bool UiManager::IsLayerShow(const std::string& className) const {
  auto it = mLayerList.find(className);
  return it != mLayerList.end() && it->second->IsShow;
}

bool UiManager::IsPause() const {
  if (mPauseForTests) return true;
  for (const char* kind : kPausingLayers)
    if (IsLayerShow(kind)) return true;
  return false;
}

void UiManager::Run() {
  CallJournal::Record("UiManager::Run");
  mIsInitEnd = true;
}

void UiManager::ChangeGameUIPauseBtnState(bool isShow) {
  CallJournal::Record("UiManager::ChangeGameUIPauseBtnState", {isShow ? "true" : "false"});
}

void UiManager::ResetProgress() {
  CallJournal::Record("UiManager::ResetProgress");
  if (auto* ui = GetLayer<GameUI>()) ui->ResetProgress();
}

void UiManager::SetScore(int score) {
  CallJournal::Record("UiManager::SetScore", {std::to_string(score)});
  if (auto* ui = GetLayer<GameUI>()) ui->SetScore(score);
}

void UiManager::SetBestScore(int score) {
  CallJournal::Record("UiManager::SetBestScore", {std::to_string(score)});
  if (auto* ui = GetLayer<GameUI>()) ui->SetBestScore(score);
}

void UiManager::SetGameUIPos(bool ifOutOfScreen) {
  CallJournal::Record("UiManager::SetGameUIPos", {ifOutOfScreen ? "true" : "false"});
  if (auto* ui = GetLayer<GameUI>()) ui->SetGameUIPos(ifOutOfScreen);
}

void UiManager::GameUIMoveToShow(std::function<void()> callback) {
  CallJournal::Record("UiManager::GameUIMoveToShow", {callback ? "callback" : "none"});
}

void UiManager::ProgressShowByTutorial() {
  CallJournal::Record("UiManager::ProgressShowByTutorial");
  GameStateControl::GetInstance()->GameStateTutorialEnd();
}

// Filled by the game screen (the row-timer bar and the title mask).
void UiManager::ProgressHideByTutorial() { CallJournal::Record("UiManager::ProgressHideByTutorial"); }
void UiManager::ShowGameTitleMask(float alpha, float time) {
  CallJournal::Record("UiManager::ShowGameTitleMask", {std::to_string(alpha), std::to_string(time)});
}

bool UiManager::IsItemAllIdle() const {
  return GameStateControl::itemController && GameStateControl::itemController->IsItemAllIdle();
}

void UiManager::CreateRowItems() {
  if (GameStateControl::itemController) GameStateControl::itemController->CreateRowItems();
}
