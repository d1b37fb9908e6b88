/*
 * Performs the board's row step: it either ends the game or builds six blocks in row -1 and sends
 * every block upward. Numbers are drawn first, blocks are made from them, then links are added,
 * and the score-based extras come last because they search blocks and groups that already exist.
 * New blocks are recognised by row -1 alone, so all of this has to finish before the Rise state is
 * set.
 */
#include "game/ItemControllerRows.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "engine/core/Random.h"
#include "game/GameTutorial.h"
#include "game/ItemController.h"
#include "game/ItemState/ItemStateType.h"
#include "game/Items/Item.h"
#include "game/PlayStats.h"
#include "game/PooledList.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

namespace board {
namespace {

constexpr int kCols = UserData::MaxCol;
constexpr int kTopRow = UserData::MaxRow - 1;

bool Adjacent(const Item* a, const Item* b) {
  return (a->mRow == b->mRow && std::abs(a->mCol - b->mCol) == 1) ||
         (a->mCol == b->mCol && std::abs(a->mRow - b->mRow) == 1);
}

bool PairwiseDifferent(std::initializer_list<const Item*> items) {
  for (auto i = items.begin(); i != items.end(); ++i)
    for (auto j = i + 1; j != items.end(); ++j)
      if ((*i)->mNumber == (*j)->mNumber) return false;
  return true;
}

// Links `from` with the first member of `group`'s group that lies next to it.
void ConnectToFirstAdjacent(ItemController& board, const Item* from, const Item* group) {
  for (const Item* member : group->mNeighbors) {
    if (Adjacent(from, member)) {
      board.ConnectItem(from->mPosIndex, member->mPosIndex);
      return;
    }
  }
}

template <class T>
T TakeAt(std::vector<T>& list, int at) {
  T value = list[static_cast<size_t>(at)];
  list.erase(list.begin() + at);
  return value;
}

template <class T>
int RandomIndex(const std::vector<T>& list) {
  return engine::Random::Range(0, static_cast<int>(list.size()));
}

// Pairs in the two lowest rows get a third or fourth block: a pair A-B next to
// two single blocks E (at A) and F (at B) links both; next to another pair, A
// or B links with it. The first pair that finds a partner ends the search.
void ExtraLinks(ItemController& board) {
  PooledList<Item*> list;
  for (Item* item : board.items())
    if (item->mRow == -1 || item->mRow == 0) list->push_back(item);
  std::stable_sort(list->begin(), list->end(),
                   [](const Item* l, const Item* r) { return l->mPosIndex < r->mPosIndex; });

  auto linkOnce = [&board, &list] {
    for (Item* p : *list) {
      // A block's group list includes the block itself, so a count of 2 is a pair and 1 is a
      // single block.
      if (p->NeighborCount() != 2) continue;
      Item* a = p->mNeighbors[0];
      Item* b = p->mNeighbors[1];
      // Both candidates persist while the inner loop walks on, so an E found early can wait for an
      // F found later; a later fitting neighbour replaces an earlier one.
      Item* e = nullptr;
      Item* f = nullptr;
      for (Item* x : *list) {
        if (p->InGroup(x) || x->NeighborCount() > 2) continue;
        if (Adjacent(x, a)) e = x;
        if (Adjacent(x, b)) f = x;
        if (e) {
          // Joined blocks are kept pairwise different: with A = 3 and B = 5, singles 2 and 7 are
          // accepted, 2 and 5 are refused.
          if (f && e->NeighborCount() == 1 && f->NeighborCount() == 1 && PairwiseDifferent({a, b, e, f})) {
            board.ConnectItem(a->mPosIndex, e->mPosIndex);
            board.ConnectItem(b->mPosIndex, f->mPosIndex);
            return;
          }
          if (e->NeighborCount() == 2 && PairwiseDifferent({a, b, e->mNeighbors[0], e->mNeighbors[1]})) {
            ConnectToFirstAdjacent(board, a, e);
            return;
          }
        }
        if (f && f->NeighborCount() == 2 && PairwiseDifferent({a, b, f->mNeighbors[0], f->mNeighbors[1]})) {
          ConnectToFirstAdjacent(board, b, f);
          return;
        }
      }
    }
  };
  linkOnce();
  board.RefreshAllNeighbors();
}

// Numbers below the highest minus 2 that the board lacks go into the new row;
// the blocks left over take numbers the board holds.
void ExtraNumbers(ItemController& board, int nowNumber) {
  PooledList<int> present, missing;
  // The new row is left out, so a number that only row -1 holds still counts as missing.
  for (const Item* item : board.items())
    if (item->mRow != -1 && std::find(present->begin(), present->end(), item->mNumber) == present->end())
      present->push_back(item->mNumber);
  for (int n = 1; n < nowNumber - 2; ++n)
    if (std::find(present->begin(), present->end(), n) == present->end()) missing->push_back(n);
  if (missing->empty()) return;

  PooledList<Item*> newRow;
  for (Item* item : board.items())
    if (item->mRow == -1) newRow->push_back(item);
  // At least one new block is left over. With 2 and 5 missing, two random blocks take them and
  // four go on to the next step.
  while (!missing->empty() && newRow->size() > 1) {
    const int number = TakeAt(*missing, RandomIndex(*missing));
    TakeAt(*newRow, RandomIndex(*newRow))->SetNumber(number);
  }
  // A block that already matches the block above it keeps its number.
  std::erase_if(*newRow, [&board](const Item* item) {
    const Item* above = board.GetItemByPosIndex(item->mPosIndex + kCols);
    return above && above->mNumber == item->mNumber;
  });
  // Each number is handed out at most once: if the board holds just 3 and 4 and four blocks
  // remain, two take those and the others keep their drawn numbers.
  while (!present->empty() && !newRow->empty()) {
    const int number = TakeAt(*present, RandomIndex(*present));
    TakeAt(*newRow, RandomIndex(*newRow))->SetNumber(number);
  }
}

}  // namespace

bool IsSameNumber(const RowNumbers& numbers) {
  for (size_t i = 0; i < numbers.size(); ++i)
    for (size_t j = i + 1; j < numbers.size(); ++j)
      if (numbers[i] == numbers[j]) return true;
  return false;
}

// Has to run before a new row is made, since a block in the top row has no row left to rise into.
// An empty board gives false.
bool CheckGameOver(ItemController& board) {
  const auto& items = board.items();
  return std::any_of(items.begin(), items.end(), [](const Item* item) { return item->mRow == kTopRow; });
}

RowNumbers GetCreateRowItemNums(ItemController& board) {
  const int nowNumber = RuntimeParam::GetInstance().NowNumber();
  const bool dailyHigh = RuntimeParam::NowGameType == GameType::DailyChallenge && nowNumber >= 20;
  // The draw excludes its upper bound: a highest number of 20 gives 6 to 18 in a daily game, and
  // 15 gives 1 to 13 in either mode.
  const int low = dailyHigh ? 6 : 1;

  RowNumbers numbers{};
  for (int col = 0; col < kCols; ++col) {
    // Never the number of the block it will rise under.
    const Item* above = board.GetItemByPosIndex(col);
    int n;
    // Redrawing can only end if the range holds a second value, which from a low bound of 1 takes
    // a highest number of at least 4.
    do {
      n = engine::Random::Range(low, nowNumber - 1);
    } while (above && n == above->mNumber);
    numbers[static_cast<size_t>(col)] = n;
  }

  const auto& items = board.items();
  if (dailyHigh) {
    // The smallest low number the board holds an odd number of times gets a partner.
    for (int n = 1; n < 6; ++n) {
      const auto count = std::count_if(items.begin(), items.end(), [n](const Item* i) { return i->mNumber == n; });
      // The draw above yields nothing below 6 here, so a low block gets its partner only this way.
      // With two 1s and one 2 on the board, a random slot becomes 2.
      if (count % 2 == 1) {
        numbers[static_cast<size_t>(engine::Random::Range(0, kCols))] = n;
        break;
      }
    }
  }

  if (items.empty() || IsSameNumber(numbers)) return numbers;
  for (const Item* item : items)
    if (std::find(numbers.begin(), numbers.end(), item->mNumber) != numbers.end()) return numbers;
  // Six new numbers and none on the board: slot 0 repeats one so a merge stays possible.
  const Item* oldest = items.front();
  // A block in cell 0 will sit right above slot 0, so its number is avoided there and one of slots
  // 1 to 5 is copied. A first block 6 in cell 9 instead turns slot 0 into 6.
  if (oldest->mPosIndex == 0)
    numbers[0] = numbers[static_cast<size_t>(engine::Random::Range(1, kCols))];
  else
    numbers[0] = oldest->mNumber;
  return numbers;
}

void AddConnectLineByCreate(ItemController& board) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto& items = board.items();
    if (items.empty()) return;
    const int lowestRow =
        (*std::min_element(items.begin(), items.end(), [](const Item* l, const Item* r) { return l->mRow < r->mRow; }))
            ->mRow;
    const int base = kCols * lowestRow;
    int h, v;
    // h stops at column 4 so that h + 1 is still in the row, and v avoids both, which keeps the
    // two links of an attempt on separate new blocks. With base -6, h = 2 and v = 4, cell -2 is
    // joined to 4 and cell -4 to -3.
    do {
      h = engine::Random::Range(0, kCols - 1);
      v = engine::Random::Range(0, kCols);
    } while (v == h || v == h + 1);
    board.ConnectItem(base + v, base + v + kCols);
    board.RefreshAllNeighbors();
    board.ConnectItem(base + h, base + h + 1);
    board.RefreshAllNeighbors();
  }
}

