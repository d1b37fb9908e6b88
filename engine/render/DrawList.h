#pragma once
// A frame's drawing as plain commands: triangles in screen pixels with their
// texture and clip. The UI builds it; the backends draw it. Nothing here knows
// the scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct ScreenVertex {
  Vec2 position;  // screen pixels, origin top-left, y down
  Color color;
  Vec2 uv;
};

struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels, x/y = top-left
  bool operator==(const ClipRect&) const = default;
};

struct DrawCommand {
  std::vector<ScreenVertex> vertices;
  std::vector<int> indices;
  std::shared_ptr<Texture> texture;  // null: vertex colours only
  bool clipped = false;
  ClipRect clip;
  // Who made the command, opaque to the backends (the UI puts the graphic's
  // object here; null for immediate labels).
  const void* source = nullptr;
};

struct DrawList {
  std::vector<DrawCommand> commands;
  int screenWidth = 0, screenHeight = 0;  // the whole window
  // The canvas area in the window: the commands' positions and clips are
  // relative to its top-left corner, and nothing is drawn outside it (the
  // letterbox bars stay black).
  ClipRect viewport;
};

// False for a command that cannot put a pixel on the screen: no triangles,
// clipped to nothing, or fully transparent. Every backend skips these.
bool Drawable(const DrawCommand& cmd);

}  // namespace engine
