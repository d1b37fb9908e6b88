/*
 * Holds what the block states share: testing whether a group fits somewhere, moving its logical
 * cells, gliding the display and deciding what happens on landing. FallStep drives a fall frame by
 * frame through Glide and, on arrival, calls Landing. Landing either starts merges through
 * CheckFalldownMerge or puts the block to rest, saves the board and may ask for a new row. Cells
 * and numbers are read from the live block list, so results hold only until that list or its
 * blocks change.
 */
#include "game/ItemState/IItemState.h"

#include <cmath>

#include "game/ItemController.h"
#include "game/ItemModel.h"
#include "game/Items/Item.h"
#include "game/PooledList.h"
#include "game/UserData.h"

// The list and controller are copied from the item now, so they must be set on it before its
// states are built.
IItemState::IItemState(Item* item, ItemStateType type)
    : mItem(item), mItemStateType(type), mItems(item->mItems), mItemController(item->mItemController) {}

bool IItemState::IsHaveItem(int posIndex) const {
  for (Item* other : *mItems)
    if (other->mPosIndex == posIndex && !mItem->InGroup(other)) return true;
  return false;
}

bool IItemState::IsHaveItemBySameNumber(int posIndex, int number) const {
  for (Item* other : *mItems)
    if (other->mPosIndex == posIndex && other->mNumber != number && !mItem->InGroup(other)) return true;
  return false;
}

// Row and column move separately so that a group cannot wrap round an edge. On a board 6 wide, a
// member in column 5 moved right by one gets column 6 and is refused, although its index plus one
// is a valid cell.
bool IItemState::Placeable(int posIndex, bool sameNumberFree) const {
  const int dr = posIndex / UserData::MaxCol - mItem->mRow;
  const int dc = posIndex % UserData::MaxCol - mItem->mCol;
  for (Item* member : mItem->mNeighbors) {
    const int row = member->mRow + dr;
    const int col = member->mCol + dc;
    if (row < 0 || row >= UserData::MaxRow || col < 0 || col >= UserData::MaxCol) return false;
    const int target = row * UserData::MaxCol + col;
    if (sameNumberFree ? IsHaveItemBySameNumber(target, member->mNumber) : IsHaveItem(target)) return false;
  }
  return true;
}

bool IItemState::CanPlace(int posIndex) const { return Placeable(posIndex, false); }
bool IItemState::CanPlaceBySameNumber(int posIndex) const { return Placeable(posIndex, true); }

void IItemState::RefreshPosIndex(int posIndex) {
  if (posIndex < 0) return;
  // Taken before the loop, which changes mItem->mPosIndex as well. Bounds are not checked here,
  // and mPosition, the target of Glide, is not touched.
  const int shift = posIndex - mItem->mPosIndex;
  for (Item* member : mItem->mNeighbors) {
    member->mPosIndex += shift;
    member->mRow = Item::RowOf(member->mPosIndex);
    member->mCol = Item::ColOf(member->mPosIndex);
  }
}

bool IItemState::Glide(float speed) {
  const engine::Vec3 at = mItem->DisplayPosition();
  const engine::Vec3 to = mItem->mPosition;
  const engine::Vec3 d = to - at;
  const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
  // Squared distance, so this means about 0.00001 px. It also keeps the division below away from
  // zero.
  if (sq < 9.9999994e-11f) return true;
  const float dist = std::sqrt(sq);
  mItem->SetDisplayPosition(dist <= speed ? to : at + d * (speed / dist));
  return false;
}

bool IItemState::CheckFalldownMerge(Item* item) {
  if (!item) return false;
  PooledList<Item*> supported;
  for (Item* member : item->mNeighbors) {
    // Row 0 is the floor and has no cell below it.
    if (member->mRow < 1) continue;
    Item* below = mItemController->GetItemByPosIndex(member->mPosIndex - UserData::MaxCol);
    if (below && !item->InGroup(below)) supported->push_back(member);
  }
  // Parallel lists: upper[i] merges with lower[i]. paired keeps a block from entering two pairs.
  PooledList<Item*> upper, lower;
  auto paired = [&](Item* x) {
    for (size_t i = 0; i < upper->size(); ++i)
      if ((*upper)[i] == x || (*lower)[i] == x) return true;
    return false;
  };
  for (Item* m : *supported) {
    for (Item* x : *mItems) {
      if (x->NowState() == ItemStateType::Merging || x == m || x->mNumber != m->mNumber || x->mCol != m->mCol ||
          m->mRow - x->mRow != 1 || paired(m) || paired(x))
        continue;
      upper->push_back(m);
      lower->push_back(x);
    }
  }
  // All or nothing: with two supported members of which one rests on an equal number, 1 differs
  // from 2 and no merge starts. A group resting on no other block gives false too.
  if (upper->empty() || upper->size() != supported->size()) return false;

  for (size_t i = 0; i < upper->size(); ++i) mItemController->UnlockTwoItem((*upper)[i], (*lower)[i]);
  // Groups are rebuilt after all the unlocks and before the first merge starts, so each merge
  // state begins with current groups.
  for (Item* block : *mItems) block->RefreshNeighbors();
  for (size_t i = 0; i < upper->size(); ++i) (*upper)[i]->SetFalldownMerge((*lower)[i]);
  // The new grouping can cut blocks off from the held one; those still in Drag are ended here.
  if (Item* held = mItemController->selectItem()) {
    for (Item* block : *mItems)
      if (block->NowState() == ItemStateType::Drag && !held->InGroup(block)) block->SetItemState(ItemStateType::DragEnd);
  }
  return true;
}

void IItemState::CheckCanCreateRowItems() {
  const auto& items = *mItems;
  // A board with no blocks or just one has no equal pair either, so it also gets a new row.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (items[i]->mNumber == items[j]->mNumber) return;
  mItemController->CreateRowItems();
}

void IItemState::FallStep(float& speed, bool armed) {
  if (Glide(speed)) {
    if (armed) Landing(speed);
    return;
  }
  // With 50 px to go at speed 30: the first frame moves 30, the second covers the remaining 20 at
  // speed 31, and the third finds the display in place and lands.
  speed += 1;
}

void IItemState::Landing(float& speed) {
  speed = 30;
  // When merges start, the block is not set to Idle here, and no save or new row is asked for.
  if (CheckFalldownMerge(mItem)) return;
  mItem->SetItemState(ItemStateType::Idle);
  ItemModel::GetInstance().SaveItemData();
  CheckCanCreateRowItems();
}
