#pragma once
// Waiting for a merge partner or a pop to end; released after 3 s.
#include "game/ItemState/IItemState.h"

class ItemStateMerging : public IItemState {
 public:
  explicit ItemStateMerging(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

  float timer = 0;
};
