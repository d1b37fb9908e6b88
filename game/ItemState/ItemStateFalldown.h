#pragma once
// Falling as far as the whole group fits, faster each frame; lands at the end.
#include "game/ItemState/IItemState.h"

class ItemStateFalldown : public IItemState {
 public:
  explicit ItemStateFalldown(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

  // Whether the last entry moved the group.
  bool IsFallDownTrue = false;
  float mFalldownSpeed = 30;

 private:
  bool mIsBool = false;
};
