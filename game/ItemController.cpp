/*
 * Runs the board frame by frame: the blocks take their step first, and once they are all at rest
 * at most one pending request (fall, new row, or 15/20 check) is served. Merges and landing copies
 * change the board and raise requests instead of moving everything at once, so falls and checks
 * start from a settled board. New games deal numbers to cells, create the blocks, then link some
 * of them through the same link rules as later play. Removed blocks go to a reuse list, so a
 * pointer to a block may later stand for a different one; serials and the board generation tell
 * old from new.
 */
#include "game/ItemController.h"

#include <algorithm>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameAreaPaths.h"
#include "game/GameState/GameStateControl.h"
#include "game/GameTutorial.h"
#include "game/ItemControllerOver.h"
#include "game/ItemControllerRows.h"
#include "game/ItemEffect.h"
#include "game/ItemModel.h"
#include "game/ItemState/ItemStateControl.h"
#include "game/ItemView.h"
#include "game/Items/Item.h"
#include "game/PlayStats.h"
#include "game/PooledList.h"
#include "game/RuntimeParam.h"
#include "game/Saturating.h"
#include "game/UserData.h"
#include "screens/AudioManager.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"
#include "services/CallJournal.h"
#include "services/SDKManager.h"

namespace {

constexpr int kCols = UserData::MaxCol;
// Bounds the pair-breaking loop of the deal: a swap can form a new vertical pair elsewhere, so the
// passes have no natural upper limit.
constexpr int kMaxSwapPasses = 1000;

// The initialiser runs for its side effect during static initialisation; the bool only gives it
// something to initialise.
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("game.ItemController.IsRunAction", [] { ItemController::IsRunAction = false; });
  return true;
}();

// Delete counts as rest, so a removed block that is still listed does not hold up the requests.
bool AtRest(const Item* item) {
  const ItemStateType s = item->NowState();
  return s == ItemStateType::Idle || s == ItemStateType::Delete;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool ItemController::IsRunAction = false;

// ====================================================================== board

ItemController::ItemController() {
  // The view is built before the effects and the tutorial because both take its transform. The
  // view and the tutorial get the address of mItems, so that vector must stay the same object for
  // the controller's lifetime.
  mCanShow20UI = true;
  mCanShow15UI = true;
  mCanvasRoot = engine::Object::FindByName("GameCanvas");
  if (!mCanvasRoot) engine::Log::Error("ItemController: no \"GameCanvas\" in the scene; the board is drawn at the root");
  ItemModel::GetInstance().items(this);
  mItemView = std::make_unique<ItemView>(this, &mItems, mCanvasRoot.get());
  mItemEffect = std::make_unique<ItemEffect>(this, mItemView->transform());
  mGameTutorial = std::make_unique<GameTutorial>(&mItems, mItemView->transform());
}

// The saved-game model holds the board through a weak handle.
ItemController::~ItemController() = default;

// An empty board counts as idle, so requests are still served with no blocks left. A running board
// animation blocks them even if each block rests.
bool ItemController::IsItemAllIdle() const {
  if (IsRunAction) return false;
  return std::all_of(mItems.begin(), mItems.end(), AtRest);
}

void ItemController::Update() {
  mItemEffect->Update();
  mGameTutorial->Update();

  // A snapshot: a block removed during the walk is skipped, one added during
  // it takes its first step next frame.
  PooledList<std::pair<Item*, uint64_t>> walk;
  // The serial catches a block that is removed and reused within the same walk. If it was noted
  // with serial 7 and CreateItem hands it out again as 12, mOnBoard is true again but 7 no longer
  // matches, so it is not stepped.
  for (Item* item : mItems) walk->emplace_back(item, item->mBoardSerial);
  for (auto [item, serial] : *walk)
    if (item->mOnBoard && item->mBoardSerial == serial) item->Update();

  // With blocks still in motion and none selected, a clean-up runs on every 60th frame, so a block
  // left in Drag or Delete cannot keep the board busy forever.
  if (IsItemAllIdle())
    ServeRequest();
  else if (!mSelectItem && engine::Time::frameCount() % 60 == 0)
    Sweep();
  // The answer to a reward screen is handled whether or not the board is at rest.
  ServeReward();
}

// Serves one request per call, in fixed order: fall, new row, 15/20 check. A check therefore waits
// until blocks have fallen and a requested row is in. Each flag is cleared before its work starts,
// so a request raised by that work survives for a later frame.
void ItemController::ServeRequest() {
  if (mAfterFalldown) {
    mAfterFalldown = false;
    AllFalldown();
    ItemModel::GetInstance().SaveItemData();
  } else if (mCanCreateRowItems) {
    mCanCreateRowItems = false;
    UiManager::GetInstance()->ResetProgress();
    RunCreateRowItems();
    ItemModel::GetInstance().SaveItemData();
  } else if (mAfterCheckMergeTo20) {
    mAfterCheckMergeTo20 = false;
    CheckMergeTo20();
  }
}

// Called only with no block selected, so a block in Drag has nobody holding it and is let go. The
// state is read again afterwards, because ending the drag may already have changed it.
void ItemController::Sweep() {
  for (size_t i = 0; i < mItems.size();) {
    Item* item = mItems[i];
    if (item->NowState() == ItemStateType::Drag) item->SetItemState(ItemStateType::DragEnd);
    if (item->NowState() == ItemStateType::Delete) {
      AddToDeleted(item);
      RemoveFromBoard(item);  // the next entry moved into place i
      continue;
    }
    ++i;
  }
}

// RewardState 1 continues the game, 0 ends it and -1 means nothing is waiting. It is set back to
// -1 before acting, so one answer is not handled again on the next frame.
void ItemController::ServeReward() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  auto hideRewardScreens = [] {
    UiManager* ui = UiManager::GetInstance();
    if (ui->IsLayerShow("ContinueUI")) ui->HideLayer("ContinueUI");
    if (ui->IsLayerShow("SoftPauseUI")) ui->HideLayer("SoftPauseUI");
  };
  if (rp.RewardState == 1) {
    rp.RewardState = -1;
    hideRewardScreens();
    AfterContinue();
  }
  if (rp.RewardState == 0) {
    rp.RewardState = -1;
    hideRewardScreens();
    GameStateControl::GetInstance()->GameStateOver();
  }
}

