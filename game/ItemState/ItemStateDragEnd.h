#pragma once
// Released: the group picks its cell, glides there, then falls.
#include "game/ItemState/IItemState.h"

class ItemStateDragEnd : public IItemState {
 public:
  explicit ItemStateDragEnd(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

 private:
  bool mIsBool = false;
};
