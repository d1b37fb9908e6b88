/*
 * Works out the whole fall on entry and leaves only the motion to the updates. The leader shifts
 * the rows of all members itself, then sets the others to Follow.
 */
#include "game/ItemState/ItemStateFalldown.h"

#include <algorithm>

#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

ItemStateFalldown::ItemStateFalldown(Item* item) : IItemState(item, ItemStateType::Falldown) {}

void ItemStateFalldown::StateStart() {
  mItemStateType = ItemStateType::Falldown;
  mFalldownSpeed = UserData::FalldownSpeed;
  mIsBool = true;

  // Only the unbroken run of rows directly below where the whole group fits.
  int row = mItem->mRow;
  while (row - 1 >= 0 && CanPlace((row - 1) * UserData::MaxCol + mItem->mCol)) --row;
  row = std::clamp(row, 0, UserData::MaxRow);
  // A group that cannot drop stays in this state, and the next update still runs FallStep.
  if (row == mItem->mRow) {
    IsFallDownTrue = false;
    return;
  }
  // Starting in row 5 with rows 4 and 3 free and row 2 taken, row ends at 3 and every member
  // shifts by -2.
  const int shift = row - mItem->mRow;
  for (Item* member : mItem->mNeighbors) {
    member->mRow += shift;
    member->mPosIndex = member->mCol + member->mRow * UserData::MaxCol;
    member->mPosition = RuntimeParam::GetItemPos(member->mPosIndex);
  }
  for (Item* member : mItem->mNeighbors)
    if (member != mItem) member->SetItemState(ItemStateType::Follow);
  IsFallDownTrue = true;
}

void ItemStateFalldown::StateUpdate() { FallStep(mFalldownSpeed, mIsBool); }

void ItemStateFalldown::StateEnd() { mIsBool = false; }