// Takes the block off the board list only; mAllItems still owns it. Clearing mOnBoard makes a
// running Update walk skip it. A block that is not listed is left alone.
void ItemController::RemoveFromBoard(Item* item) {
  auto it = std::find(mItems.begin(), mItems.end(), item);
  if (it == mItems.end()) return;
  mItems.erase(it);
  item->mOnBoard = false;
}

// A block must be listed once at most, otherwise CreateItem would hand the same block out for two
// cells.
void ItemController::AddToDeleted(Item* item) {
  if (!Contains(mDeleteItems, item)) mDeleteItems.push_back(item);
}

// ================================================================= new boards

void ItemController::CreateItemsByReplay() {
  SDKManager::AddDayStartLevel();
  AdControl::GetInstance().InitReward();
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetNowContinueCount(AdControl::CanContinueCount);
  mCanShow20UI = true;
  // The deal of difficulty 2 already holds a 15, so its screen is switched off there; otherwise
  // the first check would open it without a merge.
  mCanShow15UI = rp.NowDifficult <= 1;
  // Clearing comes before dealing, so the new blocks can reuse the old ones and no old request
  // reaches the new board. The save comes last, when blocks and links are complete.
  DeleteAllItems();
  ItemModel::GetInstance().ClearDailyFinished();
  CreateChessBoard();
  ItemModel::GetInstance().SaveItemData();
}

void ItemController::CreateItemsByTutorial() {
  SDKManager::AddDayStartLevel();
  AdControl::GetInstance().InitReward();
  RuntimeParam::GetInstance().SetNowContinueCount(AdControl::CanContinueCount);
  mCanShow20UI = true;
  mCanShow15UI = true;
  mGameTutorial->StartTutorial();
  DeleteAllItems();
  ItemModel::GetInstance().ClearDailyFinished();
  CreateItemByPosAndNum(mGameTutorial->GetTutorialPos());
  // The tutorial's cells are given from outside, so the highest number is read off the board,
  // while CreateChessBoard sets it itself.
  RefreshBestNumber();
  mGameTutorial->DeleteTutorialTxt();
  mGameTutorial->ShowTutorialTxt();
}

void ItemController::CreateItemsByLastGame() { board::CreateItemsByLastGame(*this, mCanShow15UI); }

