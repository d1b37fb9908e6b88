#pragma once
// One interface over the backends that draw a draw list: an SDL window
// (render/sdl), an offscreen surface (render/offscreen) and none at all
// (render/null). Backends see draw lists, textures and fonts, nothing else.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend {
 public:
  RenderBackend() = default;
  virtual ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  // Draws one frame's list.
  virtual void Draw(const DrawList& list) = 0;
  // Writes `last` (the list of the last frame) as a PNG; false (and a log
  // line) when it cannot.
  virtual bool SaveScreenshot(const DrawList& last, const std::string& pngPath);
  // The commands of the last frame put on the screen, as indexes into its
  // list, in the order they were drawn.
  const std::vector<size_t>& drawnCommands() const { return drawn_; }

 protected:
  std::vector<size_t> drawn_;
};

}  // namespace engine
