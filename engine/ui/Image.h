#pragma once
// A sprite (or a plain colour) drawn over the rect: simple, 9-sliced with the
// sprite's border, or filled (horizontal, vertical, radial 360) by an amount.
// With the hollow-out material the rect is drawn with a rectangular hole in
// the middle whose size comes from the material's float properties.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: horizontal Left/Right, vertical Bottom/Top, radial Bottom,
  // Right, Top, Left.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  // Names of the hollow-out material's float properties: width and height of
  // the hole, in the image's reference pixels, centred on the rect.
  static constexpr const char* kHoleWidth = "_SilderX";
  static constexpr const char* kHoleHeight = "_SilderY";

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a);  // clamped to 0..1
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) { fillClockwise_ = c; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) { preserveAspect_ = p; }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool f) { fillCenter_ = f; }

  // Resizes the rect to the sprite's size in reference pixels.
  void SetNativeSize();
  // Sprite size in reference pixels (0 without a sprite).
  Vec2 NativeSize() const;

  void PopulateMeshes(std::vector<Mesh>& out) const override;

 private:
  Rect DrawRect() const;  // the rect, fitted to the sprite's aspect when asked
  void AddSimple(Mesh& m, Rect r) const;
  void AddSliced(Mesh& m, Rect r) const;
  void AddFilled(Mesh& m, Rect r) const;
  void AddHollow(Mesh& m, Rect r) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

}  // namespace engine
