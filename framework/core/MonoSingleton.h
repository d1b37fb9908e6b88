#pragma once
// Component singletons: one live instance per class T, reachable from
// anywhere, created on first use under a persistent root object.
//
//   class UiManager : public GameFrameWork::MonoSingleton<UiManager> { ... };
//   UiManager* ui = UiManager::GetInstance();
//
// The game and the framework share the root object "MonoSingleton"; the SDK
// callback core keeps its own root (see ZQSDKMonoSingleton.h). Main thread
// only: the registration is a plain static without a lock.
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/StaticResets.h"

namespace ZQGameFramework::Core {

// Finds the live root object of that name, or creates it kept across scene
// loads, and puts child under it.
void PlaceUnderSingletonRoot(engine::Object* child, const char* rootName);

// Copy names which root object a family of singletons lives under.
template <class T, class Copy>
class BasicMonoSingleton : public engine::Behaviour {
 public:
  // The live instance; finds a scene-placed one or creates one when there is none.
  static T* GetInstance() {
    if (T* live = _instance.get()) return live;
    Register(engine::Object::FindObjectOfType<T>());
    if (!_instance) {
      engine::Object* go = engine::Object::Create(engine::ShortTypeName(typeid(T)));
      T* added = go->AddComponent<T>();  // Awake (and Init) run inside this call
      Register(added);
      PlaceUnderSingletonRoot(go, Copy::kRootName);
    }
    return _instance.get();
  }
  static T* Instance() { return GetInstance(); }
  static bool HasInstance() { return _instance.get() != nullptr; }
  static void DestroyInstance() {
    if (T* live = _instance.get()) engine::Object::Destroy(live->object());
    _instance.reset();
  }
  static void ClearDestroy() { DestroyInstance(); }

  virtual void DestroySelf() {
    _instance.reset();
    engine::Object::Destroy(object());
  }

 protected:
  void Awake() override {
    T* live = _instance.get();
    if (live && live->object() != object()) {
      // A duplicate: it goes at the end of the frame, the registered one stays.
      engine::Object::Destroy(object());
      object()->DontDestroyOnLoad();
      Init();
      return;
    }
    if (!live) Register(GetComponent<T>());
    object()->DontDestroyOnLoad();
    Init();
  }
  void OnDestroy() override {
    T* live = _instance.get();
    if (live && live->object() == object()) _instance.reset();
  }
  virtual void Init() {}

 private:
  static void Register(T* component) {
    _instance = component;
    static const bool resetRegistered = [] {
      engine::StaticResets::Register(
          std::string("MonoSingleton:") + Copy::kRootName + ":" + typeid(T).name(), [] { _instance.reset(); });
      return true;
    }();
    (void)resetRegistered;
  }

  inline static engine::Ref<T> _instance;
};

struct FrameworkSingletonCopy {
  static constexpr const char* kRootName = "MonoSingleton";
};

template <class T>
using MonoSingleton = BasicMonoSingleton<T, FrameworkSingletonCopy>;

}  // namespace ZQGameFramework::Core

namespace GameFrameWork {

// The game's own copy; its instances share the framework's root object.
struct GameSingletonCopy {
  static constexpr const char* kRootName = "MonoSingleton";
};

template <class T>
using MonoSingleton = ZQGameFramework::Core::BasicMonoSingleton<T, GameSingletonCopy>;

}  // namespace GameFrameWork
