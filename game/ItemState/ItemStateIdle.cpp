/*
 * Derives the cell index and position from row and column on entry, so those two decide where a
 * resting block belongs. The update only glides and leads to no other state.
 */
#include "game/ItemState/ItemStateIdle.h"

#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

ItemStateIdle::ItemStateIdle(Item* item) : IItemState(item, ItemStateType::Idle) {}

void ItemStateIdle::StateStart() {
  mItemStateType = ItemStateType::Idle;
  mItem->mPosIndex = mItem->mRow * UserData::MaxCol + mItem->mCol;
  mItem->mPosition = RuntimeParam::GetItemPos(mItem->mPosIndex);
}

void ItemStateIdle::StateUpdate() { Glide(UserData::CreateMoveSpeed); }

void ItemStateIdle::StateEnd() {}
