// Which object a touch hits: draw order, what lets touches through, and the
// mapping from screen pixels to reference pixels at several screen sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "tests/support_ui/Recorder.h"
#include "tests/support_ui/UiTest.h"

namespace {
using engine::EventSystem;
using engine::Object;
using engine::Vec2;
using testing_world::EventLog;
using testing_world::Presses;
using testing_world::Recorder;

class EventRaycastTest : public testing_world::UiTest {
 protected:
  // Asks the raycast directly, without sending any events. The point is in reference pixels from
  // the canvas centre, and a miss gives an empty string.
  std::string HitAt(Vec2 reference) {
    Object* o = EventSystem::Get().Raycast(Screen(reference)).object.get();
    return o ? o->name() : "";
  }
};

// Back spans x -200 to 200, Front 0 to 200 and Kid -25 to 25. So (10, 0) lies in all three and
// shows the draw order, while (-10, 0) misses Front and leaves Kid over its parent.
TEST_F(EventRaycastTest, TopmostIsDrawnLast) {
  Object* back = Box("Back", {0, 0}, {400, 400});
  Box("Front", {100, 0}, {200, 200});
  Box("Kid", {0, 0}, {50, 50}, back);  // a child draws over its parent
  EXPECT_EQ(HitAt({-150, 0}), "Back");
  EXPECT_EQ(HitAt({150, 0}), "Front");
  EXPECT_EQ(HitAt({10, 0}), "Front");  // Front is a later sibling of Back, so above Kid too
  EXPECT_EQ(HitAt({-10, 0}), "Kid");
  // Moving Back to the end takes its child along, so both now lie above Front.
  back->SetAsLastSibling();
  EXPECT_EQ(HitAt({10, 0}), "Kid");
  EXPECT_EQ(HitAt({150, 0}), "Back");
  EXPECT_EQ(HitAt({600, 0}), "");

  // A later canvas draws on top only when its sorting order allows.
  Object* top = Object::Create("TopCanvas");
  auto* topCanvas = top->AddComponent<engine::Canvas>();
  Box("Cover", {0, 0}, {100, 100}, top);
  EXPECT_EQ(HitAt({10, 0}), "Cover");
  // The order is changed on a live canvas and the next raycast already follows it: below the first
  // canvas, Cover loses the point to Kid.
  topCanvas->sortingOrder = -1;
  EXPECT_EQ(HitAt({10, 0}), "Kid");
}

// Puts o under a 100x100 mask centred at pos, keeping o where it is.
void MaskAt(Object* o, Object* parent, Vec2 pos) {
  Object* clip = Object::Create("Clip", parent);
  clip->transform().SetAnchoredPosition(pos);
  clip->transform().SetSizeDelta({100, 100});
  clip->AddComponent<engine::Mask>();
  // The true keeps o where it is on the canvas instead of moving it with the mask. With pos (150,
  // 0) the mask spans x 100 to 200 while Front stays at -100 to 100, so the centre falls outside
  // the mask.
  o->SetParent(clip, true);
}

// Front lies over Back; each case changes Front (or its surroundings) and
// says who takes a tap at the centre.
TEST_F(EventRaycastTest, WhatLetsTouchesThrough) {
  struct Case {
    const char* name;
    // Called once Back and Front are in place. The canvas argument is the case's own Root object,
    // so whatever a case creates under it goes away with Root.
    std::function<void(Object* front, Object* canvas)> change;
    const char* taker;
  };
  // Of the two CanvasGroup flags, blocksRaycasts = false lets the touch through to Back, while
  // interactable = false still leaves it with Front.
  const Case cases[] = {
      {"plain", [](Object*, Object*) {}, "Front"},
      {"inactive", [](Object* f, Object*) { f->SetActive(false); }, "Back"},
      {"graphic disabled", [](Object* f, Object*) { f->GetComponent<engine::Image>()->SetEnabled(false); }, "Back"},
      {"not a raycast target", [](Object* f, Object*) { f->GetComponent<engine::Image>()->SetRaycastTarget(false); },
       "Back"},
      {"scale 0", [](Object* f, Object*) { f->transform().SetLocalScale({0, 0, 1}); }, "Back"},
      {"flat on one axis", [](Object* f, Object*) { f->transform().SetLocalScale({1, 0, 1}); }, "Back"},
      {"parent at scale 0",
       [](Object* f, Object* c) {
         Object* holder = Object::Create("Holder", c);
         // Front is moved while the holder still has scale 1, so the zero scale reaches it through
         // its parent alone.
         f->SetParent(holder);
         holder->transform().SetLocalScale({0, 0, 1});
       },
       "Back"},
      {"group does not block", [](Object* f, Object*) { f->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
       "Back"},
      {"group not interactable", [](Object* f, Object*) { f->AddComponent<engine::CanvasGroup>()->interactable = false; },
       "Front"},
      {"inside an ancestor mask", [](Object* f, Object* c) { MaskAt(f, c, {0, 0}); }, "Front"},
      {"outside an ancestor mask", [](Object* f, Object* c) { MaskAt(f, c, {150, 0}); }, "Back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* root = Object::Create("Root", canvas());
    EventLog log;
    Box("Back", {0, 0}, {400, 400}, root)->AddComponent<Recorder>(&log);
    Object* front = Box("Front", {0, 0}, {200, 200}, root);
    front->AddComponent<Recorder>(&log);
    c.change(front, root);
    pointer().Tap(Screen({0, 0}));
    std::string t = c.taker;
    // The taker must get the whole down, up and click. Both boxes write to this log, so an event
    // that reached the other one would show as well.
    EXPECT_EQ(Presses(log), (EventLog{t + " down", t + " up", t + " click"}));
    Object::DestroyImmediate(root);
  }
}

TEST_F(EventRaycastTest, ReferencePointHitsTheSameObjectAtEveryScreenSize) {
  EventLog log;
  auto* target = Box("Target", {300, -600}, {120, 120})->AddComponent<Recorder>(&log);
  Box("Neighbour", {420, -600}, {120, 120})->AddComponent<Recorder>(&log);
  // Target spans x 240 to 360 and Neighbour starts at 360. The point is 15 reference pixels from
  // that border, just 7.5 screen pixels at 540 x 960, so a small error in scale or offset would
  // hit the wrong box.
  const Vec2 reference{345, -640};
  const struct {
    int w, h;
  } sizes[] = {{1080, 1920}, {1080, 2160}, {540, 960}};
  for (auto s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    log.clear();
    pointer().TapReference(reference, s.w, s.h);
    EXPECT_EQ(Presses(log), (EventLog{"Target down", "Target up", "Target click"}));
    Vec2 world = target->last.worldPosition;
    // World positions are in units, so multiplying by the pixels per unit must give the reference
    // point back at each screen size: 345 is about 1.94 units.
    EXPECT_NEAR(world.x * engine::Camera::kPixelsPerUnit, reference.x, 0.01f);
    EXPECT_NEAR(world.y * engine::Camera::kPixelsPerUnit, reference.y, 0.01f);
    // Pins the constant itself, since the two checks above would also pass if the constant and the
    // conversion changed together.
    EXPECT_FLOAT_EQ(engine::Camera::kPixelsPerUnit, 177.77779f);
  }
}

}  // namespace
