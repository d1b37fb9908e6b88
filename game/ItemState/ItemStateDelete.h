#pragma once
// Off the board: no links, hidden, waiting for reuse.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ItemState/IItemState.h"

class ItemStateDelete : public IItemState {
 public:
  explicit ItemStateDelete(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

 private:
  engine::Ref<engine::Image> mBgImg;
};
