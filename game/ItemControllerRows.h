#pragma once
// The board's new rows: six blocks made in the row below the board (cells
// -6..-1), their links and the extra difficulty, then every block rises one
// row. When a row is due while a block stands in the top row the game is over
// instead (ItemControllerOver.h).
//
// The ItemController members of the same names forward here; the held block,
// which the row step drops at a game over, is passed in.
#include <array>

class Item;
class ItemController;

namespace board {

// ---- new rows
using RowNumbers = std::array<int, 6>;

// The row step: the game over when row 7 is occupied (the held block is
// dropped), else the tutorial's first row or six new blocks, then the rise.
void RunCreateRowItems(ItemController& board, Item*& selectItem);
// A block of the board stands in row 7.
bool CheckGameOver(ItemController& board);
// The numbers of the new row, slot i for column i.
RowNumbers GetCreateRowItemNums(ItemController& board);
// Two tries at linking new blocks: one with the block above it, one with its
// right-hand neighbour in the new row.
void AddConnectLineByCreate(ItemController& board);
// From a score of 2000: more links in the two lowest rows, and numbers the
// board lacks put into the new row.
void ExtraAddDifficult(ItemController& board);
// Two entries are equal.
bool IsSameNumber(const RowNumbers& numbers);

// The chances in percent of the two extra-difficulty parts at a score; 0 below
// 2000. The links part also needs a highest number of 15 or more.
struct ExtraChances {
  int connect = 0;
  int number = 0;
};
ExtraChances ExtraDifficultChances(int score);

}  // namespace board