// Deals in four steps: choose how many blocks each number gets, scatter them over random cells,
// swap until no equal numbers stand on top of each other, then create the blocks and link them.
// The swaps work on plain cell entries, before a block exists.
void ItemController::CreateChessBoard() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  PooledList<std::pair<int, int>> numbers;  // number, how many cells
  int rows = 2;
  switch (rp.NowDifficult) {
    case 1: {
      rows = 3;
      // The highest number must be set before linking, because GroupLimit reads it: 10 allows
      // groups of 2, 15 allows 3 or 4 depending on the mode, and the 5 of the default deal allows
      // no links.
      rp.SetNowNumber(10);
      numbers->emplace_back(10, 1);
      PooledList<int> drawn;
      // Four different numbers from 1 to 7 are dealt three times and the other four of 1 to 8
      // twice: 1 + 4*3 + 4*2 = 21 blocks with the single 10. The upper bound of Range is
      // exclusive, so 8 is among the twice-dealt numbers.
      while (drawn->size() < 4) {
        const int n = engine::Random::Range(1, 8);
        if (!Contains(*drawn, n)) drawn->push_back(n);
      }
      for (int n : *drawn) numbers->emplace_back(n, 3);
      for (int n = 1; n <= 8; ++n)
        if (!Contains(*drawn, n)) numbers->emplace_back(n, 2);
      break;
    }
    case 2: {
      rows = 4;
      rp.SetNowNumber(15);
      numbers->emplace_back(15, 1);
      PooledList<int> pick, twice, thrice;
      // Two of the twelve numbers 2 to 13 are dropped at random, which leaves ten kinds beside the
      // 15.
      for (int n = 2; n <= 13; ++n) pick->push_back(n);
      while (pick->size() > 10) pick->erase(pick->begin() + engine::Random::Range(0, static_cast<int>(pick->size())));
      while (!pick->empty()) {
        const int at = engine::Random::Range(0, static_cast<int>(pick->size()));
        const int n = (*pick)[at];
        pick->erase(pick->begin() + at);
        // At most three numbers are dealt twice and the rest three times. With three doubles that
        // makes 1 + 3*2 + 7*3 = 28 blocks; with none it makes 31.
        if (twice->size() <= 2 && engine::Random::Value() > 0.5f)
          twice->push_back(n);
        else
          thrice->push_back(n);
      }
      for (int n : *twice) numbers->emplace_back(n, 2);
      for (int n : *thrice) numbers->emplace_back(n, 3);
      break;
    }
    default: {
      rp.SetNowNumber(5);
      const int r3 = engine::Random::Range(3, 6);
      const int r2 = engine::Random::Range(3, 6);
      numbers->emplace_back(5, 1);
      numbers->emplace_back(3, r3);
      numbers->emplace_back(2, r2);
      // The ones fill up to 12 blocks. Both random counts lie between 3 and 5, so 1 to 5 ones
      // remain; with four 3s and five 2s it is 12 - 1 - 4 - 5 = 2.
      numbers->emplace_back(1, 12 - 1 - r3 - r2);
      break;
    }
  }

  const int cellCount = rows * kCols;
  PooledList<int> freeCells;
  for (int c = 0; c < cellCount; ++c) freeCells->push_back(c);
  CellNumbers cells;  // cell -> number, in the order taken
  for (auto [number, count] : *numbers) {
    // Cells are drawn without replacement, so no cell gets two blocks. If the counts add up to
    // more than the cells, the surplus is not dealt.
    for (int k = 0; k < count && !freeCells->empty(); ++k) {
      const int at = engine::Random::Range(0, static_cast<int>(freeCells->size()));
      cells.emplace_back((*freeCells)[at], number);
      freeCells->erase(freeCells->begin() + at);
    }
  }

  // Returns a pointer into cells so a swap can write through it. The pointers hold because cells
  // does not grow or shrink after this point; null marks a cell without a block.
  auto numberAt = [&cells](int cell) -> int* {
    for (auto& [c, n] : cells)
      if (c == cell) return &n;
    return nullptr;
  };
  // Break vertical pairs of equal numbers by swapping with a random cell of
  // another column.
  int passes = 0;
  // One clean pass ends the loop. A pass that swapped is repeated, since the moved numbers may now
  // match a neighbour in a column already looked at.
  for (bool swapped = true; swapped && !cells.empty();) {
    if (++passes > kMaxSwapPasses) {
      engine::Log::Warning("CreateChessBoard: vertical pairs remain after " + std::to_string(kMaxSwapPasses) +
                           " swap passes; the deal keeps them");
      break;
    }
    swapped = false;
    for (int j = 0; j < kCols; ++j) {
      for (int k = 1; k < rows; ++k) {
        // Row 0 is the lowest. For column 2 and k = 1 the lower cell is 2 and the upper one 2 +
        // kCols.
        const int b = (k - 1) * kCols + j;
        int* below = numberAt(b);
        int* above = numberAt(j + k * kCols);
        if (!below || !above || *below != *above) continue;
        int p = cells[engine::Random::Range(0, static_cast<int>(cells.size()))].first;
        int f = engine::Random::Range(0, kCols);
        // A partner holding the same number would leave the pair as it was, so it is drawn again.
        // An empty cell is accepted.
        auto fits = [&] {
          const int* np = numberAt(p);
          return f != j && p != b && !(np && *np == *below);
        };
        while (!fits()) {
          f = engine::Random::Range(0, kCols);
          p = f + kCols * engine::Random::Range(0, rows);
        }
        // With an empty partner nothing is exchanged, but swapped is still set, so another pass
        // tries the pair again.
        if (int* partner = numberAt(p)) std::swap(*below, *partner);
        swapped = true;
      }
    }
  }

  for (auto [cell, number] : cells) CreateItem(cell, number);
  AddConnectLineByNewGame();
}

