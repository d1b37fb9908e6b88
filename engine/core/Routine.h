#pragma once
// Routines resumed by the frame step. A routine is an Enumerator: each
// MoveNext runs it to its next wait point, Current says what it waits on.
// Write them as C++20 coroutines returning engine::Routine:
//
//   engine::Routine Blink(engine::Ref<Image> img) {   // arguments by value
//     co_yield engine::NextFrame{};
//     co_yield engine::WaitSeconds{0.5f};
//     co_yield engine::WaitUntil{[img] { return !img; }};
//     co_yield OtherRoutine();                        // nested: waits for it
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Enumerator;

struct NextFrame {};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};

// What a routine waits on.
struct YieldValue {
  enum class Kind { Null, Seconds, Until, Nested, Number };
  Kind kind = Kind::Null;
  float seconds = 0;
  std::function<bool()> until;
  std::shared_ptr<Enumerator> nested;
  double number = 0;

  static YieldValue Null() { return {}; }
  bool IsNull() const { return kind == Kind::Null; }
};

class Enumerator {
 public:
  virtual ~Enumerator() = default;
  // Run to the next wait point; false when the routine has ended.
  virtual bool MoveNext() = 0;
  virtual YieldValue Current() = 0;
  virtual void Reset() {}
};

class Routine;

namespace detail {
struct RoutinePromise;
}

// A coroutine-backed enumerator. Move-only handle; convert to a shared
// Enumerator with enumerator() (StartRoutine and co_yield do it for you).
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle h);
  Routine(Routine&& o) noexcept;
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  std::shared_ptr<Enumerator> enumerator() &&;

 private:
  std::shared_ptr<Enumerator> impl_;
};

namespace detail {
struct RoutinePromise {
  YieldValue current;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always yield_value(NextFrame) {
    current = YieldValue::Null();
    return {};
  }
  std::suspend_always yield_value(std::nullptr_t) {
    current = YieldValue::Null();
    return {};
  }
  std::suspend_always yield_value(WaitSeconds w) {
    current = {};
    current.kind = YieldValue::Kind::Seconds;
    current.seconds = w.seconds;
    return {};
  }
  std::suspend_always yield_value(WaitUntil w) {
    current = {};
    current.kind = YieldValue::Kind::Until;
    current.until = std::move(w.condition);
    return {};
  }
  std::suspend_always yield_value(Routine&& r) {
    current = {};
    current.kind = YieldValue::Kind::Nested;
    current.nested = std::move(r).enumerator();
    return {};
  }
  std::suspend_always yield_value(std::shared_ptr<Enumerator> e) {
    current = {};
    current.kind = YieldValue::Kind::Nested;
    current.nested = std::move(e);
    return {};
  }
  std::suspend_always yield_value(YieldValue v) {
    current = std::move(v);
    return {};
  }
  std::suspend_always yield_value(int n) {
    current = {};
    current.kind = YieldValue::Kind::Number;
    current.number = n;
    return {};
  }
};
}  // namespace detail

// Wraps a plain function of steps as an enumerator (handy for tests and adapters).
class FunctionEnumerator : public Enumerator {
 public:
  using Step = std::function<bool(YieldValue&)>;
  explicit FunctionEnumerator(Step step) : step_(std::move(step)) {}
  bool MoveNext() override { return step_(current_); }
  YieldValue Current() override { return current_; }

 private:
  Step step_;
  YieldValue current_;
};

}  // namespace engine
