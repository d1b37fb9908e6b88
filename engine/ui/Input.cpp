/*
 * Queues fed pointer, wheel and back-key changes and later replays them into a single shared state
 * that the read functions report. Feeding alone leaves that state untouched; it changes when
 * ReplayQueued runs or Reset clears it.
 */
#include "engine/ui/Input.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/EventSystem.h"

namespace engine::Input {
namespace {
struct State {
  Vec2 position;
  bool held = false;
  bool backKey = false;
};

State& S() {
  static State state;
  // A static initialiser makes the registration happen once, on the first use of the state.
  static const bool registered = [] {
    StaticResets::Register("engine::Input", [] { Reset(); });
    return true;
  }();
  (void)registered;
  return state;
}

void Push(Change c) {
  // Whoever feeds input wants it dispatched: make sure the event system runs.
  EventSystem::Get();
  InputQueue::Push(c);
}

std::string Describe(Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
}  // namespace

void FeedPointerMove(Vec2 screen) { Push({Change::Kind::Move, screen, 0}); }
void FeedPointerDown(Vec2 screen) { Push({Change::Kind::Down, screen, 0}); }
void FeedPointerUp(Vec2 screen) { Push({Change::Kind::Up, screen, 0}); }
void FeedWheel(Vec2 screen, float deltaY) { Push({Change::Kind::Wheel, screen, deltaY}); }
// The position given here is provisional: the replay replaces it with the pointer position reached
// by then.
void FeedBackKey() { Push({Change::Kind::BackKey, S().position, 0}); }

Vec2 pointerPosition() { return S().position; }
bool pointerHeld() { return S().held; }
bool backKeyDown() { return S().backKey; }

void Reset() {
  State& s = S();
  InputQueue::Clear();
  s.position = {};
  s.held = false;
  s.backKey = false;
}

void ReplayQueued(const std::function<void(const Change&)>& onChange) {
  State& s = S();
  s.backKey = false;
  // Takes the whole batch out before any callback runs, so the loop walks its own vector while
  // callbacks add to the queue.
  std::vector<Change> changes = InputQueue::TakeAll();
  for (Change c : changes) {
    // Repairs the order of presses on the local copy before it is applied, so onChange sees downs
    // and ups strictly alternating. Down, down, up is replayed as down, move, up.
    switch (c.kind) {
      case Change::Kind::Down:
        if (s.held) {
          Log::Warning("Input: pointer down at " + Describe(c.screen) + " while already held; treated as a move");
          c.kind = Change::Kind::Move;
        }
        break;
      case Change::Kind::Up:
        if (!s.held) {
          Log::Warning("Input: pointer up at " + Describe(c.screen) + " without a down; treated as a move");
          c.kind = Change::Kind::Move;
        }
        break;
      default:
        break;
    }
    switch (c.kind) {
      case Change::Kind::Move:
      case Change::Kind::Wheel:
        s.position = c.screen;
        break;
      case Change::Kind::Down:
        s.position = c.screen;
        s.held = true;
        break;
      case Change::Kind::Up:
        s.position = c.screen;
        s.held = false;
        break;
      case Change::Kind::BackKey:
        c.screen = s.position;
        s.backKey = true;
        break;
    }
    // Runs after the state update, so a callback that reads pointerPosition or pointerHeld sees
    // the values belonging to this change.
    if (onChange) onChange(c);
  }
}

}  // namespace engine::Input
