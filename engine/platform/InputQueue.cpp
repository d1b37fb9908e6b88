#include "engine/platform/InputQueue.h"

#include <utility>

namespace engine::InputQueue {
namespace {
std::vector<InputEvent>& Queue() {
  static std::vector<InputEvent> queue;
  return queue;
}
}  // namespace

void Push(const InputEvent& event) { Queue().push_back(event); }
std::vector<InputEvent> TakeAll() { return std::exchange(Queue(), {}); }
void Clear() { Queue().clear(); }

}  // namespace engine::InputQueue
