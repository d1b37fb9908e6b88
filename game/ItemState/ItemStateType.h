#pragma once
// The states of a block on the board.

enum class ItemStateType : int {
  Idle = 0,
  Delete = 1,
  Drag = 2,
  DragEnd = 3,
  Falldown = 4,
  Follow = 5,
  FalldownMerge = 6,
  Merging = 7,
  Rise = 8,
};
