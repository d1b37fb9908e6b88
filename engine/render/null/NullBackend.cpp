/*
 * Records the indices of commands that pass Drawable, replacing the previous list's.
 */
#include "engine/render/null/NullBackend.h"

namespace engine {

void NullBackend::Draw(const DrawList& list) {
  drawn_.clear();
  for (size_t i = 0; i < list.commands.size(); ++i)
    if (Drawable(list.commands[i])) drawn_.push_back(i);
}

}  // namespace engine
