// The board under a mouse in a window, through the whole event path: SDL
// events, the window's event pump, the input feed, the event system, the game
// area's input component, the board. A mouse can jump far between two frames,
// and the window can stop seeing it (focus loss, unmapping) with the button
// still held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/InputQueue.h"
#include "engine/ui/EventSystem.h"
#include "tests/game/BoardFixture.h"

namespace board_test {
namespace {

// A mouse on SDL's event queue: every call pushes its events and steps one frame.
class WindowMouse {
 public:
  explicit WindowMouse(testing_world::World& world) : world_(world) {}
  void Press(int x, int y) {
    Button(SDL_MOUSEBUTTONDOWN, x, y);
    world_.Step();
  }
  void Release() {
    Button(SDL_MOUSEBUTTONUP, x_, y_);
    world_.Step();
  }
  // One motion event and one frame.
  void Jump(int x, int y) {
    Motion(x, y);
    world_.Step();
  }
  // The same straight path one pixel at a time (along the longer axis), a frame each.
  void Crawl(int x, int y) {
    const int x0 = x_, y0 = y_;
    const int n = std::max(std::abs(x - x0), std::abs(y - y0));
    for (int i = 1; i <= n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(n);
      Jump(static_cast<int>(std::lround(x0 + (x - x0) * f)), static_cast<int>(std::lround(y0 + (y - y0) * f)));
    }
  }
  void WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
    world_.Step();
  }
  void MoveWithoutButton(int x, int y) { Jump(x, y); }

 private:
  void Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x_ = x, e.button.y = y_ = y;
    SDL_PushEvent(&e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x_ = x, e.motion.y = y_ = y;
    SDL_PushEvent(&e);
  }
  testing_world::World& world_;
  int x_ = 0, y_ = 0;
};

class BoardInWindow : public BoardTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    BoardTest::SetUp();
    engine::EventPump::Reset();
    engine::InputQueue::Clear();
    // The window loop's pump, as the window runs it: first in every frame,
    // with the event system that takes what it queues.
    engine::EventSystem::Get();
    hook_ = engine::Runtime::Get().AddHook(engine::Phase::PlatformEvents, [] { engine::EventPump::Poll(); }, -1000);
    mouse_ = std::make_unique<WindowMouse>(world());
  }
  void TearDown() override {
    engine::Runtime::Get().RemoveHook(hook_);
    mouse_.reset();
    BoardTest::TearDown();
    engine::InputQueue::Clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  WindowMouse& mouse() { return *mouse_; }

  // The window pixel of a cell's centre moved by (dx, dy) cells.
  static SDL_Point Px(int cell, float dx = 0, float dy = 0) {
    const engine::Vec3 c = RuntimeParam::GetItemPos(cell);
    const float pitchX = RuntimeParam::ItemSize.x + RuntimeParam::ItemSpace;
    const float pitchY = RuntimeParam::ItemSize.y + RuntimeParam::ItemSpace;
    const engine::Vec2 s = ScreenOf({c.x + dx * pitchX, c.y + dy * pitchY, 0});
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
  }

  // Where the held block is after a path, and where it lands once let go.
  struct Outcome {
    int cell = -1;
    engine::Vec3 display;
    int landed = -1;
    std::vector<int> numbers;  // the board by cell after the landing
  };
  Outcome Run(const ItemController::CellNumbers& cells, const std::vector<std::pair<int, int>>& links, int held,
              SDL_Point to, bool jump) {
    Place(cells, 20);
    for (auto [a, b] : links) EXPECT_TRUE(board().ConnectItem(a, b)) << a << "-" << b;
    board().RefreshAllNeighbors();
    const SDL_Point from = Px(held);
    mouse().Press(from.x, from.y);
    Item* block = board().selectItem();
    EXPECT_EQ(block, At(held));
    Outcome out;
    if (!block) return out;
    if (jump)
      mouse().Jump(to.x, to.y);
    else
      mouse().Crawl(to.x, to.y);
    out.cell = block->PosIndex();
    out.display = block->DisplayPosition();
    mouse().Release();
    Settle();
    out.landed = block->PosIndex();
    for (int c = 0; c < 48; ++c) out.numbers.push_back(NumberAt(c));
    board().DeleteAllItems();
    Step(2);
    return out;
  }

 private:
  engine::Runtime::HookId hook_{};
  std::unique_ptr<WindowMouse> mouse_;
};

