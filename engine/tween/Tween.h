#pragma once
// Tweens and sequences, advanced by the Tweens phase of the frame step. Main
// thread only.
//
//   auto seq = engine::Tweens::NewSequence();   // shortcuts: TransformTweens.h, ui/Tweens.h
//   seq.Append(engine::DOScale(part->transform(), 1.0f, 0.6f).SetEase(engine::Ease::OutBack))
//      .AppendInterval(0.25f)
//      .AppendCallback([life = owner->lifetime()] { if (engine::IsAlive(life)) ...; });
//   seq.OnComplete(...);
//
// Frame semantics (at a fixed step the times below are multiples of dt):
// - A tween made during a step (in any phase, callbacks included) first
//   advances in the Tweens phase of the next step; one made between steps
//   advances in the next step. Its first advance moves it by that step's
//   deltaTime, so a 0.5 s tween made before step 1 ends in step 30 at 60 fps.
// - Start values are read when the tween starts: at its first advance that has
//   passed its delay; inside a sequence, when the sequence's playhead reaches it.
// - A callback at time t (AppendCallback, InsertCallback, OnComplete at the
//   end) runs in the first step whose elapsed time reaches t (within 1e-5 s).
//   A step that jumps past several things runs them all, in time order.
// - On its last step a tween sets its exact end value, then runs OnComplete,
//   then dies (unless SetAutoKill(false): it then stays, complete, until killed).
// - A sequence lasts until the end of its latest child: Append places at the
//   current end, Join at the start of the last thing added (tween, interval or
//   callback), Insert at a given time; AppendInterval extends the end,
//   PrependInterval shifts everything later. Its timeline runs linearly unless
//   SetEase is given to the sequence itself.
// - Loops: SetLoops(n) plays n times (-1: without end). Restart jumps back to
//   the start values each loop; Yoyo plays every second loop backwards. Moving
//   backwards never runs callbacks; every forward pass runs them again.
// - Every callback runs guarded (engine::CallGuarded): an exception is logged
//   and that callback skipped.
// - Targets. The shortcuts (DOScale, DOFade, ...) target the object or the
//   component they animate; generic tweens may SetTarget. A tween whose target
//   is destroyed is killed silently at its next advance: no value is written and
//   no callback runs. Inside a sequence only that child stops; the sequence runs
//   on. A sequence given a target of its own dies with it as a whole.
//   Tweens::Kill(target) kills every tween of the target, also those placed in
//   sequences (only that child stops there).
// - Kill(false) stops a tween where it is, with no callbacks. Kill(true) and
//   Complete() first move it to its end (running what lies between, OnComplete
//   included); an endless loop completes at the end of its current loop.
// - A tween placed in a sequence belongs to it: its timing is fixed, and
//   Pause/Play/Complete on it are refused with a warning (Kill stops that child).
//   An endless loop placed in a sequence plays once (with a warning): start it
//   from a callback of the sequence instead.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenNode;
}

// Operations shared by tweens and sequences. A default-made handle refers to
// nothing: every operation on it does nothing and every query answers false/0.
class TweenBase {
 public:
  // Stops the tween (see the notes above for complete).
  void Kill(bool complete = false);
  // Moves it to its end, running what lies between; it then dies unless autoKill is off.
  void Complete();
  void Pause();
  void Play();

  // Exists and has not been killed (a completed tween with autoKill off is active).
  bool IsActive() const;
  // Active, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Length in seconds: one loop, or with loops the whole (delay included;
  // infinite for endless loops).
  float Duration(bool includeLoops = true) const;
  // Seconds advanced so far on its own timeline (delay included).
  float Elapsed() const;

  bool valid() const { return node_ != nullptr; }
  void reset() { node_.reset(); }
  bool operator==(const TweenBase& o) const { return node_ == o.node_; }

  const std::shared_ptr<detail::TweenNode>& node() const { return node_; }

