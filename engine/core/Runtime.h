#pragma once
// The frame step. Step(dt) runs, in this order: platform events, pointer and
// back-key dispatch, Update, routines, tweens, main-thread inboxes,
// LateUpdate, deferred destroys, render. Frame N's callbacks see frameCount N
// (starting at 1). A behaviour added during a step gets Start and its first
// Update in the next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Behaviour;

enum class Phase { PlatformEvents, Input, Update, Routines, Tweens, Inbox, LateUpdate, Destroy, Render, Count };

class Runtime {
 public:
  static Runtime& Get();

  void Step(float dt);

  // Systems (input, tweens, inboxes, renderers) hook into their phase. Hooks of
  // one phase run in ascending order, then registration order.
  using HookId = int;
  HookId AddHook(Phase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(HookId id);

  // Roots of the scene, persistent ones included, in creation order.
  std::vector<Object*> Roots() const;
  // Destroys every root that is not kept across scene loads (at once).
  void LoadScene();
  // Destroys everything at once and resets the clock (tests).
  void Reset();

  int64_t frameCount() const { return frameCount_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return deltaTime_; }
  // Sum of frame times up to and including this frame.
  double time() const { return time_; }
  // Seconds since start: wall time, or with fake real time the sum of frame times.
  double realtimeSinceStartup() const;
  void SetFakeRealtime(bool fake) { fakeRealtime_ = fake; }
  bool inStep() const { return inStep_; }
  Phase currentPhase() const { return phase_; }

  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);
  bool applicationPaused() const { return paused_; }

  // Routine runner (used by Behaviour).
  uint64_t StartRoutine(Behaviour* owner, std::shared_ptr<Enumerator> e);
  void StopRoutine(Behaviour* owner, uint64_t id);
  void StopRoutines(Behaviour* owner);
  size_t routineCount() const;

  // Internal bookkeeping called by Object and Behaviour.
  void RegisterRoot(std::unique_ptr<Object> o);
  std::unique_ptr<Object> TakeRoot(Object* o);
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  void QueueDestroy(Object* o);
  void QueueDestroy(class Component* c);
  // Runs the destroy callbacks of o and its subtree and frees it.
  void DestroyNow(Object* o);
  uint64_t NextCreationId() { return ++creationCounter_; }
  // While awake is held (template instantiation), added components wake only
  // when the hold ends, so that Awake sees the whole tree.
  void HoldAwake();
  void ReleaseAwake();
  bool awakeHeld() const { return awakeHold_ > 0; }
  void QueueAwake(Behaviour* b);
  int64_t stepIndex() const { return stepIndex_; }

  ~Runtime();

 private:
  Runtime();
  struct Hook {
    HookId id;
    Phase phase;
    int order;
    std::function<void()> fn;
  };
  struct RoutineEntry;
  void RunHooks(Phase p);
  void RunUpdate();
  void RunLateUpdate();
  void RunRoutines();
  void RunDestroys();
  void MergeBehaviours();
  bool AdvanceRoutine(RoutineEntry& r);
  void DestroyComponentNow(class Component* c);
  bool shuttingDown_ = false;

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Hook> hooks_;
  HookId nextHook_ = 1;
  std::vector<Behaviour*> behaviours_;  // sorted; removed ones set to nullptr
  std::vector<Behaviour*> addedBehaviours_;
  bool behavioursDirty_ = false;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<RoutineEntry>> newRoutines_;
  uint64_t nextRoutine_ = 1;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<class Component>> destroyComponents_;
  std::vector<Behaviour*> pendingAwake_;
  int awakeHold_ = 0;
  int64_t frameCount_ = 0;
  int64_t stepIndex_ = 0;
  uint64_t creationCounter_ = 0;
  float deltaTime_ = 0;
  double time_ = 0;
  double fakeReal_ = 0;
  bool fakeRealtime_ = false;
  bool inStep_ = false;
  bool paused_ = false;
  Phase phase_ = Phase::Count;
  int64_t startTicks_ = 0;
};

// Shortcuts in the spirit of a Time class.
namespace Time {
inline int64_t frameCount() { return Runtime::Get().frameCount(); }
inline float deltaTime() { return Runtime::Get().deltaTime(); }
inline double time() { return Runtime::Get().time(); }
inline double realtimeSinceStartup() { return Runtime::Get().realtimeSinceStartup(); }
}  // namespace Time

// RAII hold of Awake (see Runtime::HoldAwake).
class AwakeHold {
 public:
  AwakeHold() { Runtime::Get().HoldAwake(); }
  ~AwakeHold() { Runtime::Get().ReleaseAwake(); }
  AwakeHold(const AwakeHold&) = delete;
  AwakeHold& operator=(const AwakeHold&) = delete;
};

// Runs fn, logging (not propagating) any exception: the engine's rule for
// every callback it makes. Returns false when fn threw.
bool CallGuarded(const char* what, const std::function<void()>& fn);

}  // namespace engine
