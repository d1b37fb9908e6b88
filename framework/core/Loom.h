#pragma once
// The framework's first main-thread queue: timed and next-frame actions from
// any thread, run on the main thread in its per-frame step. Next-frame actions
// that fall due together run last-queued first, after the timed ones; cancels
// take effect at the next step.
#include "framework/core/LockedLoom.h"
#include "framework/core/MonoSingleton.h"

namespace ZQGameFramework::Core {

class Loom : public LockedLoom<Loom, MonoSingleton> {};

}  // namespace ZQGameFramework::Core
