/*
 * Runs tweens and sequences as a tree of nodes. Roots sit in one manager list; once a step Advance
 * adds the frame time to each running root and calls Goto, which turns a position on the node's
 * timeline into loop passes and hands them to Drive. A value node then writes an eased value,
 * while a sequence moves its playhead and calls Goto on its children. Killing only sets a flag;
 * Prune later drops dead and placed nodes from the list.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
// Times within this of each other count as reached (sums of float frame times
// drift by far less).
constexpr double kEps = 1e-5;
// Loop passes one advance may run; beyond that whole passes are skipped.
constexpr int64_t kMaxPasses = 100;
constexpr double kInfinite = std::numeric_limits<double>::infinity();

bool SameTarget(const Lifetime& a, const Lifetime& b) { return !a.owner_before(b) && !b.owner_before(a); }

void Call(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  auto copy = fn;  // the callback may replace or release its own slot
  CallGuarded(what, copy);
}
}  // namespace

namespace detail {

// Base of everything that plays, with three kinds of time. pos covers the whole timeline, delay
// and loops included; a Point splits it into a loop number and a time within that loop; inner time
// is the latter, mirrored on a yoyo's way back, and is what Drive takes.
struct TweenNode {
  virtual ~TweenNode() = default;

  // Settings.
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool autoKill = true;
  bool hasTarget = false;
  Lifetime target;
  std::function<void()> onStart, onUpdate, onComplete;

  // State.
  TweenNode* parent = nullptr;  // the sequence that owns it
  bool killed = false;
  bool started = false;
  bool complete = false;
  bool paused = false;
  double pos = -1;      // last position on its own timeline; -1 = before its start
  double elapsed = 0;   // roots: time advanced so far
  int64_t createdStep = 0;

  virtual double LoopDuration() const { return duration; }
  // Lengths near zero are set apart because At and Drive divide by the loop length. Their loop
  // count is ignored, so even an endless one has a finite total.
  bool Instant() const { return LoopDuration() <= kEps; }
  double TotalDuration() const {
    if (Instant()) return delay + LoopDuration();
    if (loops < 0) return kInfinite;
    return delay + loops * LoopDuration();
  }
  // Looks up through the parents, so one flag on a sequence stops everything below it without
  // marking the children.
  bool Dead() const {
    for (const TweenNode* n = this; n; n = n->parent)
      if (n->killed) return true;
    return false;
  }
  bool TargetGone() const { return hasTarget && !IsAlive(target); }

  // Reads the start values; false when the tween had to stop.
  virtual bool Capture() { return true; }
  // Shows the state at inner time t (0..one loop) of the current pass.
  virtual void Drive(double t, bool fire) = 0;
  // Back to the state at inner time 0, ready to play again (restart loops).
  virtual void ResetInner() {}
  // Ready to play forward again without touching values (turn of a yoyo).
  virtual void Rearm() {}
  // Every node below, for kills by target.
  virtual void ForEachChild(const std::function<void(TweenNode&)>&) {}

  // Rewinds this child for a new pass of its sequence.
  void Rewind() {
    // started stays set, so later passes reuse the start value captured in the first and do not
    // call onStart again.
    if (started) ResetInner();
    pos = -1;
    complete = false;
  }

  struct Point {
    int64_t loop;  // -1: before the first loop (in the delay)
    double local;
  };
  Point At(double x) const {
    double p = x - delay;
    if (x < 0 || p + kEps < 0) return {-1, 0};
    double d = LoopDuration();
    if (Instant()) return {0, d};
    // The very end belongs to the last loop, not to one after it. With 2 loops of 0.5 s and no
    // delay, x = 0.5 gives loop 1 at 0, but x = 1.0 gives loop 1 at 0.5.
    if (loops >= 0 && p + kEps >= loops * d) return {loops - 1, d};
    // The tolerance moves a time just short of a boundary into the next loop; the clamp then turns
    // the tiny negative remainder into 0.
    auto k = static_cast<int64_t>(std::floor((p + kEps) / d));
    return {k, std::clamp(p - static_cast<double>(k) * d, 0.0, d)};
  }
  bool Backwards(int64_t loop) const { return loopType == LoopType::Yoyo && (loop & 1); }
  double Inner(int64_t loop, double local) const { return Backwards(loop) ? LoopDuration() - local : local; }
  double PassEnd(int64_t loop) const { return Backwards(loop) ? 0 : LoopDuration(); }
  double PassStart(int64_t loop) const { return Backwards(loop) ? LoopDuration() : 0; }

  // Moves the node to position x on its own timeline. fire: callbacks may run
  // (never while moving backwards).
  void Goto(double x, bool fire) {
    if (Dead()) return;
    if (TargetGone()) {
      killed = true;
      return;
    }
    x = std::clamp(x, 0.0, TotalDuration());
    bool forward = x >= pos;
    if (!forward) fire = false;
    Point from = At(pos), to = At(x);
    if (!started) {
      // While the delay lasts only pos moves. Capture waits, yet Fresh can already tell that the
      // tween has been advanced.
      if (!forward || to.loop < 0) {
        pos = x;
        return;
      }
      // Set before any callback runs, so a sequence refuses new children while its child list is
      // being walked.
      started = true;
      if (!Capture()) {
        killed = true;
        return;
      }
      if (fire) Call(onStart, "tween start");
      // A callback may kill this node or its sequence, so Dead is asked again before more values
      // are written.
      if (Dead()) return;
    }
    if (forward)
      Forward(from, to, fire);
    else
      Backward(from, to);
    if (Dead()) return;
    pos = x;
    if (fire) Call(onUpdate, "tween update");
    if (Dead()) return;
    if (forward && x + kEps >= TotalDuration()) {
      // The flag holds onComplete to one call until the node is moved back or rearmed for another
      // pass.
      if (!complete) {
        complete = true;
        if (fire) Call(onComplete, "tween complete");
      }
    } else {
      complete = false;
    }
  }

  void Forward(Point from, Point to, bool fire) {
    if (to.loop < 0) return;
    int64_t k = std::max<int64_t>(from.loop, 0);
    if (from.loop == to.loop) {
      Drive(Inner(to.loop, to.local), fire);
      return;
    }
    for (;;) {
      bool last = k == to.loop;
      Drive(last ? Inner(k, to.local) : PassEnd(k), fire);
      if (last || Dead()) return;
      int64_t next = k + 1;
      if (to.loop - next > kMaxPasses) {
        // Going from loop 0 to loop 1000, next becomes 900. That even jump would land on a pass
        // with the direction of the one just ended, so it is raised to 901, and loops 1 to 900 are
        // not driven.
        next = to.loop - kMaxPasses;
        if ((next - k) % 2 == 0) ++next;  // keep the yoyo's direction
      }
      k = next;
      // Restart writes the start state back. A yoyo already stands there after its way back, so
      // turning forward only needs a rearm.
      if (loopType == LoopType::Restart)
        ResetInner();
      else if (!Backwards(k))
        Rearm();
    }
  }

  // Only a sequence playing backwards moves its children backwards; no callbacks.
  void Backward(Point from, Point to) {
    int64_t stop = std::max<int64_t>(to.loop, 0);
    double target = to.loop < 0 ? PassStart(0) : Inner(to.loop, to.local);
    for (int64_t k = std::max<int64_t>(from.loop, 0);;) {
      bool last = k == stop;
      Drive(last ? target : PassStart(k), false);
      if (last || Dead()) return;
      int64_t next = k - 1;
      if (next - stop > kMaxPasses) {
        next = stop + kMaxPasses;
        if ((k - next) % 2 == 0) --next;  // keep the yoyo's direction
      }
      k = next;
      if (loopType == LoopType::Restart) {
        // Show the end of the earlier pass before playing it backwards.
        ResetInner();
        Drive(LoopDuration(), false);
      }
    }
  }

  // Completes an endless loop: plays to the end of the current pass.
  void FinishPass() {
    if (!started) Goto(delay, true);
    if (Dead() || !started) return;
    Point from = At(pos);
    int64_t k = std::max<int64_t>(from.loop, 0);
    Forward(from, {k, LoopDuration()}, true);
    if (Dead()) return;
    // Position and clock both move to the loop boundary: with 2 s loops and no delay, completing
    // at 5 s stops at 6.
    pos = elapsed = delay + static_cast<double>(k + 1) * LoopDuration();
    complete = true;
    Call(onComplete, "tween complete");
  }
};

// A value tween: start value read at the start, eased towards the end value.
template <class T>
struct ValueNode : TweenNode {
  std::function<T()> get;
  std::function<void(T)> set;
  T from{}, to{};

  bool Capture() override {
    if (!get) return true;
    return CallGuarded("tween getter", [this] { from = get(); });
  }
  void Apply(float e) {
    if (!set) return;
    T v = e == 1 ? to : e == 0 ? from : Lerp(from, to, e);
    if (!CallGuarded("tween setter", [&] { set(v); })) killed = true;
  }
  void Drive(double t, bool) override {
    double d = LoopDuration();
    Apply(d <= kEps ? 1.0f : EaseValue(ease, static_cast<float>(t / d)));
  }
  void ResetInner() override { Apply(0); }
};

// A point in a sequence: only its OnComplete (the callback) matters.
struct CallbackNode : TweenNode {
  // The length is 0, so the first forward Goto starts and completes the node in one call, which is
  // when the callback runs.
  void Drive(double, bool) override {}
};

// Plays children along its own timeline, forward through PlayTo and Sweep, backward through
// BackTo. A child's time is the playhead less its start, clamped to the child's total length.
struct SequenceNode : TweenNode {
  struct Child {
    double start;
    std::shared_ptr<TweenNode> node;
  };
  std::vector<Child> children;  // by start time, then order of adding
  double end = 0;               // the end of the layout
  double lastStart = 0;         // where Join places
  double head = -1;             // last timeline position driven; -1 = re-armed

  SequenceNode() { ease = Ease::Linear; }
  double LoopDuration() const override { return end; }

  void Add(double start, std::shared_ptr<TweenNode> n) {
    n->parent = this;
    // Measured once, here. This is why timing and child lists are fixed after placing: a child
    // that grew later would run past the end stored in its parent.
    double childEnd = start + n->TotalDuration();
    auto at = std::upper_bound(children.begin(), children.end(), start,
                               [](double s, const Child& c) { return s < c.start; });
    children.insert(at, Child{start, std::move(n)});
    end = std::max(end, childEnd);
    lastStart = start;
  }

  void Drive(double t, bool fire) override {
    double d = LoopDuration();
    double s = t;
    // The ease bends the whole timeline. OutBack may give 1.1, which on a 2 s sequence is 2.2 and
    // is held to 2 by the clamp; where a curve turns back, the children play backwards.
    if (ease != Ease::Linear && d > kEps) s = d * EaseValue(ease, static_cast<float>(t / d));
    s = std::clamp(s, 0.0, d);
    if (s >= head)
      PlayTo(s, fire);
    else
      BackTo(s);
  }

  // Stops at every child start and end on the way, so that a long step runs
  // what it passes in time order.
  void PlayTo(double s, bool fire) {
    // Take A from 0 to 0.5 and B from 0.5 on the same property. A step from 0.4 to 0.6 first stops
    // at 0.5, where A writes its end value and B reads its start value from it; the last sweep
    // then moves B to 0.1.
    std::vector<double> stops;
    for (auto& c : children) {
      if (c.start > s) break;
      for (double at : {c.start, c.start + c.node->TotalDuration()})
        if (at > head + kEps && at + kEps < s) stops.push_back(at);
    }
    std::sort(stops.begin(), stops.end());
    for (double at : stops)
      if (!Sweep(at, fire)) return;
    Sweep(s, fire);
  }

  // Moves every child that the playhead has reached up to at; false when the
  // sequence was killed on the way.
  bool Sweep(double at, bool fire) {
    head = at;
    for (auto& c : children) {
      if (at + kEps < c.start) break;
      double x = std::clamp(at - c.start, 0.0, c.node->TotalDuration());
      // A child already at or past x is left alone, so a finished one does not keep writing its
      // end value over later tweens. A pos of -1 gets through even for x = 0, which is how a child
      // starts.
      if (c.node->pos >= 0 && c.node->pos >= x) continue;
      c.node->Goto(x, fire);
      if (Dead()) return false;
    }
    return true;
  }

  void BackTo(double s) {
    head = s;
    // Last child first: when two share a property, the earlier one writes last, and its value is
    // the one that fits the earlier time.
    for (size_t i = children.size(); i-- > 0;) {
      Child& c = children[i];
      if (!c.node->started) continue;
      double x = std::clamp(s - c.start, 0.0, c.node->TotalDuration());
      if (c.node->pos <= x) continue;
      c.node->Goto(x, false);
      if (Dead()) return;
    }
  }
  void ResetInner() override {
    // With A going 0 to 1 and B 1 to 2 on one property, B puts back 1 and A then 0, the value the
    // sequence began with. The other order would leave 1.
    for (size_t i = children.size(); i-- > 0;) children[i].node->Rewind();
    head = -1;
  }
  void Rearm() override {
    // Touches positions and flags only. The children must count as not yet reached for their
    // callbacks to run again on the way forward.
    for (auto& c : children) {
      c.node->Rearm();
      c.node->pos = -1;
      c.node->complete = false;
    }
    head = -1;
  }
  void ForEachChild(const std::function<void(TweenNode&)>& fn) override {
    for (auto& c : children) {
      fn(*c.node);
      c.node->ForEachChild(fn);
    }
  }
};

}  // namespace detail

using detail::TweenNode;

// ---------------------------------------------------------------- manager

namespace {
// A tween placed in a sequence stays in roots until the next Prune, so Advance, Kill, KillAll and
// ActiveCount skip nodes that have a parent.
struct Manager {
  std::vector<std::shared_ptr<TweenNode>> roots;
  Runtime::HookId hook = 0;
  bool installed = false;
};

Manager& M() {
  static Manager m;
  return m;
}

// Drops the callbacks and what they captured. A callback holding a handle to its own tween would
// otherwise keep the node alive for good.
void Release(TweenNode& n) {
  n.onStart = n.onUpdate = n.onComplete = nullptr;
  n.ForEachChild([](TweenNode& c) { c.onStart = c.onUpdate = c.onComplete = nullptr; });
}

void Prune() {
  auto& roots = M().roots;
  // A placed node leaves the list too, but lives on in its sequence's children.
  auto gone = [](const std::shared_ptr<TweenNode>& n) { return n->killed || n->parent; };
  for (auto& n : roots)
    if (n->killed) Release(*n);
  roots.erase(std::remove_if(roots.begin(), roots.end(), gone), roots.end());
}

void Advance() {
  auto& rt = Runtime::Get();
  int64_t step = rt.stepIndex();
  double dt = rt.deltaTime();
  auto roots = M().roots;  // tweens made during this pass wait for the next step
  for (auto& n : roots) {
    if (n->killed || n->parent || n->paused || n->complete || n->createdStep >= step) continue;
    n->elapsed += dt;
    n->Goto(n->elapsed, true);
    if (!n->killed && n->complete && n->autoKill) n->killed = true;
  }
  Prune();
}

void ResetManager() {
  auto& m = M();
  if (m.installed) Runtime::Get().RemoveHook(m.hook);
  m.installed = false;
  // The list is taken out first, so the loop does not walk the manager's own list while captured
  // objects are destroyed. No callback runs.
  auto roots = std::move(m.roots);
  m.roots.clear();
  for (auto& n : roots) {
    n->killed = true;
    Release(*n);
  }
}

void Install() {
  auto& m = M();
  if (m.installed) return;
  m.hook = Runtime::Get().AddHook(Phase::Tweens, Advance);
  m.installed = true;
  StaticResets::Register("engine.tweens", ResetManager);
}

template <class N>
std::shared_ptr<N> NewRoot() {
  Install();
  auto n = std::make_shared<N>();
  n->createdStep = Runtime::Get().stepIndex();
  M().roots.push_back(n);
  return n;
}

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto n = NewRoot<detail::ValueNode<T>>();
  n->get = std::move(get);
  n->set = std::move(set);
  n->to = end;
  n->duration = std::max(0.0f, duration);
  return Tween(n);
}

// Moves a root to its end, running what lies between.
void CompleteNode(TweenNode& n) {
  if (n.Dead() || n.complete) return;
  if (n.loops < 0 && !n.Instant()) {
    n.FinishPass();
    return;
  }
  n.Goto(n.TotalDuration(), true);
  n.elapsed = std::max(n.elapsed, n.pos);
}

void KillNode(TweenNode& n, bool complete) {
  if (n.Dead()) return;
  if (complete) {
    // A placed node can go straight to its total, which is finite because Placeable has ruled out
    // endless loops.
    if (n.parent)
      n.Goto(n.TotalDuration(), true);
    else
      CompleteNode(n);
  }
  n.killed = true;
}

bool Usable(const std::shared_ptr<TweenNode>& n) { return n && !n->Dead(); }

void Refuse(const char* what) { Log::Warning(std::string("tween: ") + what); }
}  // namespace

// ---------------------------------------------------------------- handles

void TweenBase::Kill(bool complete) {
  if (Usable(node_)) KillNode(*node_, complete);
}

void TweenBase::Complete() {
  if (!Usable(node_)) return;
  if (node_->parent) return Refuse("Complete on a tween placed in a sequence is ignored");
  CompleteNode(*node_);
  if (node_->complete && node_->autoKill) node_->killed = true;
}

void TweenBase::Pause() {
  if (!Usable(node_)) return;
  if (node_->parent) return Refuse("Pause on a tween placed in a sequence is ignored");
  node_->paused = true;
}

void TweenBase::Play() {
  if (!Usable(node_)) return;
  if (node_->parent) return Refuse("Play on a tween placed in a sequence is ignored");
  node_->paused = false;
}

bool TweenBase::IsActive() const { return Usable(node_); }

bool TweenBase::IsPlaying() const {
  if (!Usable(node_) || node_->complete) return false;
  for (const TweenNode* n = node_.get(); n; n = n->parent)
    if (n->paused) return false;
  return true;
}

// Does not ask Usable, so a tween that ended and died by autoKill still answers true here, while
// IsActive answers false.
bool TweenBase::IsComplete() const { return node_ && node_->complete; }

float TweenBase::Duration(bool includeLoops) const {
  if (!node_) return 0;
  return static_cast<float>(includeLoops ? node_->TotalDuration() : node_->LoopDuration());
}

float TweenBase::Elapsed() const { return node_ ? static_cast<float>(std::max(node_->pos, 0.0)) : 0; }

namespace {
// Timing is fixed once a tween is placed in a sequence.
bool TimingLocked(const std::shared_ptr<TweenNode>& n) {
  if (!Usable(n)) return true;
  if (n->parent) {
    Refuse("the timing of a tween placed in a sequence is fixed");
    return true;
  }
  return false;
}
}  // namespace

void TweenBase::SetEaseImpl(Ease e) {
  if (!TimingLocked(node_)) node_->ease = e;
}

void TweenBase::SetDelayImpl(float seconds) {
  if (!TimingLocked(node_)) node_->delay = std::max(0.0f, seconds);
}

void TweenBase::SetLoopsImpl(int loops, LoopType type) {
  if (TimingLocked(node_)) return;
  if (loops == 0 || loops < -1) {
    Log::Warning("tween: " + std::to_string(loops) + " loops read as 1");
    loops = 1;
  }
  node_->loops = loops;
  node_->loopType = type;
}

void TweenBase::SetAutoKillImpl(bool autoKill) {
  if (Usable(node_)) node_->autoKill = autoKill;
}

void TweenBase::SetTargetImpl(const Lifetime& target) {
  if (!Usable(node_)) return;
  node_->hasTarget = true;
  node_->target = target;
}

void TweenBase::OnStartImpl(std::function<void()> fn) {
  if (Usable(node_)) node_->onStart = std::move(fn);
}

void TweenBase::OnUpdateImpl(std::function<void()> fn) {
  if (Usable(node_)) node_->onUpdate = std::move(fn);
}

void TweenBase::OnCompleteImpl(std::function<void()> fn) {
  if (Usable(node_)) node_->onComplete = std::move(fn);
}

// ---------------------------------------------------------------- sequences

namespace {
// pos catches what started does not: a tween one frame into a 1 s delay has not started, yet its
// pos is no longer -1.
bool Fresh(const TweenNode& n) { return !n.started && n.pos < 0 && n.elapsed <= 0; }

detail::SequenceNode* OpenSequence(const std::shared_ptr<TweenNode>& n) {
  if (!Usable(n)) return nullptr;
  if (n->parent) {
    Refuse("a sequence placed in another sequence takes no more children");
    return nullptr;
  }
  if (!Fresh(*n)) {
    Refuse("a sequence that has started takes no more children");
    return nullptr;
  }
  // The cast checks nothing: n must hold a SequenceNode, as the handles from NewSequence do.
  return static_cast<detail::SequenceNode*>(n.get());
}

bool Placeable(detail::SequenceNode* seq, const std::shared_ptr<TweenNode>& t) {
  if (!Usable(t)) {
    Refuse("an empty or killed tween cannot be placed in a sequence");
    return false;
  }
  if (t->parent) {
    Refuse("a tween can be placed in one sequence only");
    return false;
  }
  if (!Fresh(*t)) {
    Refuse("a tween that has started cannot be placed in a sequence");
    return false;
  }
  for (const TweenNode* n = seq; n; n = n->parent)
    if (n == t.get()) {
      Refuse("a sequence cannot be placed in itself");
      return false;
    }
  // An infinite child would push the end of the sequence to infinity, leaving no time at which to
  // append. An instant one has a finite total and keeps its setting.
  if (t->loops < 0 && !t->Instant()) {
    Refuse("endless loops inside a sequence play once");
    t->loops = 1;
  }
  return true;
}

void Place(const std::shared_ptr<TweenNode>& seqNode, double at, const std::shared_ptr<TweenNode>& t) {
  auto* seq = OpenSequence(seqNode);
  if (!seq || !Placeable(seq, t)) return;
  seq->Add(std::max(0.0, at), t);
}

std::shared_ptr<TweenNode> CallbackAt(std::function<void()> fn) {
  auto n = std::make_shared<detail::CallbackNode>();
  n->onComplete = std::move(fn);
  return n;
}
}  // namespace

Sequence& Sequence::Append(const TweenBase& t) {
  if (auto* seq = OpenSequence(node_)) Place(node_, seq->end, t.node());
  return *this;
}

Sequence& Sequence::Join(const TweenBase& t) {
  if (auto* seq = OpenSequence(node_)) Place(node_, seq->lastStart, t.node());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenBase& t) {
  Place(node_, atSeconds, t.node());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* seq = OpenSequence(node_)) {
    // Join after an interval runs alongside it: with the end at 0.8, an interval of 0.25 puts Join
    // at 0.8 and the next Append at 1.05.
    seq->lastStart = seq->end;
    seq->end += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* seq = OpenSequence(node_)) {
    double d = std::max(0.0f, seconds);
    // All starts move by the same amount, so the order by start time holds; lastStart moves along
    // so that Join still finds its place.
    for (auto& c : seq->children) c.start += d;
    seq->end += d;
    seq->lastStart += d;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* seq = OpenSequence(node_)) seq->Add(seq->end, CallbackAt(std::move(fn)));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  // A callback has no length but still counts towards the end: one at 2 s in a 1 s sequence makes
  // it last 2 s.
  if (auto* seq = OpenSequence(node_)) seq->Add(std::max(0.0f, atSeconds), CallbackAt(std::move(fn)));
  return *this;
}

// ---------------------------------------------------------------- Tweens

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return MakeValue<float>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return MakeValue<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return MakeValue<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return MakeValue<Color>(std::move(get), std::move(set), end, duration);
}

Sequence Tweens::NewSequence() { return Sequence(NewRoot<detail::SequenceNode>()); }

int Tweens::Kill(const Lifetime& target, bool complete) {
  // Matches are collected before any is killed, because completing runs callbacks that may make or
  // kill tweens.
  std::vector<std::shared_ptr<TweenNode>> hits;
  auto roots = M().roots;
  for (auto& r : roots) {
    if (r->Dead() || r->parent) continue;
    // A matching sequence counts once: its children die with it and are not searched.
    if (r->hasTarget && SameTarget(r->target, target)) {
      hits.push_back(r);
      continue;
    }
    r->ForEachChild([&](TweenNode& c) {
      // Shares the root's ownership, so the child stays alive while it is killed.
      if (c.hasTarget && SameTarget(c.target, target)) hits.push_back(std::shared_ptr<TweenNode>(r, &c));
    });
  }
  int n = 0;
  for (auto& h : hits)
    if (!h->Dead()) {
      KillNode(*h, complete);
      ++n;
    }
  return n;
}

int Tweens::Kill(const Transform& target, bool complete) {
  return target.object() ? Kill(target.object()->lifetime(), complete) : 0;
}

int Tweens::KillAll(bool complete) {
  // Works on a copy, so tweens made by callbacks along the way are left running. A sequence counts
  // as one.
  auto roots = M().roots;
  int n = 0;
  for (auto& r : roots)
    if (!r->Dead() && !r->parent) {
      KillNode(*r, complete);
      ++n;
    }
  return n;
}

int Tweens::ActiveCount() {
  int n = 0;
  // Paused tweens count, and so do complete ones kept by SetAutoKill(false).
  for (auto& r : M().roots)
    if (!r->Dead() && !r->parent) ++n;
  return n;
}

}  // namespace engine
