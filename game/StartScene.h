#pragma once
// The start scene: data/scene.json (an object template) with its art in
// data/scene/ (PNG files, one sprite each, named after the file without its
// extension and referenced as "@name"). It is read outside the bundles, since
// it shows before any bundle has loaded.
//
//   StartScene::Load();   // once, before the first frame
#include <string>

namespace engine {
class Object;
}

namespace StartScene {
// The bundle name the scene's art is registered under.
inline constexpr const char* kBundleName = "scene";

// Builds the start scene from the data folder (default: the read-only data
// folder) and returns its root; nullptr, logged, when the scene file is
// missing or broken. Missing art is logged and left out.
engine::Object* Load(const std::string& dataDir = "");
}  // namespace StartScene
