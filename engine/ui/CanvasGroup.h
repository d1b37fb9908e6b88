#pragma once
// Alpha, interactable and raycast blocking for a subtree.
#include "engine/core/Object.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of every group from o up to the root (stops at ignoreParentGroups).
  static float EffectiveAlpha(const Object* o);
  // False when a group above o (itself included) is not interactable.
  static bool EffectiveInteractable(const Object* o);
  // False when a group above o (itself included) does not block raycasts.
  static bool EffectiveBlocksRaycasts(const Object* o);
};

}  // namespace engine
