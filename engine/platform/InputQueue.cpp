/*
 * Holds one process-wide event list and the window origin; nothing here locks.
 */
#include "engine/platform/InputQueue.h"

#include <utility>

namespace engine::InputQueue {
namespace {
std::vector<InputEvent>& Queue() {
  static std::vector<InputEvent> queue;
  return queue;
}
Vec2 gWindowOrigin;
}  // namespace

void SetWindowOrigin(Vec2 origin) { gWindowOrigin = origin; }
// With the origin at (100, 0), window point (150, 90) becomes (50, 90); points left of it turn
// negative.
Vec2 FromWindow(Vec2 window) { return {window.x - gWindowOrigin.x, window.y - gWindowOrigin.y}; }

void Push(const InputEvent& event) { Queue().push_back(event); }
std::vector<InputEvent> TakeAll() { return std::exchange(Queue(), {}); }
void Clear() { Queue().clear(); }

}  // namespace engine::InputQueue
