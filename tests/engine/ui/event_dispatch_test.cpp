// Where pointer events go: the nearest handler up the tree, the up to the
// receiver of the down, clicks, enter and exit, drags, and guarded handlers.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "tests/support_ui/Recorder.h"
#include "tests/support_ui/UiTest.h"

namespace {
using engine::EventSystem;
using engine::Object;
using engine::Vec2;
using testing_world::DragRecorder;
using testing_world::EventLog;
using testing_world::Presses;
using testing_world::Recorder;

class EventDispatchTest : public testing_world::UiTest {};

// The icon has no handler of its own, so the press climbs to the panel. pointerPress names the
// object whose handler took the down, while rawPointerPress and the current raycast keep naming
// the icon that was hit.
TEST_F(EventDispatchTest, TouchOnChildImageReachesHandlerOnParent) {
  EventLog log;
  Object* panel = Box("Panel", {0, 0}, {400, 400});
  auto* rec = panel->AddComponent<Recorder>(&log);
  Object* icon = Box("Icon", {100, 100}, {80, 80}, panel);
  pointer().Press(Screen({100, 100}));
  EXPECT_EQ(rec->last.pointerPress.get(), panel);
  EXPECT_EQ(rec->last.rawPointerPress.get(), icon);
  EXPECT_EQ(rec->last.pointerCurrentRaycast.object.get(), icon);
  pointer().Release();
  EXPECT_EQ(Presses(log), (EventLog{"Panel down", "Panel up", "Panel click"}));
}

TEST_F(EventDispatchTest, UpGoesToTheReceiverOfTheDown) {
  EventLog log;
  Box("A", {-200, 0}, {200, 200})->AddComponent<Recorder>(&log);
  Box("B", {200, 0}, {200, 200})->AddComponent<Recorder>(&log);
  pointer().Press(Screen({-200, 0}));
  // A spans x -300 to -100 and B 100 to 300, so the steps in between cross a gap where the pointer
  // is over nothing. That is why A's exit comes before B's enter.
  pointer().MoveTo(Screen({200, 0}), 4);
  pointer().Release();
  // The whole log is compared, not just the presses, so this also shows that B gets neither an up
  // nor a click although the release happens over it.
  EXPECT_EQ(log, (EventLog{"A enter", "A down", "A exit", "B enter", "A up"}));
}

TEST_F(EventDispatchTest, ClickOnlyWhenReleasedOverTheSameHandler) {
  EventLog log;
  Object* a = Box("A", {-200, 0}, {200, 200});
  a->AddComponent<Recorder>(&log);
  Box("AChild", {50, 50}, {40, 40}, a);
  Box("B", {200, 0}, {200, 200})->AddComponent<Recorder>(&log);
  // A click depends on which handler the release resolves to, not on the exact object hit or on
  // the path taken. AChild is centred at (-150, 50) and has no Recorder, so a release there climbs
  // to A and still clicks. Leaving A and coming back keeps the click too.
  const struct {
    const char* name;
    std::vector<Vec2> path;  // where the pointer goes before the release
    bool click;
  } cases[] = {
      {"same object", {}, true},
      {"onto its child", {{-150, 50}}, true},
      {"onto another handler", {{200, 0}}, false},
      {"onto nothing", {{0, 500}}, false},
      {"away and back", {{0, 500}, {-200, 0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same boxes and the same log serve every case, so the entries of the previous case,
    // including its trailing move, must go first.
    log.clear();
    pointer().Press(Screen({-200, 0}));
    for (Vec2 p : c.path) pointer().MoveTo(Screen(p), 2);
    pointer().Release();
    EventLog expected{"A down", "A up"};
    if (c.click) expected.push_back("A click");
    EXPECT_EQ(Presses(log), expected);
    pointer().MoveTo(Screen({0, 800}));  // off everything before the next case
  }
}

TEST_F(EventDispatchTest, EnterAndExitFollowThePointer) {
  EventLog log;
  Object* panel = Box("Panel", {0, 0}, {400, 400});
  panel->AddComponent<Recorder>(&log);
  Box("Child", {100, 100}, {100, 100}, panel)->AddComponent<Recorder>(&log);
  Box("Other", {0, -500}, {100, 100})->AddComponent<Recorder>(&log);
  // The child covers 50 to 150 on both axes, so (0, 0) is on the panel alone. Other lies below the
  // panel's lower edge at -200, and (0, 800) is over nothing, which brings the last exit.
  for (Vec2 p : {Vec2{0, 0}, Vec2{100, 100}, Vec2{0, 0}, Vec2{0, -500}, Vec2{0, 800}}) pointer().MoveTo(Screen(p));
  // Moving onto a child and back sends the parent nothing.
  EXPECT_EQ(log, (EventLog{"Panel enter", "Child enter", "Child exit", "Panel exit", "Other enter", "Other exit"}));
}

TEST_F(EventDispatchTest, DragBeginsAtTheThreshold) {
  const struct {
    float threshold, distance;
    // The threshold is inclusive: a move of exactly 10 with a threshold of 10 drags, a move of 9
    // does not. The distances are screen pixels, since they are added to a point that Screen has
    // already converted.
    bool drags;
  } cases[] = {{10, 9, false}, {10, 10, true}, {30, 29, false}, {30, 30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.threshold) + " / " + std::to_string(c.distance));
    EventLog log;
    Object* pad = Box("Pad", {0, 0}, {600, 600});
    pad->AddComponent<Recorder>(&log);
    // Recorder and DragRecorder share one log, so the expected list also fixes the order between
    // press and drag events: the click comes after the up and before the end-drag.
    auto* drag = pad->AddComponent<DragRecorder>(&log);
    EventSystem::Get().dragThreshold = c.threshold;
    Vec2 start = Screen({0, 0});
    pointer().Press(start);
    pointer().MoveTo(start + Vec2{c.distance, 0});
    pointer().Release();
    if (c.drags) {
      // The same object takes the down and the drag, so the click still counts.
      EXPECT_EQ(Presses(log), (EventLog{"Pad down", "Pad begin-drag", "Pad drag", "Pad up", "Pad click", "Pad end-drag"}));
      // pressPosition stays at the point of the down while position follows the pointer.
      EXPECT_EQ(drag->last.pressPosition, start);
      EXPECT_EQ(drag->last.position, (start + Vec2{c.distance, 0}));
    } else {
      EXPECT_EQ(Presses(log), (EventLog{"Pad down", "Pad up", "Pad click"}));
    }
    // Must happen before the next case: a second pad would lie over this one, and the recorders
    // were given a pointer to a log that ends with this iteration.
    Object::DestroyImmediate(pad);
  }
}

TEST_F(EventDispatchTest, DragTakenByAnAncestorReleasesTheDownWithoutClick) {
  EventLog log;
  Object* list = Box("List", {0, 0}, {600, 600});
  auto* drag = list->AddComponent<DragRecorder>(&log);
  Box("Row", {0, 0}, {200, 100}, list)->AddComponent<Recorder>(&log);
  pointer().Press(Screen({0, 0}));
  // Two steps of 10 pixels each. Row has no drag handler, so the drag climbs to List. Row then
  // gets its up at once, right after the begin-drag, and the real release sends it neither a
  // second up nor a click.
  pointer().MoveTo(Screen({0, 0}) + Vec2{0, -20}, 2);
  pointer().Release();
  EXPECT_EQ(Presses(log), (EventLog{"Row down", "List begin-drag", "Row up", "List drag", "List drag", "List end-drag"}));
  EXPECT_EQ(drag->last.delta, (Vec2{0, 0}));  // the release came where the last move ended
}

// Runs a function from OnPointerDown.
class DownHook : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  explicit DownHook(std::function<void()> fn) : fn_(std::move(fn)) {}
  // An exception from the function is not caught here; it passes straight on to whoever dispatches
  // the event.
  void OnPointerDown(const engine::PointerEventData&) override { fn_(); }

 private:
  std::function<void()> fn_;
};

TEST_F(EventDispatchTest, HandlersAreGuardedAndDestroyedOnesSkipped) {
  EventLog log;
  Object* target = Box("Target", {0, 0}, {200, 200});
  // Filled in after the second hook is added. The hook captures it by reference, so it reads the
  // pointer when the press runs, not the null it holds here.
  Recorder* doomed = nullptr;
  // The order of the components matters: the throwing hook comes first, then the one that
  // destroys, then the two recorders. Whatever the recorders see has therefore got past both the
  // exception and the destruction.
  target->AddComponent<DownHook>([] { throw std::runtime_error("handler broke"); });
  target->AddComponent<DownHook>([&] { Object::Destroy(doomed); });
  doomed = target->AddComponent<Recorder>(&log);
  auto* survivor = target->AddComponent<Recorder>(&log);
  engine::LogCapture capture;
  pointer().Press(Screen({0, 0}));
  EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "handler broke"), 1);
  // Both recorders sit on Target and would log the same text, so a single entry means just one was
  // called. The next check shows that it was the survivor.
  EXPECT_EQ(Presses(log), (EventLog{"Target down"}));
  EXPECT_EQ(survivor->last.pointerPress.get(), target);
  pointer().Release();  // the recorder is gone by now; the up still reaches the other
  EXPECT_EQ(Presses(log), (EventLog{"Target down", "Target up", "Target click"}));
}

