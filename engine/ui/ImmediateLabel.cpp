/*
 * Keeps one process-wide queue of labels stamped with their frame number; drawing adds to it and
 * reading picks out the current frame.
 */
#include "engine/ui/ImmediateLabel.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"

namespace engine::ImmediateLabel {
namespace {
std::vector<Entry>& Queue() {
  static std::vector<Entry> queue;
  return queue;
}
}  // namespace

void Draw(Rect screenRect, std::string text, const Style& style) {
  StaticResets::Register("engine::ImmediateLabel", [] { Queue().clear(); });
  int64_t frame = Runtime::Get().frameCount();
  auto& q = Queue();
  // Drops labels of other frames before adding, so the queue holds one frame's labels at most.
  q.erase(std::remove_if(q.begin(), q.end(), [frame](const Entry& e) { return e.frame != frame; }), q.end());
  q.push_back({screenRect, std::move(text), style, frame});
}

std::vector<Entry> CurrentFrame() {
  int64_t frame = Runtime::Get().frameCount();
  std::vector<Entry> out;
  // Filters again because old entries stay queued until the next Draw.
  for (const Entry& e : Queue())
    if (e.frame == frame) out.push_back(e);
  return out;
}

}  // namespace engine::ImmediateLabel
