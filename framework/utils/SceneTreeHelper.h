#pragma once
// Scene-tree helpers: find a child by name anywhere below a node, get or
// replace a component on it, re-parent a node with an identity local transform.
#include <string>

#include "engine/core/Object.h"

namespace ZQGameFrameworkHelper::Tool::SceneTreeHelper {

// The parent's own lookup (a direct child by name, or a "/" path) first; then
// each child in order, searched the same way, depth first. nullptr when none.
engine::Object* FindTheChildNode(engine::Object* goParent, const std::string& chiildName);

// The component T on the child found as above; nullptr without child or component.
template <class T>
T* GetTheChildNodeComponetScripts(engine::Object* goParent, const std::string& childName) {
  engine::Object* child = FindTheChildNode(goParent, childName);
  return child ? child->GetComponent<T>() : nullptr;
}

// On the child found as above: destroys every T it carries (at the end of the
// frame), adds a fresh T and returns it; nullptr when there is no such child.
template <class T>
T* AddChildNodeCompnent(engine::Object* goParent, const std::string& childName) {
  engine::Object* child = FindTheChildNode(goParent, childName);
  if (!child) return nullptr;
  for (T* old : child->GetComponents<T>()) engine::Object::Destroy(old);
  return child->AddComponent<T>();
}

// Puts child under parents without keeping its world placement, then resets
// its local position, scale and rotation.
void AddChildNodeToParentNode(engine::Object* parents, engine::Object* child);

}  // namespace ZQGameFrameworkHelper::Tool::SceneTreeHelper