// Draws pairs of adjacent cells that share no cell, then links them; difficulty 2 also stretches
// some pairs by one more cell. Any other difficulty has a pair count of 0 and gets no links.
void ItemController::AddConnectLineByNewGame() {
  const int difficulty = RuntimeParam::GetInstance().NowDifficult;
  int pairCount = 0;
  int rows = 0;
  if (difficulty == 2) {
    pairCount = engine::Random::Range(6, 9);
    rows = 4;
  } else if (difficulty == 1) {
    pairCount = engine::Random::Range(5, 8);
    rows = 3;
  }

  PooledList<std::pair<int, int>> pairs;
  auto used = [&](int cell) {
    for (auto [a, b] : *pairs)
      if (a == cell || b == cell) return true;
    return false;
  };
  // Whether two orthogonally adjacent cells of the dealt rows are both free.
  auto freePairLeft = [&] {
    for (int cell = 0; cell < rows * kCols; ++cell) {
      if (used(cell)) continue;
      if (cell % kCols != kCols - 1 && !used(cell + 1)) return true;
      if (cell / kCols < rows - 1 && !used(cell + kCols)) return true;
    }
    return false;
  };
  // The draw below simply retries on a used cell, so freePairLeft is what ends the loop when no
  // free pair remains.
  while (static_cast<int>(pairs->size()) < pairCount && freePairLeft()) {
    int cell, partner;
    // Vertical or horizontal with equal chance. The range leaves out the top row or the last
    // column respectively, so the partner stays on the dealt rows and does not wrap to the next
    // row.
    if (engine::Random::Value() < 0.5f) {
      cell = engine::Random::Range(0, kCols) + kCols * engine::Random::Range(0, rows - 1);
      partner = cell + kCols;
    } else {
      cell = engine::Random::Range(0, kCols - 1) + kCols * engine::Random::Range(0, rows);
      partner = cell + 1;
    }
    if (used(cell) || used(partner)) continue;
    pairs->emplace_back(cell, partner);
  }
  if (static_cast<int>(pairs->size()) < pairCount)
    engine::Log::Info("AddConnectLineByNewGame: no two adjacent free cells left; " + std::to_string(pairs->size()) +
                      " of " + std::to_string(pairCount) + " pairs drawn");
  // ConnectItem may refuse a pair, for instance for equal numbers, so there can be fewer links
  // than pairs. The neighbour lists are rebuilt after each attempt because the next one judges by
  // them.
  for (auto [cell, partner] : *pairs) {
    ConnectItem(cell, partner);
    RefreshAllNeighbors();
  }

  if (difficulty == 2) {
    PooledList<int> candidates, usedCells;
    PooledList<std::pair<int, int>> extensions;
    for (auto [cell, partner] : *pairs) {
      candidates->push_back(cell);
      candidates->push_back(partner);
    }
    auto inExtension = [&](int c) {
      for (auto [a, b] : *extensions)
        if (a == c || b == c) return true;
      return false;
    };
    const int extensionCount = engine::Random::Range(3, 5);
    // Each turn takes one candidate out even if no cell beside it fits, so the loop ends after at
    // most all the paired cells.
    while (!candidates->empty() && static_cast<int>(extensions->size()) < extensionCount) {
      const int at = engine::Random::Range(0, static_cast<int>(candidates->size()));
      const int x = (*candidates)[at];
      candidates->erase(candidates->begin() + at);
      usedCells->push_back(x);
      // Right, left, below and above, with -1 for a side off the grid; 3 is the top one of the
      // four dealt rows. At x = 0 only right and above remain.
      const int options[4] = {x % kCols != kCols - 1 ? x + 1 : -1, x % kCols != 0 ? x - 1 : -1,
                              x / kCols != 0 ? x - kCols : -1, x / kCols < 3 ? x + kCols : -1};
      for (int c : options) {
        // Only a cell outside every pair and every earlier extension qualifies. Candidates and
        // usedCells together hold all the paired cells.
        if (c < 0 || Contains(*candidates, c) || Contains(*usedCells, c) || inExtension(c)) continue;
        extensions->emplace_back(x, c);
        break;
      }
    }
    for (auto [x, c] : *extensions) {
      ConnectItem(x, c);
      RefreshAllNeighbors();
    }
  }
  RefreshAllNeighbors();
}

// An empty board gives 1. The running game's number follows the board even downwards, while the
// best number only rises.
void ItemController::RefreshBestNumber() {
  int best = 1;
  for (Item* item : mItems) best = std::max(best, item->mNumber);
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetNowNumber(best);
  if (rp.NowNumber() > rp.BestNumber()) rp.SetBestNumber(rp.NowNumber());
}

// Blocks are not unlinked one by one as in DeleteItem, since none of them stays. Requests and the
// selection are dropped with them because they refer to the old board.
void ItemController::DeleteAllItems() {
  while (!mItems.empty()) {
    Item* item = mItems.front();
    item->SetItemState(ItemStateType::Delete);
    AddToDeleted(item);
    RemoveFromBoard(item);
  }
  mAfterFalldown = mCanCreateRowItems = mAfterCheckMergeTo20 = false;
  mSelectItem = nullptr;
  ++mBoardGeneration;
}

void ItemController::HideTutorial() {
  mGameTutorial->HideTutorialImg();
  mGameTutorial->ResetTutorial();
}

void ItemController::EnterEffects(std::function<void()> callback) { mItemView->EnterEffects(std::move(callback)); }

void ItemController::GameOverEffect(std::function<void()> callback) {
  board::GameOverEffect(*this, std::move(callback));
}

// ==================================================== blocks, links and groups

