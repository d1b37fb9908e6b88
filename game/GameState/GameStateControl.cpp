/*
 * Switches the game between its phases by driving the board in itemController, the run state in
 * RuntimeParam and ItemModel, and the screens of UiManager. CreateGame must run first: the phases
 * that touch the board fetch it through Board or BeginGame and skip their board work when it is
 * null. A phase that starts play sets the score, shows GameUI, has the board deal its blocks and
 * ends in EnterAndSlide. GameStateOver hands the board a callback that clears the game and opens
 * the result screen.
 */
#include "game/GameState/GameStateControl.h"

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Prefs.h"
#include "game/ItemController.h"
#include "game/ItemModel.h"
#include "game/PlayStats.h"
#include "game/RuntimeParam.h"
#include "screens/AudioManager.h"
#include "screens/Layer/ContinueUI.h"
#include "screens/Layer/GameUI.h"
#include "screens/Layer/HomeUI.h"
#include "screens/Layer/InternetOffUI.h"
#include "screens/Layer/MemoryInfoUI.h"
#include "screens/Layer/NewGameUI.h"
#include "screens/Layer/OverUI.h"
#include "screens/Layer/Show20UI.h"
#include "screens/Layer/SoftPauseUI.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

std::unique_ptr<ItemController> GameStateControl::itemController;

namespace {
// Runs during static initialization. The registered reset drops the board, after which Board
// reports it as missing until CreateGame makes another.
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("game.GameStateControl", [] { GameStateControl::itemController.reset(); });
  return true;
}();

// The board, or a log line naming the operation that found none.
ItemController* Board(const char* operation) {
  if (!GameStateControl::itemController)
    engine::Log::Warning(std::string("GameStateControl::") + operation + ": the game has not been created yet");
  return GameStateControl::itemController.get();
}

// The board for a game that begins now, after the short vibration every start gives; or nullptr.
ItemController* BeginGame(const char* operation) {
  ItemController* board = Board(operation);
  // Without a board nothing vibrates and no game is counted, so a failed start leaves the play
  // statistics alone.
  if (board) {
    SDKManager::Shake();
    PlayStats::CountGame();
  }
  return board;
}
}  // namespace

void GameStateControl::Update() {
  if (itemController) itemController->Update();
}

void GameStateControl::CreateGame() {
  SDKManager::GameLoadFinish();
  itemController = std::make_unique<ItemController>();
  UiManager* ui = UiManager::GetInstance();
  ui->Run();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.IsLoading = false;
  const bool savedBoard = ItemModel::GetInstance().CheckHaveLastBoard();
  // Preferences that were there but could not be read (nor their previous
  // copy) are no first run: a saved board means the tutorial was done, and
  // the player is asked about that board instead of being sent through the
  // tutorial, which would overwrite it.
  const bool prefsLost = engine::Prefs::LastLoad() == engine::Prefs::LoadOutcome::Lost;
  // All three conditions are needed: lost preferences without a saved board still lead to the
  // tutorial, as on a first run.
  if (!rp.TutorialOff() && prefsLost && savedBoard) {
    engine::Log::Warning("GameStateControl: the preferences were lost; resuming the saved board");
    rp.SetTutorialOff(true);
  }
  if (!rp.TutorialOff()) {
    GameStateTutorialStart();
  } else if (savedBoard) {
    // The old game is restored first and NewGameUI opens after it, so the question is asked with
    // that board already in place.
    GameStateLastgame();
    ui->ShowLayer<NewGameUI>();
  } else {
    GameStateGohome();
  }
  if (!SDKManager::IsNetworkConnected()) ui->ShowLayer<InternetOffUI>();
  if (SDKManager::CanShowMemoryInfo()) ui->ShowLayer<MemoryInfoUI>();
  ui->CanShowProtocolUI = true;
}

// The slide is handed over as a callback instead of being run here, which leaves its moment to the
// board.
void GameStateControl::EnterAndSlide(ItemController& board) {
  board.EnterEffects([] { UiManager::GetInstance()->GameUIMoveToShow([] {}); });
}

