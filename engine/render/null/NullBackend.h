#pragma once
// Draws nothing: logic tests and runs without pixels. It still notes which
// commands a drawing backend would have put on the screen.
#include "engine/render/Backend.h"

namespace engine {

class NullBackend : public RenderBackend {
 public:
  void Draw(const DrawList& list) override;
};

}  // namespace engine
