/*
 * Computes a mask's screen bounds and decides whether a screen point survives the masks above an
 * object.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/ui/Camera.h"

namespace engine {

Rect Mask::ScreenRect() const {
  Rect r = transform().rect();
  Affine2 m = transform().LocalToWorld();
  // Starts inverted so that the first corner sets all four limits. All corners are needed because
  // a rotated rect may have any of them outermost.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}) {
    Vec2 s = Camera::WorldToScreen(m.Apply(c));
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Mask::IsVisibleAt(const Object* o, Vec2 screen) {
  if (!o) return true;
  for (const Object* p = o->parent(); p; p = p->parent())
    for (Mask* m : p->GetComponents<Mask>()) {
      if (!m->MaskEnabled()) continue;
      Vec2 local;
      // Tests in the mask's local space, so a rotated mask hides points outside its true rect even
      // within its bounding box.
      if (!Camera::ScreenToLocal(p->transform(), screen, local) || !p->transform().rect().Contains(local)) return false;
    }
  return true;
}

}  // namespace engine
