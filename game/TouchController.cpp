#include "game/TouchController.h"

#include <algorithm>
#include <cmath>

#include "game/ItemController.h"
#include "game/RuntimeParam.h"
#include "screens/UiManager.h"

void TouchController::Awake() { mRectTransform = &transform(); }

namespace {
// The step of a long move of the drag, in board pixels.
constexpr float kDragStepPx = 2.0f;

engine::Vec2 OnBoard(engine::Vec2 p) {
  p.x = std::clamp(p.x, RuntimeParam::WorldLefrDown.x, RuntimeParam::WorldRightUp.x);
  p.y = std::clamp(p.y, RuntimeParam::WorldLefrDown.y, RuntimeParam::WorldRightUp.y);
  return p;
}
}  // namespace

void TouchController::OnPointerDown(const engine::PointerEventData& data) {
  if (!itemController) return;
  if (UiManager::GetInstance()->IsPause() || !itemController->IsItemAllIdle()) return;
  itemController->SelectItem(data.worldPosition);
  itemController->DragToPosition(data.worldPosition);
  mLastDragPoint = data.worldPosition;
}

void TouchController::OnDrag(const engine::PointerEventData& data) {
  if (!itemController) return;
  const engine::Vec2 to = OnBoard(data.worldPosition);
  const engine::Vec2 from = mLastDragPoint;
  mLastDragPoint = to;
  // A finger moves at most a few pixels between two frames; a mouse can jump
  // hundreds. A move longer than half a cell is taken in short steps, so that
  // the held group meets what lies on the way as it would in small moves and
  // cannot pass a neighbour's corner in one step; shorter ones go as they are.
  const float halfCell = std::min(RuntimeParam::HalfItemSize.x, RuntimeParam::HalfItemSize.y) / RuntimeParam::NormalizePX;
  const float stepWorld = std::min(kDragStepPx / RuntimeParam::NormalizePX, halfCell);
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const int steps = itemController->selectItem() && length > halfCell && stepWorld > 0
                        ? static_cast<int>(std::ceil(length / stepWorld))
                        : 1;
  for (int i = 1; i < steps; ++i)
    itemController->DragToPosition(OnBoard(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))));
  itemController->DragToPosition(to);
}

void TouchController::OnPointerUp(const engine::PointerEventData& /*data*/) {
  if (itemController) itemController->MoveEnd();
}

void TouchController::OnPointerExit(const engine::PointerEventData& /*data*/) {
  if (itemController) itemController->MoveEnd();
}
