#pragma once
// The state machine of one block: one object per state, made with the block.
#include <array>
#include <memory>

#include "game/ItemState/IItemState.h"
#include "game/ItemState/ItemStateType.h"

class ItemStateControl {
 public:
  ItemStateControl(ItemController* itemController, Item* item);
  ~ItemStateControl();
  ItemStateControl(const ItemStateControl&) = delete;
  ItemStateControl& operator=(const ItemStateControl&) = delete;

  // Exit of the current state, then entry of the new one; nothing when the
  // state does not change.
  void SetItemState(ItemStateType state);
  void StateUpdate();
  IItemState* GetItemState() const { return mItemStates[static_cast<int>(mItemStateType)].get(); }
  ItemStateType GetItemStateType() const { return mItemStateType; }
  // Whether the last Falldown entry moved the group.
  bool FalldownMoved() const;

 private:
  ItemStateType mItemStateType = ItemStateType::Idle;
  ItemController* mItemController;
  std::array<std::unique_ptr<IItemState>, 9> mItemStates;
};