TEST_F(EventDispatchTest, InputReadSideAndBackKey) {
  struct Probe : engine::Behaviour {
    std::vector<bool> back;
    // Adds one entry per frame, so the vector shows in which frame the key was seen as down.
    void Update() override { back.push_back(engine::Input::backKeyDown()); }
  };
  auto* probe = Object::Create("Probe")->AddComponent<Probe>();
  Step();
  // Fed between frames: the next Update sees the key and the one after it does not, hence false,
  // true, false for the three steps.
  engine::Input::FeedBackKey();
  Step(2);
  EXPECT_EQ(probe->back, (std::vector<bool>{false, true, false}));

  // These points are raw screen pixels, not passed through Screen, because Input reports positions
  // in the same pixels it was fed.
  pointer().Press({120, 340});
  EXPECT_TRUE(engine::Input::pointerHeld());
  EXPECT_EQ(engine::Input::pointerPosition(), (Vec2{120, 340}));
  pointer().MoveTo({130, 300});
  EXPECT_EQ(engine::Input::pointerPosition(), (Vec2{130, 300}));
  pointer().Release();
  EXPECT_FALSE(engine::Input::pointerHeld());
}

TEST_F(EventDispatchTest, UnpairedUpIsLoggedAndOnlyMoves) {
  EventLog log;
  Box("Pad", {0, 0}, {400, 400})->AddComponent<Recorder>(&log);
  engine::LogCapture capture;
  // Goes to Input directly, so no down comes before it. The event still moves the pointer onto
  // Pad, which explains the lone enter; there is no up or click, and the pointer does not count as
  // held.
  engine::Input::FeedPointerUp(Screen({0, 0}));
  Step();
  EXPECT_EQ(capture.CountContaining(engine::LogLevel::Warning, "without a down"), 1);
  EXPECT_EQ(log, (EventLog{"Pad enter"}));
  EXPECT_FALSE(engine::Input::pointerHeld());
}

}  // namespace
