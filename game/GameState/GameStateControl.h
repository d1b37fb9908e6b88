#pragma once
// The game flow: creates the board once loading is done and switches between
// the phases of play (new game, resumed game, tutorial, home, continue offer,
// game over). Runs the board's per-frame step.
#include <memory>

#include "framework/core/MonoSingleton.h"

class ItemController;

class GameStateControl : public GameFrameWork::MonoSingleton<GameStateControl> {
 public:
  // The board, made by CreateGame and kept for the whole run.
  static std::unique_ptr<ItemController> itemController;

  // Once, by the loading screen: the board, the screen manager, the first screens.
  void CreateGame();
  // A new game at the chosen difficulty and game type.
  void GameStateReplay();
  // Resumes the saved running game.
  void GameStateLastgame();
  void GameStateTutorialStart();
  void GameStateTutorialEnd();
  // Leaves the board for the home screen.
  void GameStateGohome();
  // Opens the continue offer.
  void GameStateRevive();
  // Ends the game: grey-out, then the result screen.
  void GameStateOver();

 protected:
  void Init() override {}
  void Update() override;

 private:
  // The board's entrance, then the game screen slides in.
  static void EnterAndSlide(ItemController& board);
};
