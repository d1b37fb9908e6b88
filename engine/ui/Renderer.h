#pragma once
// Rendering the scene. Each frame, in the Render phase of the frame step, the
// attached renderer builds the frame's draw list (DrawListBuilder.h) and hands
// it to its backend (engine/render): an SDL window, an offscreen surface, or
// none.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Backend.h"
#include "engine/render/DrawList.h"
#include "engine/render/null/NullBackend.h"
#include "engine/render/offscreen/OffscreenBackend.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // While attached, every frame step renders through this renderer (one
  // renderer at a time: attaching detaches the previous one).
  void Attach();
  void Detach();
  bool attached() const { return hook_ != 0; }
  static Renderer* Current();

  // Builds the frame's draw list and draws it.
  void RenderFrame();
  // Off: frames are counted but no list is built until a screenshot asks for
  // one (long headless runs whose frames nobody sees).
  void SetBuildEveryFrame(bool on) { buildEveryFrame_ = on; }
  // On: the frames stepped now are not drawn at all (catch-up steps of the
  // window loop, whose last step of a presented frame draws).
  void SetSkipping(bool on) { skipping_ = on; }
  const DrawList& lastFrame() const { return last_; }
  int64_t framesRendered() const { return frames_; }
  // Writes the last frame as a PNG; false (and a log line) when it cannot.
  bool SaveScreenshot(const std::string& pngPath);
  RenderBackend& backend() { return *backend_; }
  const RenderBackend& backend() const { return *backend_; }

 private:
  std::unique_ptr<RenderBackend> backend_;
  int hook_ = 0;
  DrawList last_;
  int64_t frames_ = 0;
  bool buildEveryFrame_ = true;
  bool skipping_ = false;
  bool stale_ = false;  // frames have passed since last_ was built
};

// Builds draw lists and draws nothing: logic tests and runs without pixels.
class NullRenderer : public Renderer {
 public:
  NullRenderer() : Renderer(std::make_unique<NullBackend>()) {}
};

// Renders offscreen; sets the screen size to width x height.
class OffscreenRenderer : public Renderer {
 public:
  OffscreenRenderer(int width, int height);
  bool ok() const { return offscreen().ok(); }
  // Off: frames still build their draw lists, but pixels are made only when
  // a screenshot is written (long headless runs).
  void SetRasteriseEveryFrame(bool on) { offscreen().SetRasteriseEveryFrame(on); }
  // A pixel of the last frame drawn (black outside).
  Pixel PixelAt(int x, int y) const { return offscreen().PixelAt(x, y); }

 private:
  OffscreenBackend& offscreen() { return static_cast<OffscreenBackend&>(backend()); }
  const OffscreenBackend& offscreen() const { return static_cast<const OffscreenBackend&>(backend()); }
};

}  // namespace engine