Item* ItemController::CreateItem(int posIndex, int num) {
  // Reuses the block that has waited longest and makes a new one only when none waits. It does not
  // look whether the cell is taken; that is up to the caller.
  Item* item;
  if (mDeleteItems.empty()) {
    mAllItems.push_back(std::make_unique<Item>(this, mItemView->ItemParent(), mItemView->ItemTemplate(), posIndex, num,
                                               &mItems));
    item = mAllItems.back().get();
  } else {
    item = mDeleteItems.front();
    mDeleteItems.erase(mDeleteItems.begin());
    item->Init(posIndex, num);
  }
  mItems.push_back(item);
  item->mOnBoard = true;
  // A fresh serial on every placement, reused blocks included, tells this use of the block from
  // the one before.
  item->mBoardSerial = ++mNextBoardSerial;
  return item;
}

// Entries with a number below 1 stand for empty cells and are passed over.
void ItemController::CreateItemByPosAndNum(const CellNumbers& cells) {
  for (auto [cell, number] : cells)
    if (number >= 1) CreateItem(cell, number);
}

Item* ItemController::GetItemByPosIndex(int index) const {
  for (Item* item : mItems)
    if (item->mPosIndex == index) return item;
  return nullptr;
}

// The links of the other blocks to this one go first, so none of them keeps pointing at a block
// that may come back elsewhere.
void ItemController::DeleteItem(Item* item) {
  if (!item) return;
  for (Item* other : mItems) other->UnlinkFrom(item);
  item->SetItemState(ItemStateType::Delete);
  RemoveFromBoard(item);
  AddToDeleted(item);
}

// A link is stored on both blocks, so clearing the links of these two is not enough: every other
// block must drop its link to them as well. The lists are rebuilt last, when all links are gone.
// The two blocks stay on the board.
void ItemController::UnlockTwoItem(Item* item1, Item* item2) {
  for (Item* item : {item1, item2}) {
    if (!item) continue;
    item->ClearLinks();
    item->RefreshNeighbors();
  }
  for (Item* other : mItems) {
    other->UnlinkFrom(item1);
    other->UnlinkFrom(item2);
  }
  RefreshAllNeighbors();
}

void ItemController::RefreshAllNeighbors() {
  for (Item* item : mItems) item->RefreshNeighbors();
}

// Fills the list with the block's whole group; an unlinked block is a group of itself and null
// gives an empty list. The marks must be cleared first, or blocks marked by an earlier walk would
// count as seen.
void ItemController::GetItemNeighbors(Item* item, std::vector<Item*>& list) {
  list.clear();
  if (!item) return;
  if (!item->HasLink()) {
    list.push_back(item);
    return;
  }
  ClearVisit();
  RuntimeParam::VisitItem(item, list);
}

void ItemController::ClearVisit() {
  for (Item* item : mItems) item->mIsVisit = false;
}

// A highest number of 12 gives 2, and 17 gives 3 in the daily challenge but 4 in a normal game.
// From 20 on it is 4 in both.
int ItemController::GroupLimit() {
  const int n = RuntimeParam::GetInstance().NowNumber();
  if (n < 10) return 1;
  if (n < 15) return 2;
  if (n < 20 && RuntimeParam::NowGameType == GameType::DailyChallenge) return 3;
  return 4;
}

// Links two cells only if every rule below holds; otherwise it returns false and changes nothing.
// Both blocks must be found at rest with their groups still under the limit.
bool ItemController::ConnectItem(int posIndex1, int posIndex2) {
  const int limit = GroupLimit();
  Item* a = nullptr;
  Item* b = nullptr;
  for (Item* item : mItems) {
    if (a && b) break;
    if (!AtRest(item) || item->NeighborCount() >= limit) continue;
    if (!a && item->mPosIndex == posIndex1)
      a = item;
    else if (!b && item->mPosIndex == posIndex2)
      b = item;
  }
  if (!a || !b || a->mNumber == b->mNumber) return false;
  // Joining makes one group of both, so no number may occur on both sides.
  for (Item* u : a->mNeighbors)
    for (Item* v : b->mNeighbors)
      if (u->mNumber == v->mNumber) return false;
  if (a->NeighborCount() + b->NeighborCount() > limit) return false;
  // Turns down a link that resembles one in another group: two members the same distance apart,
  // with the first matching a's number or the second b's. For cells 8 and 9 the offset is -1, so a
  // group on cells 3 and 4 blocks the link if 3 holds a's number.
  const int offset = posIndex1 - posIndex2;
  for (Item* x : mItems) {
    if (x->mPosIndex == posIndex1 || x->mPosIndex == posIndex2) continue;
    for (Item* u : x->mNeighbors)
      for (Item* v : x->mNeighbors)
        if (u->mPosIndex - v->mPosIndex == offset && (u->mNumber == a->mNumber || v->mNumber == b->mNumber))
          return false;
  }
  // Rows and columns are compared rather than indices, because the last cell of a row and the
  // first of the next also differ by 1.
  const bool sameRow = a->mRow == b->mRow && std::abs(a->mCol - b->mCol) == 1;
  const bool sameCol = a->mCol == b->mCol && std::abs(a->mRow - b->mRow) == 1;
  if (!sameRow && !sameCol) return false;
  // Both sides record the link. The neighbour lists are not rebuilt here; callers do that with
  // RefreshAllNeighbors.
  a->SetConnect(b);
  b->SetConnect(a);
  return true;
}

