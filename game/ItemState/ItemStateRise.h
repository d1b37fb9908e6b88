#pragma once
// Rising one row with a new row from below.
#include "game/ItemState/IItemState.h"

class ItemStateRise : public IItemState {
 public:
  explicit ItemStateRise(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

 private:
  bool mIsBool = false;
};
