#pragma once
// Base of everything the canvas draws and raycasts: a colour, a raycast-target
// flag, an optional material, and a mesh in local rect space.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Material.h"

namespace engine {

struct UIVertex {
  Vec2 position;  // local space of the graphic's object (reference pixels)
  Color color;
  Vec2 uv;  // 0..1 over the texture, origin top-left
};

struct Mesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;  // triangles
  std::shared_ptr<Texture> texture;  // null = untextured
  void Clear() {
    vertices.clear();
    indices.clear();
    texture.reset();
  }
  // Appends a quad from four vertices (top-left, top-right, bottom-right, bottom-left).
  void AddQuad(const UIVertex& tl, const UIVertex& tr, const UIVertex& br, const UIVertex& bl);
};

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

  // The geometry to draw, in local space. A graphic may fill several meshes
  // (a text with glyphs from two fonts).
  virtual void PopulateMeshes(std::vector<Mesh>& out) const = 0;
  // True when a point in local space hits this graphic (default: inside the rect).
  virtual bool HitTest(Vec2 localPoint) const;

 protected:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
