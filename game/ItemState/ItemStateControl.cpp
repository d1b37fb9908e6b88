/*
 * Builds one object per block state up front and keeps them in a table indexed by state type.
 * Switching state ends the current object and starts another, without creating or destroying any,
 * so a state may switch away from inside its own update and still finish running.
 */
#include "game/ItemState/ItemStateControl.h"

#include "game/ItemState/ItemStateDelete.h"
#include "game/ItemState/ItemStateDrag.h"
#include "game/ItemState/ItemStateDragEnd.h"
#include "game/ItemState/ItemStateFalldown.h"
#include "game/ItemState/ItemStateFalldownMerge.h"
#include "game/ItemState/ItemStateFollow.h"
#include "game/ItemState/ItemStateIdle.h"
#include "game/ItemState/ItemStateMerging.h"
#include "game/ItemState/ItemStateRise.h"

ItemStateControl::ItemStateControl(ItemController* itemController, Item* item) : mItemController(itemController) {
  auto put = [this](std::unique_ptr<IItemState> state) {
    // The slot comes from the type the state reports, so the order of the calls below does not
    // matter.
    mItemStates[static_cast<int>(state->GetItemStateType())] = std::move(state);
  };
  put(std::make_unique<ItemStateIdle>(item));
  put(std::make_unique<ItemStateDelete>(item));
  put(std::make_unique<ItemStateDrag>(item));
  put(std::make_unique<ItemStateDragEnd>(item));
  put(std::make_unique<ItemStateFalldown>(item));
  put(std::make_unique<ItemStateFollow>(item));
  put(std::make_unique<ItemStateFalldownMerge>(item));
  put(std::make_unique<ItemStateMerging>(item));
  put(std::make_unique<ItemStateRise>(item));
}

ItemStateControl::~ItemStateControl() = default;

void ItemStateControl::SetItemState(ItemStateType state) {
  // Asking for the current state does nothing: it is not ended and started again.
  if (state == mItemStateType) return;
  GetItemState()->StateEnd();
  // Set before StateStart, so a switch requested from inside StateStart ends the state being
  // started, not the old one.
  mItemStateType = state;
  IItemState* next = GetItemState();
  next->itemController(mItemController);
  next->StateStart();
}

void ItemStateControl::StateUpdate() {
  if (IItemState* state = GetItemState()) state->StateUpdate();
}

bool ItemStateControl::FalldownMoved() const {
  // The cast holds because the constructor puts an ItemStateFalldown in this slot. The flag is
  // read whichever state is current.
  return static_cast<const ItemStateFalldown*>(mItemStates[static_cast<int>(ItemStateType::Falldown)].get())
      ->IsFallDownTrue;
}
