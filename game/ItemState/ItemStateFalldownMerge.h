#pragma once
// Sliding one row down into an equal block, then merging with it.
#include "game/ItemState/IItemState.h"

class ItemStateFalldownMerge : public IItemState {
 public:
  explicit ItemStateFalldownMerge(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

 private:
  bool mIsbool = false;
};
