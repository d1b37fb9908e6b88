/*
 * Strips a block of its image material, links and display once on entry; update and exit do
 * nothing.
 */
#include "game/ItemState/ItemStateDelete.h"

#include "engine/core/Object.h"
#include "game/Items/Item.h"

ItemStateDelete::ItemStateDelete(Item* item) : IItemState(item, ItemStateType::Delete), mBgImg(item->image()) {}

void ItemStateDelete::StateStart() {
  mItemStateType = ItemStateType::Delete;
  if (engine::Image* img = mBgImg.get()) img->SetMaterial(nullptr);
  // Links go first, so the neighbour refresh already finds the block without them.
  mItem->ClearLinks();
  mItem->mIsVisit = false;
  mItem->RefreshNeighbors();
  mItem->SetDisplayActive(false);
}

void ItemStateDelete::StateUpdate() {}

void ItemStateDelete::StateEnd() {}
