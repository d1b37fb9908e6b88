// The window's event pump on SDL's real event queue (the dummy video driver
// needs no display).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/EventPump.h"
#include "engine/platform/InputQueue.h"

namespace {
using namespace engine;
using Kind = InputEvent::Kind;

// Puts handmade SDL events on the queue, lets EventPump::Poll translate them and reads the outcome
// from InputQueue. The parameter is the window event that has to end a held touch.
class EventPumpTest : public testing::TestWithParam<SDL_WindowEventID> {
 protected:
  void SetUp() override {
    // Has to come before the video subsystem starts, since SDL picks its driver at that moment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Starting SDL may queue events of its own. They are dropped, and the static pump and queue
    // are emptied, so a test sees only what it pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EventPump::Reset();
    InputQueue::Clear();
  }
  void TearDown() override {
    InputQueue::Clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  static void Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    SDL_PushEvent(&e);
  }
  static void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  struct Seen {
    Kind kind;
    float x, y;
    // Lets whole event lists be compared. Exact float equality is fine because the coordinates are
    // small whole numbers.
    bool operator==(const Seen&) const = default;
  };
  // TakeAll empties the queue, so a second call returns only what later polls have added.
  static std::vector<Seen> Queued() {
    std::vector<Seen> out;
    for (const InputEvent& e : InputQueue::TakeAll()) out.push_back({e.kind, e.screen.x, e.screen.y});
    return out;
  }
};

TEST_P(EventPumpTest, ATouchHeldWhenTheWindowStopsSeeingThePointerEndsThereAsARelease) {
  Button(SDL_MOUSEBUTTONDOWN, 100, 200);
  Motion(130, 210);
  Window(GetParam());
  EventPump::Poll();
  // The window event carries no pointer position, so the release takes the last one seen, 130,
  // 210, from the move and not the 100, 200 of the press.
  EXPECT_EQ(Queued(), (std::vector<Seen>{{Kind::Down, 100, 200}, {Kind::Move, 130, 210}, {Kind::Up, 130, 210}}));

  // The button comes up later, away from the window: only a move. A new press works as ever.
  Button(SDL_MOUSEBUTTONUP, 300, 300);
  Button(SDL_MOUSEBUTTONDOWN, 40, 50);
  Button(SDL_MOUSEBUTTONUP, 45, 55);
  Window(GetParam());  // nothing held: nothing to end
  EventPump::Poll();
  // The late button-up at 300, 300 finds no held touch and counts as a move. The window event at
  // the end adds nothing, as the second touch was already released.
  EXPECT_EQ(Queued(), (std::vector<Seen>{{Kind::Move, 300, 300}, {Kind::Down, 40, 50}, {Kind::Up, 45, 55}}));
}

INSTANTIATE_TEST_SUITE_P(WindowEvents, EventPumpTest,
                         testing::Values(SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED),
                         [](const testing::TestParamInfo<SDL_WindowEventID>& info) {
                           // GoogleTest puts this text into the test's name, which may hold only
                           // letters, digits and underscores.
                           switch (info.param) {
                             case SDL_WINDOWEVENT_FOCUS_LOST: return "focus_lost";
                             case SDL_WINDOWEVENT_HIDDEN: return "unmapped";
                             default: return "minimised";
                           }
                         });

}  // namespace
