#pragma once
// The root of everything drawn: a rect of reference pixels, 1920 tall and as
// wide as the screen's aspect gives (reference resolution 1080x1920 matching
// the height), but never narrower than 880 (the board frame at its full
// size): on narrower screens it matches that width and grows taller. It is
// centred at the world origin with scale 1/177.77779, so one world unit is
// 1920/10.8 reference pixels. A canvas on an object below another
// canvas is part of that canvas; only root canvases are sized and sorted.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;

  // Canvases draw in ascending order (later ones on top); ties keep scene order.
  int sortingOrder = 0;

  static constexpr float kMinReferenceWidth = 880;
  // Reference pixels of a root canvas (width follows the screen's aspect).
  static Vec2 ReferenceSize();
  static Vec2 ReferenceSizeFor(int screenWidth, int screenHeight);
  // Screen pixels per reference pixel.
  static float ScaleFactor();

  bool IsRootCanvas() const;
  // Sets the rect and placement of a root canvas from the screen size.
  void RefreshSize();
  // Refreshes every root canvas (the screen calls this when its size changes).
  static void RefreshAll();
  // Active, enabled root canvases, bottom first.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // The root canvas that o belongs to, or nullptr.
  static Canvas* RootCanvasOf(const Object* o);

  void Awake() override { RefreshSize(); }
};

}  // namespace engine
