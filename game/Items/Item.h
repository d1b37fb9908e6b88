#pragma once
// One numbered tile on the 6 x 8 board. Orthogonally adjacent blocks with
// different numbers can be linked; the blocks reachable over links form the
// block's group, which moves as one rigid piece. Blocks are made once by the
// board controller and then recycled; links are plain pointers between blocks
// that live as long as the controller.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ItemState/ItemStateType.h"

namespace engine {
class Object;
class Image;
class Text;
class Template;
}  // namespace engine
class ItemController;
class ItemStateControl;

class Item {
 public:
  // Instantiates the block template under parent (a bare object when the
  // template is missing), then Init(posIndex, num).
  Item(ItemController* itemController, engine::Object* parent, const engine::Template* itemTemplate, int posIndex,
       int num, std::vector<Item*>* items);
  ~Item();
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  // First set-up or reuse: no links, no grey, the number and cell, shown, Idle.
  void Init(int posIndex, int num);
  void SetNumber(int num);
  void SetPosition(int posIndex);
  void SetItemState(ItemStateType type);

  // Links the block in the neighbouring cell on the matching side.
  void SetConnect(Item* item);
  void RefreshNeighbors();
  void RefreshConnectLineImgActive();
  void ClearLinks();
  // Drops every link of this block that points at item.
  void UnlinkFrom(const Item* item);
  bool HasLink() const { return ItemUp || ItemDown || ItemLeft || ItemRight; }
  bool InGroup(const Item* item) const;

  // Hit test of a world position; on a hit the whole group enters Drag.
  bool SelectItem(engine::Vec2 worldPos);
  void DragToPosition(engine::Vec2 worldPos);
  // Enters Falldown; true when the group really moves.
  bool FallDown();
  // This block slides into item, which waits for it.
  void SetFalldownMerge(Item* item);
  // After delay seconds the tile turns grey; 0.12 s later callback runs.
  void SetGameOverEffect(float delay, std::function<void()> callback);

  // Each frame: the state step, then the hint pulse.
  void Update();

  int Number() const { return mNumber; }
  int PosIndex() const { return mPosIndex; }
  int Row() const { return mRow; }
  int Col() const { return mCol; }
  engine::Vec3 Position() const { return mPosition; }
  int NeighborCount() const { return mNeighbors.empty() ? 1 : static_cast<int>(mNeighbors.size()); }
  const std::vector<Item*>& Neighbors() const { return mNeighbors; }
  std::vector<Item*>& Items() const { return *mItems; }
  ItemStateType NowState() const;
  ItemStateControl& StateControl() { return *mItemStateControl; }
  // Shows or hides the display unless the block is in Delete.
  void SetIsShow(bool show);

  // The display object (absent only if something outside destroyed it).
  engine::Object* transform() const { return mTransform.get(); }
  engine::Image* image() const { return mImg.get(); }
  engine::Text* numText() const { return mNumTxt.get(); }
  // The display position on the board (local units); mPosition when the
  // display is gone.
  engine::Vec3 DisplayPosition() const;
  void SetDisplayPosition(engine::Vec3 p);
  void SetDisplayActive(bool active);

  // Row and column from a cell index (row -1 for -6..-1).
  static int RowOf(int posIndex);
  static int ColOf(int posIndex);

  // ---- fields the states and the board read and write
  ItemController* mItemController;
  std::vector<Item*>* mItems;
  std::array<float, 4> mMoveBorder{};  // top, bottom, left, right (px)
  engine::Vec3 mPosition;
  int mNumber = 0;
  int mPosIndex = 0;
  int mRow = 0;
  int mCol = 0;
  bool CanShowMergeHint = false;
  float mCountDownTime = 0.5f;
  float mCountDownTimer = 0;
  float mIsMergeHintScale = 1;
  bool mIsMergeHintToScale = true;
  float mMergeHintScaleDelta = 0.0015f;
  Item* ItemUp = nullptr;
  Item* ItemDown = nullptr;
  Item* ItemLeft = nullptr;
  Item* ItemRight = nullptr;
  bool mIsVisit = false;
  std::vector<Item*> mNeighbors;
  // Bookkeeping of the board list: whether the block is in mItems, and the
  // serial of its last insertion (the per-frame walk skips blocks added or
  // removed during it).
  bool mOnBoard = false;
  uint64_t mBoardSerial = 0;

 private:
  void PulseHint();

  engine::Ref<engine::Object> mTransform;
  engine::Ref<engine::Image> mImg;
  engine::Ref<engine::Text> mNumTxt;
  std::array<engine::Ref<engine::Object>, 2> mConnectLines;
  engine::Ref<engine::Object> mMergeHintObj;
  std::unique_ptr<ItemStateControl> mItemStateControl;
};
