#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Drawable(const DrawCommand& cmd) {
  if (cmd.vertices.empty() || cmd.indices.empty()) return false;
  if (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0)) return false;
  // Alpha that rounds to 0 of 255 everywhere leaves the screen as it is (hit
  // tests do not use the draw list, so a see-through catcher still works).
  return std::any_of(cmd.vertices.begin(), cmd.vertices.end(),
                     [](const ScreenVertex& v) { return std::lround(std::clamp(v.color.a, 0.0f, 1.0f) * 255.0f) > 0; });
}

}  // namespace engine
