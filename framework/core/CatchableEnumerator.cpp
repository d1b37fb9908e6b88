/*
 * Steps the wrapped routine inside a try block and wraps the routines it waits on. Failure travels
 * upwards through a shared flag: a nested wrapper's callback sets it, and the parent reads it at
 * the start of its next MoveNext.
 */
#include "framework/core/CatchableEnumerator.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"

namespace ZQGameFramework::Core {

CatchableEnumerator::CatchableEnumerator(std::shared_ptr<engine::Enumerator> enumerator,
                                         std::function<void()> exceptionCallback)
    : _enumerator(std::move(enumerator)) {
  BindExceptionCallback(std::move(exceptionCallback));
}

void CatchableEnumerator::BindExceptionCallback(std::function<void()> exceptionCallback) {
  // Empty callbacks are dropped here, so RunCallbacks can call each entry unchecked.
  if (exceptionCallback) _exceptionCallback.push_back(std::move(exceptionCallback));
}

void CatchableEnumerator::RunCallbacks() {
  // A copy: a callback may bind further callbacks.
  auto callbacks = _exceptionCallback;
  for (auto& callback : callbacks) callback();
}

std::function<void()> CatchableEnumerator::FailureMarker() const {
  // Captures the shared flag and not this, so the marker stays valid if the nested routine
  // outlives the parent wrapper.
  return [failed = _isFailed] { *failed = true; };
}

bool CatchableEnumerator::MoveNext() {
  // The nested wrapper has already logged the error, so only the callbacks run here.
  if (*_isFailed) {
    RunCallbacks();
    return false;
  }
  try {
    // Thrown inside the try so that a null routine ends like a failing one.
    if (!_enumerator) throw std::invalid_argument("CatchableEnumerator: no routine to run");
    return _enumerator->MoveNext();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  } catch (...) {
    engine::Log::Error("unknown exception in a routine");
  }
  RunCallbacks();
  return false;
}

engine::YieldValue CatchableEnumerator::Current() {
  if (!_enumerator) return engine::YieldValue::Null();
  engine::YieldValue v = _enumerator->Current();
  if (v.kind != engine::YieldValue::Kind::Nested || !v.nested) return v;
  if (auto* inner = dynamic_cast<CatchableEnumerator*>(v.nested.get())) {
    inner->BindExceptionCallback(FailureMarker());
    return v;
  }
  v.nested = std::make_shared<CatchableEnumerator>(std::move(v.nested), FailureMarker());
  return v;
}

void CatchableEnumerator::Reset() {
  if (_enumerator) _enumerator->Reset();
}

}  // namespace ZQGameFramework::Core