ExtraChances ExtraDifficultChances(int score) {
  if (score < 2000) return {};
  // Integer division gives one step per full 1000 points: 4500 gives 50 and 60, and both caps are
  // reached at 8000.
  const int steps = (score - 2000) / 1000;
  return {std::min(30 + 10 * steps, 90), std::min(40 + 10 * steps, 100)};
}

void ExtraAddDifficult(ItemController& board) {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  const ExtraChances chances = ExtraDifficultChances(rp.NowScore);
  if (chances.connect == 0) return;  // below 2000 neither part runs
  const int nowNumber = rp.NowNumber();
  if (UserData::AddDifficultConnect && nowNumber >= 15 && engine::Random::Range(0, 100) < chances.connect)
    ExtraLinks(board);
  if (UserData::AddDifficultNum && engine::Random::Range(0, 100) < chances.number) ExtraNumbers(board, nowNumber);
}

void RunCreateRowItems(ItemController& board, Item*& selectItem) {
  if (CheckGameOver(board)) {
    // Cleared through the reference before the game over starts, so the caller's held block is
    // already gone while it runs.
    selectItem = nullptr;
    board.GameOver();
    return;
  }
  GameTutorial* tutorial = board.gameTutorial();
  if (tutorial && tutorial->CanCreateFirstRow()) {
    board.CreateItemByPosAndNum(tutorial->GetTutorialPosByFirstCreateRow());
    board.RefreshAllNeighbors();
  } else {
    const RowNumbers numbers = GetCreateRowItemNums(board);
    for (int col = 0; col < kCols; ++col) board.CreateItem(col - kCols, numbers[static_cast<size_t>(col)]);
    AddConnectLineByCreate(board);
    ExtraAddDifficult(board);
  }
  // Older blocks rise too, which frees row 0 for the new ones.
  for (Item* item : board.items()) item->SetItemState(ItemStateType::Rise);
  PlayStats::CountRow();
  if (tutorial) tutorial->NextTutorialStep();
}

}  // namespace board