// ====================================================================== falls

void ItemController::AllFalldown() {
  // Works from row 0 upwards, so lower blocks have moved before the ones above them look for room.
  PooledList<Item*> row;
  for (int r = 0; r < UserData::MaxRow; ++r) {
    row->clear();
    for (Item* item : mItems)
      if (item->mRow == r && item->NowState() == ItemStateType::Idle) row->push_back(item);
    ItemsFalldown(*row);
  }
}

bool ItemController::ItemsFalldown(std::vector<Item*>& list) {
  // Blocks in Delete are off the board even while still listed: they never fall.
  std::erase_if(list, [](const Item* item) { return item->NowState() != ItemStateType::Idle; });
  // Keeps the first listed block of each group, so a group is not told to fall once per member.
  // This shortens the caller's own list.
  for (size_t i = 0; i < list.size(); ++i) {
    Item* keep = list[i];
    for (size_t j = i + 1; j < list.size();) {
      if (keep->InGroup(list[j]))
        list.erase(list.begin() + static_cast<long>(j));
      else
        ++j;
    }
  }
  ItemsSort(list);
  bool moved = false;
  // FallDown stands on the left of the or, so it runs for each block; the other way round, the
  // first move would stop the rest from falling.
  for (Item* item : list) moved = item->FallDown() || moved;
  return moved;
}

void ItemController::ItemsSort(std::vector<Item*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Item* l, const Item* r) {
    return l->mRow != r->mRow ? l->mRow < r->mRow : l->mCol < r->mCol;
  });
}

// The lowest row the group reaches, or 0 for null.
int ItemController::GetMinRowByNeibors(Item* item) const {
  if (!item) return 0;
  int row = item->mRow;
  for (Item* m : item->mNeighbors) row = std::min(row, m->mRow);
  return row;
}

// Collects the idle blocks above the given row from the bottom up, one per cell, before any of
// them moves.
void ItemController::ColItemsFallDown(int row, int col) {
  PooledList<Item*> list;
  for (int r = row + 1; r < UserData::MaxRow; ++r) {
    for (Item* item : mItems) {
      if (item->mRow == r && item->mCol == col && item->NowState() == ItemStateType::Idle) {
        list->push_back(item);
        break;
      }
    }
  }
  ItemsFalldown(*list);
}

// ============================================================= touch and drag

Item* ItemController::SelectItem(engine::Vec2 point) {
  // The first block that accepts the point wins. The combo restarts only here, so it counts the
  // merges made within one selection.
  mGameTutorial->HideTutorialCreateFirstImg();
  mSelectItem = nullptr;
  for (Item* item : mItems) {
    if (item->NowState() != ItemStateType::Idle || !mGameTutorial->ItemCanSelectByTutorial(item)) continue;
    if (item->SelectItem(point)) {
      mSelectItem = item;
      mComboCount = 0;
      break;
    }
  }
  return mSelectItem;
}

void ItemController::DragToPosition(engine::Vec2 point) {
  if (mSelectItem && mSelectItem->NowState() != ItemStateType::Delete) mSelectItem->DragToPosition(point);
}

void ItemController::MoveEnd() {
  if (!mSelectItem || mSelectItem->NowState() == ItemStateType::Delete) return;
  // The tutorial is told while the block is still selected and before its drag ends.
  mGameTutorial->TutorialItemMoveEnd(mSelectItem);
  if (mSelectItem->NowState() == ItemStateType::Drag) mSelectItem->SetItemState(ItemStateType::DragEnd);
  mSelectItem = nullptr;
}

// Entry point for moving a group: without clearing the marks, the walk would stop at blocks marked
// by an earlier one.
void ItemController::ItemNeighborMove(Item* item, engine::Vec3 pos) {
  ClearVisit();
  ItemMoveByNeighbor(item, pos);
}

// Places the block, then each linked block one cell size plus spacing away in its direction, and
// so on through the group. The mark is set before the recursion because links run both ways;
// otherwise two linked blocks would call each other without end.
void ItemController::ItemMoveByNeighbor(Item* item, engine::Vec3 pos) {
  if (!item) return;
  item->mIsVisit = true;
  item->mPosition = pos;
  item->SetDisplayPosition(pos);
  const float dx = RuntimeParam::ItemSize.x + RuntimeParam::ItemSpace;
  const float dy = RuntimeParam::ItemSize.y + RuntimeParam::ItemSpace;
  if (item->ItemUp && !item->ItemUp->mIsVisit) ItemMoveByNeighbor(item->ItemUp, pos + engine::Vec3(0, dy, 0));
  if (item->ItemDown && !item->ItemDown->mIsVisit) ItemMoveByNeighbor(item->ItemDown, pos - engine::Vec3(0, dy, 0));
  if (item->ItemLeft && !item->ItemLeft->mIsVisit) ItemMoveByNeighbor(item->ItemLeft, pos - engine::Vec3(dx, 0, 0));
  if (item->ItemRight && !item->ItemRight->mIsVisit)
    ItemMoveByNeighbor(item->ItemRight, pos + engine::Vec3(dx, 0, 0));
}

