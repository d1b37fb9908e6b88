#pragma once
// Fixture for UI tests: a world, a root canvas at the current screen size and
// a scripted pointer. Boxes are images placed in reference pixels.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "tests/support/World.h"
#include "tests/support_ui/Pointer.h"

namespace testing_world {

class UiTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Object* canvas() const { return canvas_; }
  ScriptedPointer& pointer() { return *pointer_; }
  // An image of the given size centred at pos (reference pixels, in the
  // parent's local space), under parent or the canvas.
  engine::Object* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::Object* parent = nullptr);
  // Screen point of a point in the canvas's reference pixels (centre origin, y up).
  static engine::Vec2 Screen(engine::Vec2 reference) { return ScriptedPointer::ReferenceToScreen(reference); }

 private:
  engine::Object* canvas_ = nullptr;
  std::unique_ptr<ScriptedPointer> pointer_;
};

}  // namespace testing_world
