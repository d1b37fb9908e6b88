/*
 * Puts a block into the cell below at once, lets the display glide there, and merges it with the
 * equal block found in that cell. Until the merge both blocks hold the same cell.
 */
#include "game/ItemState/ItemStateFalldownMerge.h"

#include "game/ItemController.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

ItemStateFalldownMerge::ItemStateFalldownMerge(Item* item) : IItemState(item, ItemStateType::FalldownMerge) {}

void ItemStateFalldownMerge::StateStart() {
  mItemStateType = ItemStateType::FalldownMerge;
  // The block must be in row 1 or higher on entry, or its cell index would leave the board.
  mItem->mRow -= 1;
  mItem->mPosIndex = mItem->mRow * UserData::MaxCol + mItem->mCol;
  mItem->mPosition = RuntimeParam::GetItemPos(mItem->mPosIndex);
  mIsbool = true;
}

void ItemStateFalldownMerge::StateUpdate() {
  if (!Glide(UserData::FalldownSpeed) || !mIsbool) return;
  mIsbool = false;
  Item* partner = nullptr;
  for (Item* other : *mItems) {
    if (other != mItem && other->mRow == mItem->mRow && other->mCol == mItem->mCol &&
        other->mNumber == mItem->mNumber) {
      partner = other;
      break;
    }
  }
  // With no partner, or a refused merge, the block rests in its new cell instead of staying in
  // this state.
  if (!partner || !mItemController->MergeItem(mItem, partner)) mItem->SetItemState(ItemStateType::Idle);
  mItemController->RefreshAllNeighbors();
  mItemController->AfterAllFalldown();
}

void ItemStateFalldownMerge::StateEnd() { mIsbool = false; }