// ============================================== merges, scoring and milestones

bool ItemController::MergeItem(Item* item1, Item* item2) {
  // item1 disappears and item2 stays in its cell with item1's number plus one. Equal numbers are
  // not checked here, so the caller must make sure of them. Both are unlinked first, while their
  // groups still exist.
  if (!item1 || !item2 || item1 == item2) return false;
  UnlockTwoItem(item1, item2);
  RuntimeParam& rp = RuntimeParam::GetInstance();
  const int n = SaturatingAdd(item1->mNumber, 1);
  if (n > rp.NowNumber()) rp.SetNowNumber(n);
  if (n > rp.BestNumber()) rp.SetBestNumber(n);
  DeleteItem(item1);
  item2->Init(item2->mPosIndex, n);
  mItemEffect->ShowMergeEffect(item2->mPosIndex, n);
  mItemEffect->ShowNewNumberEffect(item2, item2->mPosIndex, n);
  AudioManager::PlaySound(11);
  SDKManager::Shake();
  mGameTutorial->NextTutorialIndex();
  ++mComboCount;
  mItemEffect->ShowComboEffect(mComboCount);
  AddScore(n, mComboCount);
  PlayStats::CountMerge();
  return true;
}

void ItemController::AddScore(int num, int comboCount) {
  if (RuntimeParam::NowGameType != GameType::Normal) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  // The first two merges of a combo count once, the third twice. Making a 5 as the third merge
  // scores (5 - 1) * 2 = 8. Sums and products saturate instead of overflowing.
  const int m = comboCount >= 2 ? comboCount - 1 : 1;
  rp.NowScore = SaturatingAdd(rp.NowScore, SaturatingMul(SaturatingAdd(num, -1), m));
  UiManager::GetInstance()->SetScore(rp.NowScore);
}

// Shows the 15 screen once, then looks for blocks that reached the target. A normal game stops
// after the 15 screen and leaves any 20 to a later check; the daily challenge goes on, as its
// target is a number of its own.
void ItemController::CheckMergeTo20() {
  const bool daily = RuntimeParam::NowGameType == GameType::DailyChallenge;
  auto holds = [this](int number) {
    return std::any_of(mItems.begin(), mItems.end(), [number](const Item* i) { return i->mNumber == number; });
  };
  if (holds(15) && mCanShow15UI) {
    mCanShow15UI = false;
    UiManager::GetInstance()->ShowLayer("Show20UI", {"15", "true"});
    if (!daily) return;
  }
  const int target = daily ? RuntimeParam::dailyTargetNumber : 20;
  PooledList<Item*> found;
  for (Item* item : mItems)
    if (item->mNumber == target) found->push_back(item);
  if (found->empty()) {
    // With no target block on the board, a daily count that is already met still finishes the
    // challenge; the zero test keeps an untouched count from doing so.
    if (daily && RuntimeParam::dailyNowCount > 0 && RuntimeParam::dailyNowCount >= RuntimeParam::dailyTargetCount) {
      UiManager::GetInstance()->ShowLayer("Show20UI", {std::to_string(target), "false"});
      ItemModel::GetInstance().SetDailyFinished();
      ItemModel::GetInstance().ClearItemData();
    }
    return;
  }
  if (!daily) {
    RuntimeParam& rp = RuntimeParam::GetInstance();
    // The first 20 found in a normal game unlocks the daily challenge and asks for its tutorial.
    if (!rp.DailyIsUnLock()) {
      rp.SetDailyIsUnLock(true);
      rp.SetDailyStartTutorial(true);
    }
  }
  SDKManager::Shake();
  RemoveFoundBlocks(*found, daily);
}

