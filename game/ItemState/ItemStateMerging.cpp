/*
 * Counts the time spent in this state and, after the limit, shows the block again and passes it to
 * DragEnd.
 */
#include "game/ItemState/ItemStateMerging.h"

#include "engine/core/Runtime.h"
#include "game/Items/Item.h"

ItemStateMerging::ItemStateMerging(Item* item) : IItemState(item, ItemStateType::Merging) {}

void ItemStateMerging::StateStart() {
  mItemStateType = ItemStateType::Merging;
  timer = 0;
}

void ItemStateMerging::StateUpdate() {
  // Checked before adding: a total of exactly 3 still waits another frame.
  if (timer > 3) {
    mItem->SetIsShow(true);
    mItem->SetItemState(ItemStateType::DragEnd);
    return;
  }
  timer += engine::Time::deltaTime();
}

void ItemStateMerging::StateEnd() {}
