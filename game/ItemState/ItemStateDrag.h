#pragma once
// Held by the finger: the group follows it without passing through blocks of
// other numbers, slides onto equal ones and merges there, and its logical
// cells follow its display.
#include "engine/core/Math.h"
#include "game/ItemState/IItemState.h"

class ItemStateDrag : public IItemState {
 public:
  explicit ItemStateDrag(Item* item);
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;

  // How far the group may move from here, from the blocks around every member.
  void CheckBorder();
  // One drag step towards a world point.
  void DragToPosition(engine::Vec2 point) override;
  // Cell tracking, drag merge, hand-feel jump and the falls the move uncovers.
  void MovingUpItemFalldown(engine::Vec3 hand);
  bool RefreshRowAndColByMove();
  void MovingMerge();
  void OptimizeHnadFeel(engine::Vec3 hand);

  engine::Vec2 mHalfItemSize, mItemSize;
  float moveUpY = 0, moveDownY = 0, moveLeftX = 0, moveRightX = 0;
  int mLastOptimizeHnadFeelPosIndex = -1;
  engine::Vec3 mTargetPos, mLastPos;
};
