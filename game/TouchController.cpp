#include "game/TouchController.h"

#include <algorithm>

#include "game/ItemController.h"
#include "game/RuntimeParam.h"
#include "screens/UiManager.h"

void TouchController::Awake() { mRectTransform = &transform(); }

void TouchController::OnPointerDown(const engine::PointerEventData& data) {
  if (!itemController) return;
  if (UiManager::GetInstance()->IsPause() || !itemController->IsItemAllIdle()) return;
  itemController->SelectItem(data.worldPosition);
  itemController->DragToPosition(data.worldPosition);
}

void TouchController::OnDrag(const engine::PointerEventData& data) {
  if (!itemController) return;
  engine::Vec2 p = data.worldPosition;
  p.x = std::clamp(p.x, RuntimeParam::WorldLefrDown.x, RuntimeParam::WorldRightUp.x);
  p.y = std::clamp(p.y, RuntimeParam::WorldLefrDown.y, RuntimeParam::WorldRightUp.y);
  itemController->DragToPosition(p);
}

void TouchController::OnPointerUp(const engine::PointerEventData& /*data*/) {
  if (itemController) itemController->MoveEnd();
}

void TouchController::OnPointerExit(const engine::PointerEventData& /*data*/) {
  if (itemController) itemController->MoveEnd();
}