void GameStateControl::GameStateReplay() {
  ItemController* board = BeginGame("GameStateReplay");
  if (!board) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  RuntimeParam::dailyNowCount = 0;
  rp.NowScore = 0;
  rp.SetNow20Count(0);
  // Rises by five per difficulty: NowDifficult 0 gives 5 and 2 gives 15.
  rp.SetNowNumber(rp.NowDifficult * 5 + 5);
  board->HideTutorial();
  // The previous game's data goes before the new blocks are dealt, so the two do not mix.
  ItemModel::GetInstance().ClearItemData();
  // A null GameUI skips just these display resets; the deal below still goes ahead.
  if (GameUI* gameUI = UiManager::GetInstance()->ShowLayer<GameUI>()) {
    gameUI->RefreshChallengeTaskUI();
    gameUI->ResetProgress();
    gameUI->SetScore(0);
    gameUI->SetBestScore(0);
    gameUI->SetGameUIPos(true);
  }
  board->CreateItemsByReplay();
  EnterAndSlide(*board);
}

void GameStateControl::GameStateLastgame() {
  ItemController* board = BeginGame("GameStateLastgame");
  if (!board) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // Unlike GameStateReplay, this clears no item data, since that data holds the game being
  // resumed. The current and the best score on screen both start from LastScore.
  rp.NowScore = ItemModel::GetInstance().LastScore();
  GameUI* gameUI = UiManager::GetInstance()->ShowLayer<GameUI>();
  if (gameUI) {
    gameUI->SetScore(rp.NowScore);
    gameUI->SetBestScore(rp.NowScore);
  }
  board->HideTutorial();
  if (gameUI) gameUI->SetGameUIPos(true);
  board->CreateItemsByLastGame();
  EnterAndSlide(*board);
}

void GameStateControl::GameStateTutorialStart() {
  ItemController* board = BeginGame("GameStateTutorialStart");
  if (!board) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.NowScore = 0;
  rp.SetNow20Count(0);
  // Must come before the deal: while the flag is on, GameTutorial shows no guided text and
  // CanCreateFirstRow is false.
  rp.SetTutorialOff(false);  // memory only: a stored 1 stays
  if (GameUI* gameUI = UiManager::GetInstance()->ShowLayer<GameUI>()) {
    gameUI->SetScore(0);
    gameUI->SetBestScore(0);
    gameUI->SetGameUIPos(true);
  }
  board->CreateItemsByTutorial();
  EnterAndSlide(*board);
}

void GameStateControl::GameStateTutorialEnd() {
  // Set first and without needing a board, so the tutorial counts as done even when Board finds
  // none.
  RuntimeParam::GetInstance().SetTutorialOff(true);
  UiManager::GetInstance()->ChangeGameUIPauseBtnState(true);
  if (ItemController* board = Board("GameStateTutorialEnd")) board->HideTutorial();
  SDKManager::SendTGAUserPropertiesOnce("tour_complete", "1");
}

void GameStateControl::GameStateGohome() {
  ItemController* board = Board("GameStateGohome");
  // Returns before anything is cleared or hidden, so without a board the current screen stays.
  if (!board) return;
  board->DeleteAllItems();
  ItemModel::GetInstance().ClearItemData();
  UiManager* ui = UiManager::GetInstance();
  if (ui->IsShow<GameUI>()) ui->HideLayer<GameUI>();
  ui->ShowLayer<HomeUI>();
}

void GameStateControl::GameStateRevive() { UiManager::GetInstance()->ShowLayer<ContinueUI>(); }

void GameStateControl::GameStateOver() {
  UiManager* ui = UiManager::GetInstance();
  // The pause layer, the event and the sound are handled even without a board; the effect and the
  // result screen need one.
  if (ui->IsShow<SoftPauseUI>()) ui->HideLayer<SoftPauseUI>();
  SDKManager::SendEventGameOver();
  AudioManager::PlaySound(4);
  ItemController* board = Board("GameStateOver");
  if (!board) return;
  board->GameOverEffect([] {
    // The board may have been reset by the time this runs, so the static pointer is checked again
    // and not captured.
    if (itemController) itemController->DeleteAllItems();
    ItemModel::GetInstance().ClearItemData();
    if (RuntimeParam::NowGameType == GameType::Normal)
      UiManager::GetInstance()->ShowLayer<OverUI>();
    else
      UiManager::GetInstance()->ShowLayer<Show20UI>(RuntimeParam::dailyTargetNumber, false);
  });
}
