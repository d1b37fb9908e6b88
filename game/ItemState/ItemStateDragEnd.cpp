/*
 * Settles a released group on a cell and hands it over to falling. Entry fixes the cells and
 * target positions and sets the other members to Follow; the update then waits for this block's
 * glide to finish before it sets Falldown.
 */
#include "game/ItemState/ItemStateDragEnd.h"

#include <cmath>
#include <optional>

#include "game/ItemController.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"
#include "game/UserData.h"

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

ItemStateDragEnd::ItemStateDragEnd(Item* item) : IItemState(item, ItemStateType::DragEnd) {}

void ItemStateDragEnd::StateStart() {
  mItemStateType = ItemStateType::DragEnd;
  mIsBool = true;
  // While the tutorial is on, no cell is searched for and the group settles on the one it already
  // has; the same happens when no cell fits.
  if (RuntimeParam::GetInstance().TutorialOff()) {
    // The nearest cell where the whole group fits; a tie keeps the lower cell.
    std::optional<int> best;
    for (int p = 0; p < UserData::MaxCol * UserData::MaxRow; ++p) {
      if (!CanPlace(p)) continue;
      if (!best || Distance(RuntimeParam::GetItemPos(*best), mItem->mPosition) >
                       Distance(RuntimeParam::GetItemPos(p), mItem->mPosition))
        best = p;
    }
    if (best && *best != mItem->mPosIndex) RefreshPosIndex(*best);
  }
  // All positions are written before any member enters Follow, which does not set them itself.
  for (Item* member : mItem->mNeighbors) member->mPosition = RuntimeParam::GetItemPos(member->mPosIndex);
  for (Item* member : mItem->mNeighbors)
    if (member != mItem) member->SetItemState(ItemStateType::Follow);
}

void ItemStateDragEnd::StateUpdate() {
  // Leaving for Falldown runs StateEnd, which clears mIsBool, so one release is handed over once.
  if (!Glide(UserData::MoveSpeed) || !mIsBool) return;
  mItem->SetItemState(ItemStateType::Falldown);
  mItemController->AfterAllFalldown();
}

void ItemStateDragEnd::StateEnd() { mIsBool = false; }
