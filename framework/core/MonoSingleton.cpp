/*
 * Parents singleton components to a shared named root, which is marked persistent only when it is
 * created here.
 */
#include "framework/core/MonoSingleton.h"

namespace ZQGameFramework::Core {

void PlaceUnderSingletonRoot(engine::Object* child, const char* rootName) {
  engine::Object* root = engine::Object::FindByName(rootName);
  if (!root) {
    root = engine::Object::Create(rootName);
    root->DontDestroyOnLoad();
  }
  child->SetParent(root);
}

}  // namespace ZQGameFramework::Core
