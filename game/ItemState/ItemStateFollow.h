#pragma once
// A group member moving with its leader's fall or release; lands like it.
#include "game/ItemState/IItemState.h"

class ItemStateFollow : public IItemState {
 public:
  explicit ItemStateFollow(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

  float mFalldownSpeed = 30;

 private:
  bool mIsBool = false;
};
