#pragma once
// Resting: the display settles on the block's cell.
#include "game/ItemState/IItemState.h"

class ItemStateIdle : public IItemState {
 public:
  explicit ItemStateIdle(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;
};
