/*
 * Keeps a tree in which each object owns its children and components, while the Runtime holds the
 * roots, the routines and the queue of things to destroy. Positions and sizes are worked out up
 * the parent chain on each request, so nothing has to be refreshed when a parent changes. Changes
 * of activity travel down the tree and trigger Awake, OnEnable and OnDisable. Those callbacks may
 * alter the tree, so the code holds Refs across them and checks again afterwards.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// ---------------------------------------------------------------- Transform

Vec2 Transform::AnchorReference() const {
  Object* p = owner_->parent();
  if (!p) return {};
  Rect pr = p->transform().rect();
  // The pivot picks the point between the two anchors. In a parent 200 wide with its pivot at 0.5,
  // anchors 0 and 1 and an own pivot of 0.25 give -100 + 0.25 * 200 = -50.
  Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

Vec2 Transform::size() const {
  Vec2 ps{};
  if (Object* p = owner_->parent()) ps = p->transform().size();
  // Equal anchors leave sizeDelta as the size. Anchors 0 and 1 in a parent 200 wide with a delta
  // of -20 give 180, and the size follows the parent.
  return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

void Transform::SetSize(Vec2 s) {
  Vec2 cur = size();
  // Only the difference goes into the delta, so the stretching with the parent remains: going from
  // 180 to 150 turns -20 into -50.
  sizeDelta_ = {sizeDelta_.x + s.x - cur.x, sizeDelta_.y + s.y - cur.y};
}

Rect Transform::rect() const {
  Vec2 s = size();
  // The pivot is the origin of local space, so a width of 100 with pivot 0.5 runs from -50 to 50.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec3 Transform::localPosition() const {
  Vec2 r = AnchorReference();
  return {r.x + anchored_.x, r.y + anchored_.y, z_};
}

void Transform::SetLocalPosition(Vec3 p) {
  Vec2 r = AnchorReference();
  // What is stored is the offset from the anchor point, so a later resize of the parent can move
  // the object.
  anchored_ = {p.x - r.x, p.y - r.y};
  z_ = p.z;
}

Affine2 Transform::LocalToWorld() const {
  Vec3 lp = localPosition();
  Affine2 local = Affine2::TRS({lp.x, lp.y}, rotZ_, {scale_.x, scale_.y});
  if (Object* p = owner_->parent()) return p->transform().LocalToWorld() * local;
  return local;
}

Vec3 Transform::position() const {
  Affine2 m = LocalToWorld();
  float z = 0;
  // Depth simply adds up along the chain; rotation and scale do not affect it.
  for (const Object* o = owner_; o; o = o->parent()) z += o->transform().z_;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
  Object* p = owner_->parent();
  Vec2 local = p ? p->transform().InverseTransformPoint({world.x, world.y}) : Vec2{world.x, world.y};
  float pz = p ? p->transform().position().z : 0;
  SetLocalPosition({local.x, local.y, world.z - pz});
}

Vec2 Transform::lossyScale() const {
  Vec2 s{1, 1};
  for (const Object* o = owner_; o; o = o->parent()) {
    s.x *= o->transform().scale_.x;
    s.y *= o->transform().scale_.y;
  }
  return s;
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform& Component::transform() const {
  // Attach sets object_ after the component is constructed, so a component's constructor cannot
  // count on its transform.
  if (!object_) throw MissingObject("component without object");
  return object_->transform();
}

std::string DemangledTypeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : mangled;
  // The demangler allocates the buffer with malloc, so it needs free, which accepts null after a
  // failure.
  std::free(d);
  return out;
}

std::string ShortTypeName(const std::type_info& type) {
  std::string out = DemangledTypeName(type);
  auto pos = out.rfind("::");
  return pos == std::string::npos ? out : out.substr(pos + 2);
}

// typeid on the object itself gives the most derived class, not Component.
std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

// ---------------------------------------------------------------- Behaviour

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
  if (registered_) {
    Runtime::Get().UnregisterBehaviour(this);
    Runtime::Get().StopRoutines(this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object() && object()->activeInHierarchy() && awoken_; }

void Behaviour::SetEnabled(bool e) {
  if (enabled_ == e) return;
  // Before Awake only this flag changes; the code that wakes the behaviour reads it to decide on
  // OnEnable.
  enabled_ = e;
  if (!object() || !awoken_ || !object()->activeInHierarchy() || IsPendingDestroy()) return;
  if (e && !enabledCalled_) {
    // enabledCalled_ keeps OnEnable and OnDisable strictly in turn. It changes before the
    // callback, so a nested SetEnabled sees the new state.
    enabledCalled_ = true;
    CallGuarded("OnEnable", [this] { OnEnable(); });
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    CallGuarded("OnDisable", [this] { OnDisable(); });
  }
}

Behaviour::RoutineId Behaviour::StartRoutine(Routine routine) { return StartRoutine(std::move(routine).enumerator()); }

Behaviour::RoutineId Behaviour::StartRoutine(std::shared_ptr<Enumerator> routine) {
  // Only the object's activity matters: a disabled behaviour on an active object can still start
  // routines. An id of 0 means nothing was started.
  if (!object() || !object()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the object '" + (object() ? object()->Path() : std::string("?")) +
               "' is inactive");
    return 0;
  }
  return Runtime::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { Runtime::Get().StopRoutine(this, id); }
void Behaviour::StopAllRoutines() { Runtime::Get().StopRoutines(this); }

Behaviour::RoutineId Behaviour::Invoke(std::function<void()> fn, float delay) {
  int step = 0;
  return StartRoutine(std::make_shared<FunctionEnumerator>([fn = std::move(fn), delay, step](YieldValue& y) mutable {
    // The first step asks for the wait; the second runs fn and ends the routine.
    if (step++ == 0) {
      y = {};
      y.kind = YieldValue::Kind::Seconds;
      y.seconds = delay;
      return true;
    }
    fn();
    return false;
  }));
}

Behaviour::RoutineId Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  bool first = true;
  return StartRoutine(std::make_shared<FunctionEnumerator>([fn = std::move(fn), delay, rate, first](YieldValue& y) mutable {
    // The first pass only waits. With delay 2 and rate 0.5, fn is due at 2, 2.5, 3 and so on until
    // the routine is stopped.
    if (!first) fn();
    y = {};
    y.kind = YieldValue::Kind::Seconds;
    y.seconds = first ? delay : rate;
    first = false;
    return true;
  }));
}

// ---------------------------------------------------------------- Object

Object::Object(std::string name) : name_(std::move(name)), transform_(this) {}

Object::~Object() {
  // Children and components go first, while this object still exists.
  children_.clear();
  components_.clear();
}

Object* Object::Create(std::string name, Object* parent) {
  auto obj = std::unique_ptr<Object>(new Object(std::move(name)));
  // The parent or the Runtime takes ownership below, so callers get a plain pointer they must not
  // delete.
  Object* raw = obj.get();
  raw->runtime_ = &Runtime::Get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    Runtime::Get().RegisterRoot(std::move(obj));
  }
  return raw;
}

std::string Object::Path() const {
  std::string p = name_;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, because PropagateActive acts only on a difference between the
  // old and new state.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  PropagateActive(was);
}

void Object::PropagateActive(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive || pendingDestroy_) return;
  // Components of this object, then children whose own flag lets the change through.
  std::vector<Ref<Behaviour>> behaviours;
  for (auto& c : components_)
    if (c->isBehaviour_ && !c->pendingDestroy_) behaviours.emplace_back(static_cast<Behaviour*>(c.get()));
  // The Refs were collected first because a callback may add or destroy components, which would
  // upset a loop over components_.
  for (auto& ref : behaviours) {
    Behaviour* b = ref.get();
    if (!b) continue;
    if (now) {
      // While waking is held, the behaviour stays unwoken and so gets no OnEnable here either.
      if (!b->awoken_ && !runtime_->awakeHeld()) {
        b->awoken_ = true;
        CallGuarded("Awake", [b] { b->Awake(); });
      }
      // Awake may have destroyed the behaviour, disabled it or deactivated the object, so
      // everything is checked anew.
      if ((b = ref.get()) && b->awoken_ && b->enabled_ && !b->enabledCalled_ && activeInHierarchy()) {
        b->enabledCalled_ = true;
        CallGuarded("OnEnable", [b] { b->OnEnable(); });
      }
    } else if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      CallGuarded("OnDisable", [b] { b->OnDisable(); });
      // Deactivating the object ends the routines, whereas SetEnabled(false) leaves them running.
      if ((b = ref.get())) runtime_->StopRoutines(b);
    } else {
      runtime_->StopRoutines(b);
    }
  }
  std::vector<Ref<Object>> kids;
  // A child switched off itself is inactive before and after, so its whole branch is left out.
  for (auto& ch : children_)
    if (ch->activeSelf_) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (Object* o = k.get()) o->PropagateActive(wasActive);
}

Component* Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->creationId_ = runtime_->NextCreationId();
  auto* b = dynamic_cast<Behaviour*>(raw);
  // Lets PropagateActive use a static_cast instead of a dynamic_cast for each component.
  raw->isBehaviour_ = b != nullptr;
  components_.push_back(std::move(c));
  if (b) {
    // Ownership, object_ and registration are in place before Awake, which may already use the
    // transform or start routines.
    runtime_->RegisterBehaviour(b);
    if (runtime_->awakeHeld()) {
      // On an inactive object neither this nor the next branch runs, and Awake waits for
      // PropagateActive.
      runtime_->QueueAwake(b);
    } else if (activeInHierarchy()) {
      Ref<Behaviour> ref(b);
      b->awoken_ = true;
      CallGuarded("Awake", [b] { b->Awake(); });
      if ((b = ref.get()) && b->enabled_ && !b->enabledCalled_ && activeInHierarchy() && !b->pendingDestroy_) {
        b->enabledCalled_ = true;
        CallGuarded("OnEnable", [b] { b->OnEnable(); });
      }
    }
  }
  return raw;
}

Object* Object::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int Object::GetSiblingIndex() const {
  if (!parent_) {
    auto roots = runtime_->Roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == this) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  int cur = GetSiblingIndex();
  // The index counts positions after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
  if (cur == index) return;
  auto self = std::move(v[static_cast<size_t>(cur)]);
  v.erase(v.begin() + cur);
  v.insert(v.begin() + index, std::move(self));
}

// SetSiblingIndex clamps the huge index to the last place.
void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

Object* Object::Find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this object.
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        // The first child of that name is taken for good: a later namesake is not tried if the
        // rest of the path fails. Inactive children match too.
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<Object*>(cur);
}

bool Object::IsChildOf(const Object* ancestor) const {
  // The walk starts at the object itself, so it counts as its own child, and SetParent thereby
  // refuses an object as its own parent.
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::unique_ptr<Object> Object::DetachFromParent() {
  if (!parent_) return runtime_->TakeRoot(this);
  auto& v = parent_->children_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == this) {
      // Ownership passes to the caller, who must store the pointer or the object is deleted with
      // it.
      auto self = std::move(*it);
      v.erase(it);
      parent_ = nullptr;
      return self;
    }
  return nullptr;
}

namespace {
// Splits a world matrix without skew into translation, rotation and scale.
void Decompose(const Affine2& m, Vec2& t, float& rotDeg, Vec2& s) {
  t = {m.tx, m.ty};
  s.x = std::sqrt(m.a * m.a + m.b * m.b);
  float det = m.Determinant();
  // The sign of the determinant goes into y, so a flip in x comes back as a flip in y plus a half
  // turn: scale (-1, 1) becomes (1, -1) at 180 degrees, the same matrix.
  s.y = s.x != 0 ? det / s.x : std::sqrt(m.c * m.c + m.d * m.d);
  rotDeg = std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
}
}  // namespace

void Object::SetParent(Object* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '" + newParent->Path() + "' is inside '" + Path() + "'");
    return;
  }
  bool was = activeInHierarchy();
  // The world pose depends on the parent chain, so it has to be read before detaching.
  Affine2 world = transform_.LocalToWorld();
  float worldZ = transform_.position().z;
  auto self = DetachFromParent();
  if (!self) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    runtime_->RegisterRoot(std::move(self));
  }
  if (worldPositionStays) {
    // Removing the new parent's transform from the world pose leaves the local one. Without
    // worldPositionStays the anchored offset, rotation and scale stay as they are and now apply to
    // the new parent.
    Affine2 local = newParent ? newParent->transform().WorldToLocal() * world : world;
    Vec2 t, s;
    float rot;
    Decompose(local, t, rot, s);
    float pz = newParent ? newParent->transform().position().z : 0;
    // Needs parent_ already set, since the anchored offset is measured in the new parent's
    // rectangle.
    transform_.SetLocalPosition({t.x, t.y, worldZ - pz});
    transform_.SetLocalRotationZ(rot);
    transform_.SetLocalScale({s.x, s.y, transform_.localScale().z});
  }
  PropagateActive(was);
}

void Object::Destroy(Object* o) {
  if (!o || o->pendingDestroy_) return;
  // The object stays in the tree until the Runtime works through its queue; the flag makes a
  // second call do nothing and keeps SetActive from triggering callbacks meanwhile.
  o->pendingDestroy_ = true;
  o->runtime_->QueueDestroy(o);
}

void Object::Destroy(Component* c) {
  if (!c || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  if (c->object_) c->object_->runtime_->QueueDestroy(c);
}

void Object::DestroyImmediate(Object* o) {
  if (!o) return;
  Runtime::Get().DestroyNow(o);
}

void Object::DontDestroyOnLoad() {
  Object* root = this;
  while (root->parent_) root = root->parent_;
  // Marks the topmost ancestor and this object, but not the objects between them.
  root->persistent_ = true;
  persistent_ = true;
}

Object* Object::FindByName(std::string_view name) {
  auto roots = Runtime::Get().Roots();
  if (name.find('/') != std::string_view::npos) {
    auto slash = name.find('/');
    auto first = name.substr(0, slash);
    // A path must begin at a root. If the rest is not found active under one root, the next root
    // of the same name is tried.
    for (Object* r : roots)
      if (r->name_ == first && r->activeInHierarchy()) {
        Object* o = r->Find(name.substr(slash + 1));
        if (o && o->activeInHierarchy()) return o;
      }
    return nullptr;
  }
  std::vector<Object*> stack;
  // Pushed in reverse so that the first root comes off the stack first; with the children handled
  // alike, the search runs depth first in sibling order.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // Skips the whole branch, so testing each object's own flag is enough to return only objects
    // active in the hierarchy.
    if (!o->activeSelf_) continue;
    if (o->name_ == name && !o->pendingDestroy_) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

}  // namespace engine
