/*
 * Runs the frame loop over the scene tree. Step advances the clocks, then goes through input,
 * updates, routines, late updates, destroys and rendering in a fixed order, with hooks attached to
 * each phase. Behaviours sit in a sorted list of raw pointers; newcomers wait in a side list until
 * the next merge, so a running loop is not reordered by additions. Callbacks may destroy, stop or
 * add things at almost any point, so the code works on snapshots, weak handles and flags, and does
 * the real removal later.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Logs an exception instead of letting it leave the frame loop. The result tells only whether fn
// finished, so a caller that needs a value from it must capture one.
bool CallGuarded(const char* what, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + ": unknown exception");
  }
  return false;
}

// One started routine. The back of the stack is the enumerator now running; those below it are
// parents waiting for it to end. The wait and resumeAt fields belong to the latest yield of the
// top one.
struct Runtime::RoutineEntry {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  Lifetime ownerLife;
  std::vector<std::shared_ptr<Enumerator>> stack;
  YieldValue wait;
  double resumeAt = 0;
  int64_t lastAdvancedStep = -1;
  bool stopped = false;
};

namespace {
int64_t NowTicks() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Runtime& Runtime::Get() {
  static Runtime runtime;
  return runtime;
}

// Real time counts from the construction of the runtime, which Get does on its first call.
Runtime::Runtime() : startTicks_(NowTicks()) {}

Runtime::~Runtime() {
  shuttingDown_ = true;
  routines_.clear();
  newRoutines_.clear();
  // Free the tree without callbacks: other statics may already be gone.
  auto roots = std::move(roots_);
  // With the flag cleared, UnregisterBehaviour returns at once if it is called while the tree is
  // being freed.
  for (auto* b : behaviours_)
    if (b) b->registered_ = false;
  for (auto* b : addedBehaviours_) b->registered_ = false;
  behaviours_.clear();
  addedBehaviours_.clear();
  roots.clear();
}

double Runtime::realtimeSinceStartup() const {
  if (fakeRealtime_) return fakeReal_;
  return static_cast<double>(NowTicks() - startTicks_) / 1e6;
}

Runtime::HookId Runtime::AddHook(Phase phase, std::function<void()> fn, int order) {
  HookId id = nextHook_++;
  hooks_.push_back({id, phase, order, std::move(fn)});
  // The sort is stable, so hooks with equal phase and order run in the order they were added.
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
    if (a.phase != b.phase) return a.phase < b.phase;
    return a.order < b.order;
  });
  return id;
}

void Runtime::RemoveHook(HookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

void Runtime::RunHooks(Phase p) {
  phase_ = p;
  // Hooks may add or remove hooks, so the loop runs over copies. One removed by an earlier hook is
  // skipped by the id check below; one added now first runs the next time this phase comes round.
  std::vector<std::pair<HookId, std::function<void()>>> run;
  for (auto& h : hooks_)
    if (h.phase == p) run.emplace_back(h.id, h.fn);
  for (auto& [id, fn] : run) {
    bool still = std::any_of(hooks_.begin(), hooks_.end(), [id = id](const Hook& h) { return h.id == id; });
    if (still) CallGuarded("frame hook", fn);
  }
}

std::vector<Object*> Runtime::Roots() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

void Runtime::RegisterRoot(std::unique_ptr<Object> o) {
  o->parent_ = nullptr;
  roots_.push_back(std::move(o));
}

// Hands ownership of a root to the caller, or returns nullptr when o is not a root.
std::unique_ptr<Object> Runtime::TakeRoot(Object* o) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == o) {
      auto self = std::move(*it);
      roots_.erase(it);
      return self;
    }
  return nullptr;
}

void Runtime::RegisterBehaviour(Behaviour* b) {
  b->registered_ = true;
  b->addedInStep_ = stepIndex_;
  addedBehaviours_.push_back(b);
}

void Runtime::UnregisterBehaviour(Behaviour* b) {
  if (!b->registered_) return;
  b->registered_ = false;
  for (auto& p : behaviours_)
    if (p == b) {
      // The slot is emptied, not erased, because an index loop over this list may be running and
      // erasing would shift the entries after it. MergeBehaviours closes the gaps later.
      p = nullptr;
      behavioursDirty_ = true;
      return;
    }
  addedBehaviours_.erase(std::remove(addedBehaviours_.begin(), addedBehaviours_.end(), b), addedBehaviours_.end());
  pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), b), pendingAwake_.end());
}

void Runtime::MergeBehaviours() {
  if (addedBehaviours_.empty() && !behavioursDirty_) return;
  // Empty slots must go before the sort, whose comparison dereferences every entry.
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  for (auto* b : addedBehaviours_) {
    behaviours_.push_back(b);
  }
  addedBehaviours_.clear();
  // Execution orders 0, -5, 0 with creation ids 1, 2, 3 give the sequence 2, 1, 3. The order is
  // read only while merging, so a changed ExecutionOrder has no effect until the next merge.
  std::stable_sort(behaviours_.begin(), behaviours_.end(), [](Behaviour* a, Behaviour* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->creationId() < b->creationId();
  });
  behavioursDirty_ = false;
}

// Holds nest: only the ReleaseAwake that brings the count to zero runs the queued calls.
void Runtime::HoldAwake() { ++awakeHold_; }

void Runtime::QueueAwake(Behaviour* b) { pendingAwake_.push_back(b); }

void Runtime::ReleaseAwake() {
  if (awakeHold_ > 0) --awakeHold_;
  if (awakeHold_ > 0) return;
  // The queue is moved out first, so a behaviour queued by one of these callbacks lands in a fresh
  // queue. The weak handles then notice any that an earlier callback destroyed.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  std::vector<Ref<Behaviour>> refs(pending.begin(), pending.end());
  for (auto& r : refs) {
    Behaviour* b = r.get();
    if (!b || b->awoken_ || b->IsPendingDestroy() || !b->object()->activeInHierarchy()) continue;
    // Set before the call, so that code reached from Awake already sees the behaviour as awoken
    // and does not wake it again.
    b->awoken_ = true;
    CallGuarded("Awake", [b] { b->Awake(); });
    // Awake may have destroyed, disabled or deactivated the behaviour, so everything is checked
    // afresh through the handle.
    if ((b = r.get()) && b->enabled_ && !b->enabledCalled_ && b->object()->activeInHierarchy()) {
      b->enabledCalled_ = true;
      CallGuarded("OnEnable", [b] { b->OnEnable(); });
    }
  }
}

void Runtime::Step(float dt) {
  inStep_ = true;
  // Advanced before any phase runs: behaviours and routines compare their stored step with this
  // number to tell whether they were added or advanced in the current step.
  ++stepIndex_;
  ++frameCount_;
  deltaTime_ = dt;
  time_ += dt;
  fakeReal_ += dt;

  RunHooks(Phase::PlatformEvents);
  RunHooks(Phase::Input);
  phase_ = Phase::Update;
  RunUpdate();
  RunHooks(Phase::Update);
  phase_ = Phase::Routines;
  RunRoutines();
  RunHooks(Phase::Routines);
  RunHooks(Phase::Tweens);
  RunHooks(Phase::Inbox);
  phase_ = Phase::LateUpdate;
  RunLateUpdate();
  RunHooks(Phase::LateUpdate);
  phase_ = Phase::Destroy;
  // Runs after the updates and before the Render hooks, which therefore see the tree with the
  // removals made.
  RunDestroys();
  RunHooks(Phase::Destroy);
  RunHooks(Phase::Render);
  phase_ = Phase::Count;
  inStep_ = false;
}

void Runtime::RunUpdate() {
  MergeBehaviours();
  // The count is fixed here, and the size is tested again on each pass because a callback can
  // shrink the list.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour added during step 7, or between steps 7 and 8, carries 7 and so gets Start in
    // step 8 at the earliest. All due Start calls finish before the first Update below.
    if (!b || b->started_ || b->IsPendingDestroy() || !b->isActiveAndEnabled() || b->addedInStep_ >= stepIndex_) continue;
    b->started_ = true;
    CallGuarded("Start", [b] { b->Start(); });
  }
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_ || b->IsPendingDestroy() || !b->isActiveAndEnabled()) continue;
    CallGuarded("Update", [b] { b->Update(); });
  }
}

void Runtime::RunLateUpdate() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // Without Start there is no LateUpdate, so a behaviour enabled after the Start pass waits for
    // a later step.
    if (!b || !b->started_ || b->IsPendingDestroy() || !b->isActiveAndEnabled()) continue;
    CallGuarded("LateUpdate", [b] { b->LateUpdate(); });
  }
}

void Runtime::SetApplicationPause(bool paused) {
  // The flag is only recorded; Step still does its full work when called.
  paused_ = paused;
  MergeBehaviours();
  std::vector<Ref<Behaviour>> refs;
  for (auto* b : behaviours_)
    if (b) refs.emplace_back(b);
  for (auto& r : refs)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled())
      CallGuarded("OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void Runtime::SetApplicationFocus(bool focused) {
  MergeBehaviours();
  std::vector<Ref<Behaviour>> refs;
  for (auto* b : behaviours_)
    if (b) refs.emplace_back(b);
  for (auto& r : refs)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled())
      CallGuarded("OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
}

// ---------------------------------------------------------------- routines

uint64_t Runtime::StartRoutine(Behaviour* owner, std::shared_ptr<Enumerator> e) {
  if (!e) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutine_++;
  entry->owner = owner;
  entry->ownerLife = owner->lifetime();
  entry->stack.push_back(std::move(e));
  uint64_t id = entry->id;
  RoutineEntry* raw = entry.get();
  // Stored before the first advance, so that a stop request made inside that first step finds the
  // entry. The entry lives on the heap, so raw stays valid when the list grows.
  newRoutines_.push_back(std::move(entry));
  if (!AdvanceRoutine(*raw)) raw->stopped = true;
  return id;
}

void Runtime::StopRoutine(Behaviour* owner, uint64_t id) {
  // Stopping only marks the entry, since the routine may be the one now running. RunRoutines
  // erases marked entries at its end.
  for (auto* list : {&routines_, &newRoutines_})
    for (auto& r : *list)
      if (r->owner == owner && r->id == id) r->stopped = true;
}

void Runtime::StopRoutines(Behaviour* owner) {
  for (auto* list : {&routines_, &newRoutines_})
    for (auto& r : *list)
      if (r->owner == owner) r->stopped = true;
}

size_t Runtime::routineCount() const {
  size_t n = 0;
  for (auto* list : {&routines_, &newRoutines_})
    for (auto& r : *list)
      if (!r->stopped && IsAlive(r->ownerLife)) ++n;
  return n;
}

// Runs the routine until it waits again; false when it has ended.
bool Runtime::AdvanceRoutine(RoutineEntry& r) {
  r.lastAdvancedStep = stepIndex_;
  while (!r.stack.empty()) {
    if (r.stopped || !IsAlive(r.ownerLife)) return false;
    // This shared copy keeps the enumerator alive while it runs, whatever happens to the stack.
    auto top = r.stack.back();
    bool more = false;
    try {
      more = top->MoveNext();
    } catch (const std::exception& e) {
      // An exception ends the whole stack: parents waiting on a nested routine are not resumed and
      // cannot catch it.
      Log::Error(std::string("routine: ") + e.what());
      return false;
    } catch (...) {
      Log::Error("routine: unknown exception");
      return false;
    }
    if (r.stopped) return false;
    if (!more) {
      r.stack.pop_back();
      continue;  // the parent resumes at once
    }
    YieldValue y = top->Current();
    if (y.kind == YieldValue::Kind::Nested && y.nested) {
      r.stack.push_back(y.nested);
      continue;  // the nested routine takes its first step at once
    }
    r.wait = std::move(y);
    // A 0.5 second wait yielded at time 2.0 is due at 2.5. With steps of 0.2 it resumes at 2.6,
    // and a following wait counts from 2.6.
    if (r.wait.kind == YieldValue::Kind::Seconds) r.resumeAt = time_ + r.wait.seconds;
    return true;
  }
  return false;
}

void Runtime::RunRoutines() {
  for (auto& n : newRoutines_) routines_.push_back(std::move(n));
  newRoutines_.clear();
  // Routines started from inside this loop go to newRoutines_, so this list does not grow under
  // it.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* r = routines_[i].get();
    if (r->stopped || !IsAlive(r->ownerLife)) {
      r->stopped = true;
      continue;
    }
    bool due = false;
    switch (r->wait.kind) {
      case YieldValue::Kind::Seconds:
        due = time_ >= r->resumeAt;
        break;
      case YieldValue::Kind::Until: {
        // A routine that already advanced in this step, for example one started in Update, is not
        // tested until the next step.
        if (r->lastAdvancedStep == stepIndex_) break;
        bool ok = false;
        // An empty condition counts as met; one that throws stops the routine.
        if (!CallGuarded("WaitUntil", [&] { ok = !r->wait.until || r->wait.until(); })) {
          r->stopped = true;
          break;
        }
        due = ok;
        break;
      }
      default:
        due = r->lastAdvancedStep != stepIndex_;
        break;
    }
    if (due && !AdvanceRoutine(*r)) r->stopped = true;
  }
  for (auto& nr : newRoutines_) routines_.push_back(std::move(nr));
  newRoutines_.clear();
  // Erased only after the loop, as removing entries inside it would shift the indices.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->stopped; }),
                  routines_.end());
}

// ---------------------------------------------------------------- destroy

void Runtime::QueueDestroy(Object* o) { destroyObjects_.emplace_back(o); }
void Runtime::QueueDestroy(Component* c) { destroyComponents_.emplace_back(c); }

namespace {
void CollectSubtree(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (auto& ch : o->children()) CollectSubtree(ch.get(), out);
}
}  // namespace

// Destroys a whole subtree in passes: every OnDisable, then every OnDestroy, then marking dead,
// then freeing. During the callbacks the objects still exist and can be reached from one another.
void Runtime::DestroyNow(Object* o) {
  if (!o) return;
  Ref<Object> self(o);
  o->pendingDestroy_ = true;
  std::vector<Object*> subtree;
  CollectSubtree(o, subtree);
  std::vector<Ref<Behaviour>> behaviours;
  for (Object* x : subtree)
    for (auto& c : x->components_)
      if (c->isBehaviour_) behaviours.emplace_back(static_cast<Behaviour*>(c.get()));
  for (auto& r : behaviours)
    if (Behaviour* b = r.get(); b && b->enabledCalled_) {
      // Cleared before the call, so a nested destroy of the same object does not repeat the
      // callback.
      b->enabledCalled_ = false;
      CallGuarded("OnDisable", [b] { b->OnDisable(); });
    }
  for (auto& r : behaviours)
    if (Behaviour* b = r.get(); b && b->awoken_) {
      b->awoken_ = false;
      CallGuarded("OnDestroy", [b] { b->OnDestroy(); });
    }
  if (!self) return;  // freed by a callback
  // Collected again because the callbacks may have added, moved or freed objects.
  subtree.clear();
  CollectSubtree(o, subtree);
  for (Object* x : subtree) {
    for (auto& c : x->components_) {
      if (!c->isBehaviour_) CallGuarded("OnRemoved", [&c] { c->OnRemoved(); });
      if (c->isBehaviour_) {
        auto* b = static_cast<Behaviour*>(c.get());
        StopRoutines(b);
        UnregisterBehaviour(b);
      }
      // The path must be taken while the object still hangs in the tree; a Ref that outlives the
      // target names it in its MissingObject error.
      c->MarkDead(x->Path() + ":" + c->TypeName());
    }
    x->MarkDead(x->Path());
  }
  auto owned = o->DetachFromParent();
  owned.reset();
}

void Runtime::DestroyComponentNow(Component* c) {
  Object* o = c->object_;
  if (!o) return;
  // Each callback may free the component, so this handle is tested before c is used again.
  Ref<Component> ref(c);
  if (c->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      CallGuarded("OnDisable", [b] { b->OnDisable(); });
    }
    if (ref && b->awoken_) {
      b->awoken_ = false;
      CallGuarded("OnDestroy", [b] { b->OnDestroy(); });
    }
    if (!ref) return;
    StopRoutines(b);
    UnregisterBehaviour(b);
  } else {
    CallGuarded("OnRemoved", [c] { c->OnRemoved(); });
    if (!ref) return;
  }
  c->MarkDead(o->Path() + ":" + c->TypeName());
  // Looked up by pointer only now, since callbacks may have changed the list.
  auto& v = o->components_;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == c) {
      v.erase(it);
      break;
    }
}

void Runtime::RunDestroys() {
  // Callbacks may queue further destroys; run until nothing is left.
  for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
    // Moving the queue out lets callbacks append to a fresh one, handled in the next round. After
    // 64 rounds the rest stays queued for the next call.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : comps)
      if (Component* p = c.get()) DestroyComponentNow(p);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& o : objs)
      if (Object* p = o.get()) DestroyNow(p);
  }
}

void Runtime::LoadScene() {
  // Handles are gathered first because DestroyNow changes roots_, and a callback may destroy
  // another root on the list. Persistent roots stay.
  std::vector<Ref<Object>> doomed;
  for (auto& r : roots_)
    if (!r->persistent_) doomed.emplace_back(r.get());
  for (auto& o : doomed)
    if (Object* p = o.get()) DestroyNow(p);
}

void Runtime::Reset() {
  std::vector<Ref<Object>> all;
  for (auto& r : roots_) all.emplace_back(r.get());
  for (auto& o : all)
    if (Object* p = o.get()) DestroyNow(p);
  // Frees roots that callbacks created during the destroys above; these get no OnDestroy from
  // here. Hooks are left registered.
  roots_.clear();
  routines_.clear();
  newRoutines_.clear();
  destroyObjects_.clear();
  destroyComponents_.clear();
  pendingAwake_.clear();
  awakeHold_ = 0;
  behaviours_.clear();
  addedBehaviours_.clear();
  behavioursDirty_ = false;
  frameCount_ = 0;
  stepIndex_ = 0;
  deltaTime_ = 0;
  time_ = 0;
  fakeReal_ = 0;
  paused_ = false;
}

}  // namespace engine
