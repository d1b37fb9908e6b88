#pragma once
// The board: the blocks, the per-frame step, the deal of a new game, the link
// rules, merges, scoring and milestones, and the requests (a board-wide fall,
// a new row, the 15/20 check) served one at a time when the board is at rest.
//
// Blocks are made once and live as long as the controller (mAllItems owns
// them); mItems and mDeleteItems hold plain pointers into that owner.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
class Item;
class ItemEffect;
class ItemView;
class GameTutorial;

class ItemController : public engine::Trackable {
 public:
  // Cell -> number entries, in the order they were made.
  using CellNumbers = std::vector<std::pair<int, int>>;

  ItemController();
  ~ItemController() override;
  ItemController(const ItemController&) = delete;
  ItemController& operator=(const ItemController&) = delete;

  // A board animation runs (entrance, the drop after a continue).
  static bool IsRunAction;

  void Update();
  bool IsItemAllIdle() const;
  Item* selectItem() const { return mSelectItem; }
  std::vector<Item*>& items() { return mItems; }
  const std::vector<Item*>& deletedItems() const { return mDeleteItems; }
  ItemView* itemView() const { return mItemView.get(); }
  ItemEffect* itemEffect() const { return mItemEffect.get(); }
  GameTutorial* gameTutorial() const { return mGameTutorial.get(); }
  engine::Object* canvasRoot() const { return mCanvasRoot.get(); }
  // Raised by every DeleteAllItems: effects started on an older board leave
  // the new one alone.
  uint64_t boardGeneration() const { return mBoardGeneration; }

  // ---- requests
  void CreateRowItems() { mCanCreateRowItems = true; }
  void AfterAllFalldown() { mAfterFalldown = true; }
  void AfterCheckMergeTo20() { mAfterCheckMergeTo20 = true; }
  bool HasFallRequest() const { return mAfterFalldown; }
  bool HasRowRequest() const { return mCanCreateRowItems; }
  bool HasCheckRequest() const { return mAfterCheckMergeTo20; }

  // ---- new boards
  void CreateItemsByReplay();
  void CreateItemsByTutorial();
  // The restore of a saved game; filled with the game-over and restore rules.
  void CreateItemsByLastGame();
  void CreateChessBoard();
  void AddConnectLineByNewGame();
  void DeleteAllItems();
  void HideTutorial();
  void EnterEffects(std::function<void()> callback);
  void GameOverEffect(std::function<void()> callback);
  void RefreshBestNumber();

  // ---- blocks, links and groups
  Item* CreateItem(int posIndex, int num);
  void CreateItemByPosAndNum(const CellNumbers& cells);
  Item* GetItemByPosIndex(int index) const;
  void DeleteItem(Item* item);
  void UnlockTwoItem(Item* item1, Item* item2);
  void RefreshAllNeighbors();
  void GetItemNeighbors(Item* item, std::vector<Item*>& list);
  void ClearVisit();
  bool ConnectItem(int posIndex1, int posIndex2);
  // The largest group a link may make at the running game's highest number.
  static int GroupLimit();

  // ---- falls
  void AllFalldown();
  bool ItemsFalldown(std::vector<Item*>& list);
  static void ItemsSort(std::vector<Item*>& list);
  int GetMinRowByNeibors(Item* item) const;
  void ColItemsFallDown(int row, int col);

  // ---- touch and drag
  Item* SelectItem(engine::Vec2 point);
  void DragToPosition(engine::Vec2 point);
  void MoveEnd();
  void ItemNeighborMove(Item* item, engine::Vec3 pos);
  void ItemMoveByNeighbor(Item* item, engine::Vec3 pos);

  // ---- merges, scoring and milestones
  bool MergeItem(Item* item1, Item* item2);
  void AddScore(int num, int comboCount);
  void CheckMergeTo20();
  void AfterDestoryCopyItem(engine::Object* copy, engine::Vec3 position, bool isLast);
  bool IsRemainOneMerge(int& number);
  void RefreshMergeHint();
  int comboCount() const { return mComboCount; }
  bool canShow15UI() const { return mCanShow15UI; }
  bool canShow20UI() const { return mCanShow20UI; }

  // ---- new rows, game over, continue (filled by the new-row and game-over rules)
  void RunCreateRowItems();
  void GameOver();
  void AfterContinue();

 private:
  void ServeRequest();
  void Sweep();
  void ServeReward();
  void RemoveFromBoard(Item* item);
  void AddToDeleted(Item* item);
  void RemoveFoundBlocks(const std::vector<Item*>& found, bool daily);

  std::unique_ptr<ItemEffect> mItemEffect;
  std::unique_ptr<GameTutorial> mGameTutorial;
  std::unique_ptr<ItemView> mItemView;
  engine::Ref<engine::Object> mCanvasRoot;
  std::deque<std::unique_ptr<Item>> mAllItems;
  std::vector<Item*> mDeleteItems;
  std::vector<Item*> mItems;
  bool mCanShow20UI = true;
  bool mCanShow15UI = true;
  bool mCanCreateRowItems = false;
  bool mAfterFalldown = false;
  bool mAfterCheckMergeTo20 = false;
  Item* mSelectItem = nullptr;
  int mComboCount = 0;
  std::map<int, int> mCheckMergeHintDic;
  uint64_t mBoardGeneration = 0;
  uint64_t mNextBoardSerial = 0;
};