void ItemController::RemoveFoundBlocks(const std::vector<Item*>& found, bool daily) {
  // The cells are noted before deletion, because the copies are placed from them after the blocks
  // have left the board.
  PooledList<int> cells;
  for (Item* item : found) {
    cells->push_back(item->mPosIndex);
    if (item->NeighborCount() > 1) UnlockTwoItem(item, item->mNeighbors[1]);
    DeleteItem(item);
  }
  RefreshAllNeighbors();
  // A block still held is made to fall and let go, so no drag goes on while the copies fly.
  if (mSelectItem && mSelectItem->NowState() != ItemStateType::Delete) mSelectItem->FallDown();
  mSelectItem = nullptr;

  const engine::Vec3 target = UiManager::GetInstance()->GetGameUIItemPos();
  auto tpl = ItemView::LoadTemplate(daily ? GameAreaPaths::kCopyItem : GameAreaPaths::kItemBg);
  engine::Object* parent = mCanvasRoot.get() ? mCanvasRoot.get() : mItemView->transform();
  std::shared_ptr<engine::Sprite> sprite20 = daily ? nullptr : ItemView::LoadItem20Sprite();
  for (size_t i = 0; i < cells->size(); ++i) {
    // Without a template a bare object flies instead. The landing still happens, and with it the
    // count and the fall request.
    engine::Object* copy = tpl ? tpl->Instantiate(parent) : engine::Object::Create("CopyItem", parent);
    copy->transform().SetSizeDelta(RuntimeParam::ItemSize);
    // The cell's centre on the board, as a world point.
    engine::Object* board = mItemView->ItemParent();
    const engine::Vec2 at = board ? board->transform().TransformPoint(RuntimeParam::GetItemPos((*cells)[i]).xy())
                                  : RuntimeParam::GetItemPos((*cells)[i]).xy();
    copy->transform().SetPosition({at.x, at.y, 0});
    auto* image = copy->GetComponent<engine::Image>();
    if (daily) {
      engine::Object* text = copy->Find(GameAreaPaths::kCopyText);
      RuntimeParam::SetBlockImg(RuntimeParam::dailyTargetNumber, image,
                                text ? text->GetComponent<engine::Text>() : nullptr);
    } else if (image && sprite20) {
      image->SetSprite(sprite20);
    }
    // Only the last copy is marked, so the fall and the screen follow once per removal and not
    // once per block.
    AfterDestoryCopyItem(copy, target, i + 1 == cells->size());
  }
}

void ItemController::AfterDestoryCopyItem(engine::Object* copy, engine::Vec3 position, bool isLast) {
  if (!copy) return;
  const uint64_t generation = mBoardGeneration;
  engine::Ref<engine::Object> copyRef = copy;
  // The controller or the copy may be gone before the half second is over. The copy is reached
  // through its handle and destroyed first; the lifetime token is tested before any member is
  // touched.
  engine::DOMove(copy->transform(), position, 0.5f).OnComplete([this, life = lifetime(), generation, copyRef, isLast] {
    if (engine::Object* c = copyRef.get()) engine::Object::Destroy(c);
    if (!engine::IsAlive(life)) return;
    RuntimeParam& rp = RuntimeParam::GetInstance();
    const bool daily = RuntimeParam::NowGameType == GameType::DailyChallenge;
    // A flight that lands after the board was reset still counts its 20, but
    // changes nothing on the new board and opens no screen.
    const bool sameBoard = generation == mBoardGeneration;
    if (daily) {
      if (!sameBoard) return;
      // Each landing counts, but only the last one tests the total. With a target of 3 and 1
      // already counted, two copies reach 3 and open the screen on the second landing.
      ++RuntimeParam::dailyNowCount;
      if (isLast) {
        AfterAllFalldown();
        if (RuntimeParam::dailyNowCount >= RuntimeParam::dailyTargetCount) {
          UiManager::GetInstance()->ShowLayer("Show20UI", {std::to_string(RuntimeParam::dailyTargetNumber), "false"});
          ItemModel::GetInstance().SetDailyFinished();
          ItemModel::GetInstance().ClearItemData();
        }
      }
    } else {
      // Counted before the board test, unlike the daily count above, which belongs to the current
      // board alone.
      rp.SetNow20Count(SaturatingAdd(rp.Now20Count(), 1));
      if (!sameBoard) return;
      if (isLast) {
        AfterAllFalldown();
        if (mCanShow20UI) {
          mCanShow20UI = false;
          UiManager::GetInstance()->ShowLayer("Show20UI", {"20", "true"});
        }
      }
    }
    UiManager::GetInstance()->SetScore(rp.NowScore);
  });
}

// True if exactly two blocks share a number and all others differ. pairsTotal adds up blocks, not
// pairs: 3 3 5 gives 2 and true, 3 3 3 gives 3, and 3 3 5 5 gives 4, both false. The caller's
// number may be written even when the result is false.
bool ItemController::IsRemainOneMerge(int& number) {
  mCheckMergeHintDic.clear();
  for (Item* item : mItems) ++mCheckMergeHintDic[item->mNumber];
  int pairsTotal = 0;
  bool any = false;
  for (auto [n, count] : mCheckMergeHintDic) {
    if (count < 2) continue;
    pairsTotal += count;
    number = n;
    any = true;
  }
  return any && pairsTotal == 2;
}

void ItemController::RefreshMergeHint() {
  int number = 0;
  const bool one = IsRemainOneMerge(number);
  // Every block is written, so a hint from an earlier board state goes out when it no longer
  // applies.
  for (Item* item : mItems) item->CanShowMergeHint = one && item->mNumber == number;
}

// ==================================== new rows, game over and continue

void ItemController::RunCreateRowItems() { board::RunCreateRowItems(*this, mSelectItem); }

void ItemController::GameOver() { board::GameOver(); }

void ItemController::AfterContinue() { board::AfterContinue(*this); }
