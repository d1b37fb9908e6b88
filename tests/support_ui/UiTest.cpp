/*
 * Adds a root canvas and a scripted pointer on top of the world fixture, and places image boxes
 * under that canvas or another parent.
 */
#include "tests/support_ui/UiTest.h"

#include "engine/ui/Canvas.h"

namespace testing_world {

void UiTest::SetUp() {
  WorldTest::SetUp();
  canvas_ = engine::Object::Create("Canvas");
  canvas_->AddComponent<engine::Canvas>();
  pointer_ = std::make_unique<ScriptedPointer>(world());
}

void UiTest::TearDown() {
  // The pointer holds a reference to the world, so it goes before the world does.
  pointer_.reset();
  canvas_ = nullptr;
  WorldTest::TearDown();
}

engine::Object* UiTest::Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::Object* parent) {
  engine::Object* o = engine::Object::Create(name, parent ? parent : canvas_);
  o->transform().SetAnchoredPosition(pos);
  o->transform().SetSizeDelta(size);
  o->AddComponent<engine::Image>();
  return o;
}

}  // namespace testing_world
