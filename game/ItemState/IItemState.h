#pragma once
// Base of the nine block states: entry, per-frame step and exit, plus the
// placement and landing tests that the falls and the drag share.
#include <vector>

#include "engine/core/Math.h"
#include "game/ItemState/ItemStateType.h"

class Item;
class ItemController;

class IItemState {
 public:
  IItemState(Item* item, ItemStateType type);
  virtual ~IItemState() = default;
  IItemState(const IItemState&) = delete;
  IItemState& operator=(const IItemState&) = delete;

  virtual void StateStart() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateEnd() = 0;
  // The finger moved to worldPos while this block is held; only the drag
  // state follows it.
  virtual void DragToPosition(engine::Vec2 /*worldPos*/) {}

  ItemStateType GetItemStateType() const { return mItemStateType; }
  void itemController(ItemController* controller) { mItemController = controller; }

  // A block outside this block's group stands in the cell.
  bool IsHaveItem(int posIndex) const;
  // The whole group fits when moved rigidly so that this block lands on posIndex.
  bool CanPlace(int posIndex) const;
  // A block outside the group with a number other than number stands in the cell.
  bool IsHaveItemBySameNumber(int posIndex, int number) const;
  // As CanPlace, but a cell holding a non-member with the same number as the
  // member landing there counts as free.
  bool CanPlaceBySameNumber(int posIndex) const;
  // The landing check for the group of item: true when every supported member
  // rests on an equal number (the merges are then started).
  bool CheckFalldownMerge(Item* item);
  // Asks for a new row when no two blocks share a number.
  void CheckCanCreateRowItems();
  // Shifts the group's logical cells so that this block's cell becomes posIndex.
  void RefreshPosIndex(int posIndex);

 protected:
  // Moves the display towards mPosition by speed px; true (and nothing moves)
  // when the display already stands there.
  bool Glide(float speed);
  // One frame of Falldown or Follow: glide, one px per frame faster each
  // moving frame; on arrival (when armed) the landing: rest, or merge.
  void FallStep(float& speed, bool armed);
  void Landing(float& speed);
  bool Placeable(int posIndex, bool sameNumberFree) const;

  Item* mItem;
  ItemStateType mItemStateType;
  std::vector<Item*>* mItems;
  ItemController* mItemController = nullptr;
};