// The held 3 and a 5 diagonally next to it (above: a 5-6 pair held up by its
// link; below: a 5 on a 7). The mouse jumps in one frame from the 3's centre
// across the 5's corner; the same straight path in one-pixel moves runs into
// the 5's side or round its corner, and the jump must end as it does. The two
// 1s are the pair that keeps a landing from asking for a row.
TEST_F(BoardInWindow, AOneFrameJumpEndsWhereThePathInSmallMovesEnds) {
  const ItemController::CellNumbers kUpRight = {{0, 3}, {7, 5}, {8, 6}, {2, 7}, {4, 1}, {5, 1}};
  const ItemController::CellNumbers kUpLeft = {{5, 3}, {10, 5}, {9, 6}, {3, 7}, {0, 1}, {1, 1}};
  const ItemController::CellNumbers kDownRight = {{0, 4}, {6, 6}, {12, 3}, {1, 7}, {7, 5}, {4, 1}, {5, 1}};
  const ItemController::CellNumbers kDownLeft = {{5, 4}, {11, 6}, {17, 3}, {4, 7}, {10, 5}, {0, 1}, {1, 1}};
  struct Case {
    const char* name;
    ItemController::CellNumbers cells;
    std::vector<std::pair<int, int>> links;
    int held;
    float dx, dy;  // the jump, in cells
  };
  const std::vector<Case> cases = {
      // The 5-6 pair hangs on its link over the 7; nothing is right of the 3.
      {"up and right, into the pair's side", kUpRight, {{7, 8}}, 0, 1.6f, 1.3f},
      {"up and right, over the 5's corner", kUpRight, {{7, 8}}, 0, 1.2f, 1.6f},
      {"up and left, into the pair's side", kUpLeft, {{10, 9}}, 5, -1.6f, 1.3f},
      {"up and left, over the 5's corner", kUpLeft, {{10, 9}}, 5, -1.2f, 1.6f},
      // The 3 stands on a 6 on a 4; the 5 stands on a 7.
      {"down and right, held up by the 6", kDownRight, {}, 12, 1.6f, -1.3f},
      {"down and right, to the floor", kDownRight, {}, 12, 1.6f, -2.2f},
      {"down and left, held up by the 6", kDownLeft, {}, 17, -1.6f, -1.3f},
      {"down and left, to the floor", kDownLeft, {}, 17, -1.6f, -2.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SDL_Point to = Px(c.held, c.dx, c.dy);
    const Outcome crawl = Run(c.cells, c.links, c.held, to, false);
    const Outcome jump = Run(c.cells, c.links, c.held, to, true);
    EXPECT_EQ(jump.cell, crawl.cell);
    // The crawl's last move is one pixel; the jump's last step goes the whole way there.
    EXPECT_NEAR(jump.display.x, crawl.display.x, 3.0f);
    EXPECT_NEAR(jump.display.y, crawl.display.y, 3.0f);
    EXPECT_EQ(jump.landed, crawl.landed);
    EXPECT_EQ(jump.numbers, crawl.numbers);
    EXPECT_EQ(RowsRisen(), 0);
  }
}

// The window stops seeing the mouse mid-drag: the held group is let go there,
// by the release rules, and nothing follows the mouse afterwards.
TEST_F(BoardInWindow, ADragEndsWhenTheWindowStopsSeeingTheMouse) {
  struct Case {
    const char* name;
    Uint8 event;
    float dx;  // where the drag is when the window loses the mouse, in cells
    int lands;
  };
  const std::vector<Case> cases = {
      {"focus lost, nearer home", SDL_WINDOWEVENT_FOCUS_LOST, 0.3f, 0},
      {"focus lost, nearer the next cell", SDL_WINDOWEVENT_FOCUS_LOST, 1.8f, 2},
      {"unmapped, nearer home", SDL_WINDOWEVENT_HIDDEN, 0.3f, 0},
      {"unmapped, nearer the next cell", SDL_WINDOWEVENT_HIDDEN, 1.8f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place({{0, 3}, {5, 1}, {11, 2}, {17, 1}});
    Item* held = At(0);
    // Slightly below the centres, so that the drag stays in row 0.
    const SDL_Point from = Px(0, 0, -0.1f);
    const SDL_Point mid = Px(0, c.dx, -0.1f);
    mouse().Press(from.x, from.y);
    ASSERT_EQ(board().selectItem(), held);
    mouse().Crawl(mid.x, mid.y);
    ASSERT_EQ(held->NowState(), ItemStateType::Drag);

    mouse().WindowEvent(c.event);
    EXPECT_EQ(board().selectItem(), nullptr);
    EXPECT_NE(held->NowState(), ItemStateType::Drag);
    Settle();
    EXPECT_EQ(held->PosIndex(), c.lands);
    EXPECT_EQ(held->DisplayPosition(), RuntimeParam::GetItemPos(c.lands));

    // The mouse wanders with the button still down, and it comes up away from the board.
    const SDL_Point far = Px(3, 0, 3);
    mouse().MoveWithoutButton(far.x, far.y);
    mouse().Release();
    Settle();
    EXPECT_EQ(held->PosIndex(), c.lands);
    // The next click, on an empty cell, picks up nothing and carries nothing.
    const SDL_Point empty = Px(3);
    mouse().Press(empty.x, empty.y);
    EXPECT_EQ(board().selectItem(), nullptr);
    mouse().Release();
    Settle();
    EXPECT_EQ(held->PosIndex(), c.lands);
    EXPECT_EQ(held->DisplayPosition(), RuntimeParam::GetItemPos(c.lands));
    EXPECT_EQ(NumberAt(c.lands), 3);
    EXPECT_EQ(RowsRisen(), 0);
    board().DeleteAllItems();
    Step(2);
  }
}

}  // namespace
}  // namespace board_test
