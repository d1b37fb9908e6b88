/*
 * Appends quads to meshes and hit-tests points against the rect.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Mesh::AddQuad(const UIVertex& tl, const UIVertex& tr, const UIVertex& br, const UIVertex& bl) {
  int base = static_cast<int>(vertices.size());
  vertices.push_back(tl);
  vertices.push_back(tr);
  vertices.push_back(br);
  vertices.push_back(bl);
  // Two triangles share the tl-br diagonal; with 4 vertices already present they are 4,5,6 and
  // 4,6,7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

bool Graphic::HitTest(Vec2 localPoint) const { return object() && transform().rect().Contains(localPoint); }

}  // namespace engine
