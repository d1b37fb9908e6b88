#pragma once
// Wraps a routine so that an exception inside it, or inside any routine it
// waits on, becomes one error line, the callback, and the end of the routine,
// instead of reaching the routine runner.
//
//   StartRoutine(std::make_shared<CatchableEnumerator>(Download(url), [] { OnFailed(); }));
//
// A failing nested routine ends its own wrapper, which marks the parent as
// failed; the parent's next step then ends it and runs its callback, and so on
// up to the outermost wrapper, whose callback is the caller's. Main thread.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace ZQGameFramework::Core {

class CatchableEnumerator : public engine::Enumerator {
 public:
  CatchableEnumerator(std::shared_ptr<engine::Enumerator> enumerator, std::function<void()> exceptionCallback);
  CatchableEnumerator(engine::Routine routine, std::function<void()> exceptionCallback)
      : CatchableEnumerator(std::move(routine).enumerator(), std::move(exceptionCallback)) {}

  // Adds a further callback; all run, in the order added.
  void BindExceptionCallback(std::function<void()> exceptionCallback);

  bool MoveNext() override;
  // A routine waited on comes back wrapped (or, if it is a wrapper already,
  // told to mark this one failed); other wait values pass through.
  engine::YieldValue Current() override;
  void Reset() override;

 private:
  void RunCallbacks();
  std::function<void()> FailureMarker() const;

  std::shared_ptr<engine::Enumerator> _enumerator;
  std::vector<std::function<void()>> _exceptionCallback;
  // Shared with the failure markers handed to the routines this one waits on.
  std::shared_ptr<bool> _isFailed = std::make_shared<bool>(false);
};

}  // namespace ZQGameFramework::Core
