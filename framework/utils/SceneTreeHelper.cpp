#include "framework/utils/SceneTreeHelper.h"

#include "engine/core/Log.h"

namespace ZQGameFrameworkHelper::Tool::SceneTreeHelper {

namespace {
engine::Object* FindBelow(engine::Object* parent, const std::string& name) {
  if (engine::Object* direct = parent->Find(name)) return direct;
  for (auto& child : parent->children())
    if (engine::Object* found = FindBelow(child.get(), name)) return found;
  return nullptr;
}
}  // namespace

engine::Object* FindTheChildNode(engine::Object* goParent, const std::string& chiildName) {
  if (!goParent) {
    engine::Log::Warning("FindTheChildNode: no parent given to look for \"" + chiildName + "\"");
    return nullptr;
  }
  return FindBelow(goParent, chiildName);
}

void AddChildNodeToParentNode(engine::Object* parents, engine::Object* child) {
  if (!child) {
    engine::Log::Warning("AddChildNodeToParentNode: no child given");
    return;
  }
  child->SetParent(parents, false);
  auto& t = child->transform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
  t.SetLocalRotationZ(0);
}

}  // namespace ZQGameFrameworkHelper::Tool::SceneTreeHelper
