#pragma once
// The one state object of a platform module, made on first use with its static
// reset registered. It is never freed: other statics and late threads may still
// reach the module while the process ends.
#include "engine/core/StaticResets.h"

namespace engine::platform_detail {

template <class State>
State& StaticState(const char* resetKey, void (*reset)()) {
  static State* state = [&] {
    auto* s = new State();
    StaticResets::Register(resetKey, reset);
    return s;
  }();
  return *state;
}

}  // namespace engine::platform_detail