 protected:
  TweenBase() = default;
  explicit TweenBase(std::shared_ptr<detail::TweenNode> n) : node_(std::move(n)) {}
  void SetEaseImpl(Ease e);
  void SetDelayImpl(float seconds);
  void SetLoopsImpl(int loops, LoopType type);
  void SetAutoKillImpl(bool autoKill);
  void SetTargetImpl(const Lifetime& target);
  void OnStartImpl(std::function<void()> fn);
  void OnUpdateImpl(std::function<void()> fn);
  void OnCompleteImpl(std::function<void()> fn);

  std::shared_ptr<detail::TweenNode> node_;
};

// The chainable settings, returning the handle's own type.
template <class Self>
class TweenSettings : public TweenBase {
 public:
  // Value tweens ease with kDefaultEase (OutQuad) unless told; sequences linearly.
  Self& SetEase(Ease e) {
    SetEaseImpl(e);
    return self();
  }
  // Seconds before the first loop starts (not repeated per loop).
  Self& SetDelay(float seconds) {
    SetDelayImpl(seconds);
    return self();
  }
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    SetLoopsImpl(loops, type);
    return self();
  }
  Self& SetAutoKill(bool autoKill) {
    SetAutoKillImpl(autoKill);
    return self();
  }
  // The tween dies with this lifetime; Tweens::Kill(target) finds it.
  Self& SetTarget(const Lifetime& target) {
    SetTargetImpl(target);
    return self();
  }
  Self& SetTarget(const Trackable& target) {
    SetTargetImpl(target.lifetime());
    return self();
  }
  // When it starts (after its delay), after each advance, at its end.
  Self& OnStart(std::function<void()> fn) {
    OnStartImpl(std::move(fn));
    return self();
  }
  Self& OnUpdate(std::function<void()> fn) {
    OnUpdateImpl(std::move(fn));
    return self();
  }
  Self& OnComplete(std::function<void()> fn) {
    OnCompleteImpl(std::move(fn));
    return self();
  }

 protected:
  using TweenBase::TweenBase;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenNode> n) : TweenSettings(std::move(n)) {}
};

class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenNode> n) : TweenSettings(std::move(n)) {}
  operator Tween() const { return Tween(node_); }

  // A tween can be placed once, before it has started, in a sequence that has
  // not started and is not itself placed; anything else is refused with a warning.
  Sequence& Append(const TweenBase& t);
  Sequence& Join(const TweenBase& t);
  Sequence& Insert(float atSeconds, const TweenBase& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

// The tween manager: makes tweens and kills them by target. It hooks itself
// into the frame step on first use and is cleared by StaticResets.
class Tweens {
 public:
  // Generic value tweens from a getter and a setter (no target unless set).
  static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  static Sequence NewSequence();
  // A tween of a property of obj through get(obj) and set(obj, value), made
  // for the typed shortcuts: obj is touched only while target lives.
  template <class T, class O, class Get, class Set>
  static Tween Property(O& obj, const Trackable& target, Get get, Set set, T end, float duration) {
    O* p = &obj;
    return To(std::function<T()>([p, get] { return get(*p); }), std::function<void(T)>([p, set](T v) { set(*p, v); }),
              end, duration)
        .SetTarget(target);
  }
  // A tween of one float member of a value that obj exposes through get/set
  // (an axis of a position, the alpha of a colour); the other members stay
  // free for other tweens.
  template <class S, class O, class Get, class Set>
  static Tween Member(O& obj, const Trackable& target, Get get, Set set, float S::*member, float end,
                      float duration) {
    return Property<float>(
        obj, target, [get, member](O& o) { return get(o).*member; },
        [get, set, member](O& o, float v) {
          S s = get(o);
          s.*member = v;
          set(o, s);
        },
        end, duration);
  }

  // Kills every tween of the target; returns how many. With complete, each is
  // first moved to its end.
  static int Kill(const Lifetime& target, bool complete = false);
  static int Kill(const Trackable& target, bool complete = false) { return Kill(target.lifetime(), complete); }
  // The tweens the transform shortcuts made for this transform's object.
  static int Kill(const Transform& target, bool complete = false);
  static int KillAll(bool complete = false);
  // Live tweens that are not placed in a sequence.
  static int ActiveCount();
};

}  // namespace engine
