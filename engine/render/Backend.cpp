/*
 * Holds the backends' shared destructor and a fallback screenshot that logs the path and fails.
 */
#include "engine/render/Backend.h"

#include "engine/core/Log.h"

namespace engine {

RenderBackend::~RenderBackend() = default;

bool RenderBackend::SaveScreenshot(const DrawList&, const std::string& pngPath) {
  Log::Error("screenshot '" + pngPath + "': this renderer keeps no pixels");
  return false;
}

}  // namespace engine
