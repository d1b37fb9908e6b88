/*
 * Adapts a C++20 coroutine to the Enumerator interface: each MoveNext resumes it to its next
 * co_yield, and Current returns what the promise stored there. The wrapper owns the coroutine
 * frame and destroys it.
 */
#include "engine/core/Routine.h"

namespace engine {
namespace {
class CoroutineEnumerator : public Enumerator {
 public:
  explicit CoroutineEnumerator(Routine::Handle h) : handle_(h) {}
  ~CoroutineEnumerator() override {
    if (handle_) handle_.destroy();
  }
  bool MoveNext() override {
    if (!handle_ || handle_.done()) return false;
    handle_.promise().current = YieldValue::Null();
    handle_.resume();
    // An exception inside the coroutine is parked in the promise, then rethrown here to whoever
    // called MoveNext.
    if (handle_.promise().error) {
      auto e = handle_.promise().error;
      handle_.promise().error = nullptr;
      std::rethrow_exception(e);
    }
    return !handle_.done();
  }
  YieldValue Current() override { return handle_ ? handle_.promise().current : YieldValue::Null(); }

 private:
  Routine::Handle handle_;
};
}  // namespace

Routine::Routine(Handle h) : impl_(std::make_shared<CoroutineEnumerator>(h)) {}
Routine::Routine(Routine&& o) noexcept = default;
Routine& Routine::operator=(Routine&& o) noexcept = default;
Routine::~Routine() = default;
std::shared_ptr<Enumerator> Routine::enumerator() && { return std::move(impl_); }

}  // namespace engine
