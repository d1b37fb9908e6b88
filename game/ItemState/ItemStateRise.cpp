/*
 * Lifts a block by one row on entry, glides its display after it, and then lets it rest.
 */
#include "game/ItemState/ItemStateRise.h"

#include "game/ItemController.h"
#include "game/ItemModel.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

ItemStateRise::ItemStateRise(Item* item) : IItemState(item, ItemStateType::Rise) {}

void ItemStateRise::StateStart() {
  mItemStateType = ItemStateType::Rise;
  mItem->mRow += 1;
  mItem->mPosIndex = mItem->mRow * UserData::MaxCol + mItem->mCol;
  mItem->mPosition = RuntimeParam::GetItemPos(mItem->mPosIndex);
  mIsBool = true;
}

void ItemStateRise::StateUpdate() {
  if (Glide(UserData::CreateMoveSpeed) && mIsBool) mItem->SetItemState(ItemStateType::Idle);
}

void ItemStateRise::StateEnd() {
  mIsBool = false;
  // Saved on the way out, whatever state follows; the row was already raised on entry, so the
  // block holds its new cell by now.
  ItemModel::GetInstance().SaveItemData();
}
