#pragma once
// The scene tree: named objects with a rect transform, ordered children and
// components. Behaviours get lifecycle callbacks from the Runtime.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Component;
class Behaviour;
class Runtime;

// Every object has a rect transform. Objects outside a canvas simply keep a
// zero-size rect, so their local position is their anchored position.
class Transform {
 public:
  explicit Transform(Object* owner) : owner_(owner) {}

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchored_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 mn, Vec2 mx) { anchorMin_ = mn, anchorMax_ = mx; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vec2 v) { anchored_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  // Size of the rect (anchors stretched over the parent rect, plus sizeDelta).
  Vec2 size() const;
  void SetSize(Vec2 size);  // adjusts sizeDelta so that size() == size
  // The rect in local space (x/y = lower-left corner, relative to the pivot).
  Rect rect() const;

  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 s) { scale_ = s; }
  // Rotation about Z in degrees (local).
  float localRotationZ() const { return rotZ_; }
  void SetLocalRotationZ(float deg) { rotZ_ = deg; }

  // World space (the canvas maps reference pixels to world units).
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  // Product of the scales up the chain (X and Y).
  Vec2 lossyScale() const;

  Object* object() const { return owner_; }

 private:
  Vec2 AnchorReference() const;  // anchor point (by pivot) in the parent's local space
  Object* owner_;
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchored_{}, sizeDelta_{};
  float z_ = 0;
  Vec3 scale_{1, 1, 1};
  float rotZ_ = 0;
};

// Demangled name of a type ("ns::Inner"), and the same without its namespaces
// ("Inner"), as Component::TypeName reports it.
std::string DemangledTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;
  Object* object() const { return object_; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;
  // Type name for logs (demangled-ish); override where a fixed name matters.
  virtual std::string TypeName() const;
  bool IsBehaviour() const { return isBehaviour_; }
  uint64_t creationId() const { return creationId_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }

 protected:
  // Called when the component's object is destroyed or the component removed,
  // for components that are not behaviours (behaviours get OnDestroy).
  virtual void OnRemoved() {}

 private:
  friend class Object;
  friend class Runtime;
  Object* object_ = nullptr;
  uint64_t creationId_ = 0;
  bool isBehaviour_ = false;
  bool pendingDestroy_ = false;
};

class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;
  // Lower runs earlier; ties keep creation order.
  virtual int ExecutionOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Routines belong to this behaviour: they stop when it is destroyed or its
  // object deactivated. The first step runs at once, inside this call.
  using RoutineId = uint64_t;
  RoutineId StartRoutine(Routine routine);
  RoutineId StartRoutine(std::shared_ptr<Enumerator> routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Timed calls on the routine phase (stop with the behaviour like routines).
  RoutineId Invoke(std::function<void()> fn, float delay);
  RoutineId InvokeRepeating(std::function<void()> fn, float delay, float rate);
  void CancelInvoke() { StopAllRoutines(); }

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class Object;
  friend class Runtime;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  int64_t addedInStep_ = 0;
  bool registered_ = false;
};

class Object : public Trackable {
 public:
  // Creates an object under parent (or at the scene root) in the current runtime.
  static Object* Create(std::string name, Object* parent = nullptr);
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  std::string Path() const;  // "Root/Child/Grandchild"

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Object* parent() const { return parent_; }
  // Moves the object under newParent (nullptr = scene root). With
  // worldPositionStays the world position and scale are kept.
  void SetParent(Object* newParent, bool worldPositionStays = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  Object* child(int index) const;
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Child by slash path ("Image/Image (1)"), inactive ones included; nullptr when absent.
  Object* Find(std::string_view path) const;
  bool IsChildOf(const Object* ancestor) const;  // true for itself too

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches an already built component (template instantiation).
  Component* AddComponentPtr(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto p = GetComponent<T>()) return p;
    for (auto& ch : children_)
      if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Deferred to the end of the frame.
  static void Destroy(Object* o);
  static void Destroy(Component* c);
  // At once (tests, tools; never inside a callback of the object itself).
  static void DestroyImmediate(Object* o);
  bool IsPendingDestroy() const { return pendingDestroy_; }

  // Kept across scene loads (moves the object to the scene root first, as its root does).
  void DontDestroyOnLoad();
  bool persistent() const { return persistent_; }

  // Active object by name anywhere in the scene (first in tree order).
  static Object* FindByName(std::string_view name);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 private:
  friend class Runtime;
  friend class Behaviour;
  explicit Object(std::string name);
  Component* Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto p : GetComponents<T>()) out.push_back(p);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void PropagateActive(bool wasActive);
  std::unique_ptr<Object> DetachFromParent();

  std::string name_;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool persistent_ = false;
  Object* parent_ = nullptr;
  Runtime* runtime_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/Runtime.h"

namespace engine {
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (Object* root : Runtime::Get().Roots())
    if (auto p = root->GetComponentInChildren<T>(includeInactive)) return p;
  return nullptr;
}
template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Object* root : Runtime::Get().Roots())
    for (auto p : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
  return out;
}
}  // namespace engine
