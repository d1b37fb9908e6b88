#pragma once
// The board's input: sits on the game area and turns the finger into moves.
// A touch that begins while a game-pausing screen is up or the board is not at
// rest picks up nothing; moves are clamped to the board; lifting the finger or
// leaving the game area releases the held group. A long move in one frame
// (a mouse) is taken in steps of at most half a cell.
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

class ItemController;

class TouchController : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
 public:
  // Set by the board view.
  ItemController* itemController = nullptr;

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData& data) override;
  std::string TypeName() const override { return "TouchController"; }

 private:
  engine::Transform* mRectTransform = nullptr;
  // The last point handed to the drag (world units).
  engine::Vec2 mLastDragPoint;
};
