#include "engine/render/DrawList.h"

namespace engine {

bool Drawable(const DrawCommand& cmd) {
  if (cmd.vertices.empty() || cmd.indices.empty()) return false;
  return !cmd.clipped || (cmd.clip.width > 0 && cmd.clip.height > 0);
}

}  // namespace engine
