#pragma once
// The draw list of the scene: every active root canvas by sorting order, its
// subtree depth-first (parent before children, siblings in order), the meshes
// of each active, enabled graphic mapped local -> world -> screen with its
// colour's alpha times the canvas-group alpha and the clip of the masks above
// it; then the immediate labels of the frame on top. Each command's source is
// the graphic's object.
#include "engine/render/DrawList.h"

namespace engine {

// The draw list of the scene as it stands, for the current screen size.
void BuildDrawList(DrawList& out);

}  // namespace engine
