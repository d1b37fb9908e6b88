#pragma once
// One interface over the rendering backends (SDL window, offscreen surface,
// null). Each frame, in the Render phase of the frame step, the attached
// renderer gathers a draw list: every active root canvas by sorting order, its
// subtree depth-first (parent before children, siblings in order), the meshes
// of each active, enabled graphic mapped local -> world -> screen with its
// colour's alpha times the canvas-group alpha and the clip of the masks above
// it; then the immediate labels of the frame on top. The backend draws it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Object;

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
  const Object* source = nullptr;  // the graphic's object (null for immediate labels)
};

struct DrawList {
  std::vector<DrawCommand> commands;
  int screenWidth = 0, screenHeight = 0;
};

// The draw list of the scene as it stands, for the current screen size.
void BuildDrawList(DrawList& out);

class Renderer {
 public:
  Renderer() = default;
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
  const DrawList& lastFrame() const { return last_; }
  int64_t framesRendered() const { return frames_; }
  // Writes the last frame as a PNG; false (and a log line) when it cannot.
  virtual bool SaveScreenshot(const std::string& pngPath);

 protected:
  virtual void Draw(const DrawList& list) = 0;

 private:
  int hook_ = 0;
  DrawList last_;
  int64_t frames_ = 0;
};

// Builds draw lists and draws nothing: logic tests and runs without pixels.
class NullRenderer : public Renderer {
 protected:
  void Draw(const DrawList&) override {}
};

}  // namespace engine
