#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {
namespace {
// Visits the groups from o up to the root, stopping after a group that ignores
// its parents. Visit returns false to stop early.
template <class Visit>
void WalkGroups(const Object* o, Visit visit) {
  for (; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Object* o) {
  float a = 1;
  WalkGroups(o, [&](const CanvasGroup& g) {
    a *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const Object* o) {
  bool ok = true;
  WalkGroups(o, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Object* o) {
  bool ok = true;
  WalkGroups(o, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
