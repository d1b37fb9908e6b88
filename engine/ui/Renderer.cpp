/*
 * Connects a backend to the frame step's Render phase and keeps the last draw list for
 * screenshots. At most one renderer is current, tracked by a non-owning global pointer.
 */
#include "engine/ui/Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
Renderer* gCurrent = nullptr;
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

// The hook captures this, so it must be gone before the object is.
Renderer::~Renderer() { Detach(); }

void Renderer::Attach() {
  if (attached()) return;
  if (gCurrent) gCurrent->Detach();
  hook_ = Runtime::Get().AddHook(Phase::Render, [this] { RenderFrame(); });
  gCurrent = this;
}

void Renderer::Detach() {
  if (!attached()) return;
  Runtime::Get().RemoveHook(hook_);
  hook_ = 0;
  if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::Current() { return gCurrent; }

void Renderer::RenderFrame() {
  // A skipped frame is neither counted nor marks the list stale.
  if (skipping_) return;
  if (!buildEveryFrame_) {
    stale_ = true;
    ++frames_;
    return;
  }
  stale_ = false;
  BuildDrawList(last_);
  CallGuarded("render", [this] { backend_->Draw(last_); });
  ++frames_;
}

bool Renderer::SaveScreenshot(const std::string& pngPath) {
  // Catches up on the list that RenderFrame left unbuilt while building was off.
  if (stale_) {
    stale_ = false;
    BuildDrawList(last_);
    CallGuarded("render", [this] { backend_->Draw(last_); });
  }
  return backend_->SaveScreenshot(last_, pngPath);
}

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : Renderer([&] {
        // The screen size is set first because the backend's size is read back from Screen.
        Screen::SetSize(width, height);
        return std::make_unique<OffscreenBackend>(Screen::windowWidth(), Screen::windowHeight());
      }()) {}

}  // namespace engine
