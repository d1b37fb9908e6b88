/*
 * Runs the fall motion for a group member without choosing a cell: the leader's DragEnd or
 * Falldown writes row and position before setting this state.
 */
#include "game/ItemState/ItemStateFollow.h"

#include "game/UserData.h"

ItemStateFollow::ItemStateFollow(Item* item) : IItemState(item, ItemStateType::Follow) {}

void ItemStateFollow::StateStart() {
  mItemStateType = ItemStateType::Follow;
  mFalldownSpeed = UserData::FalldownSpeed;
  mIsBool = true;
}

void ItemStateFollow::StateUpdate() { FallStep(mFalldownSpeed, mIsBool); }

void ItemStateFollow::StateEnd() { mIsBool = false; }
