#pragma once
// The board's game over, continue and restore. At a game over a rewarded video
// may buy a continue, which clears the lower four rows and drops the rest by
// four; the restore rebuilds the running game saved before a restart.
//
// The ItemController members of the same names forward here; the board's 15
// screen flag, which the restore sets, is passed in.
#include <functional>

class ItemController;

namespace board {

// ---- game over, continue and restore
// A continue is offered while continues are left and a video is ready; the
// should analytics and the reach report go out whenever continues are left.
void GameOver();
// The grey-out of the board at the end of a game. The board stays busy (no
// touches, no requests) until callback has run.
void GameOverEffect(ItemController& board, std::function<void()> callback);
// A granted video: rows below 4 cleared, 0.5 s later the rest dropped by four.
void AfterContinue(ItemController& board);
// Rebuilds the saved board. A restored board holding 15 or more opens no 15
// screen (canShow15UI cleared).
void CreateItemsByLastGame(ItemController& board, bool& canShow15UI);

}  // namespace board
