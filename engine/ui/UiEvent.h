#pragma once
// A list of listeners for a widget event (a button's click, a scroll view's
// value change). Listeners run in the order they were added, each guarded; a
// listener may add or remove listeners while the event runs (a removed one is
// not called again, an added one runs from the next invoke). A listener added
// with an owner's lifetime is dropped once the owner is gone.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  explicit UiEvent(std::string name = "ui event") : name_(std::move(name)) {}

  ListenerId AddListener(Listener fn) { return Add(std::move(fn), {}, false); }
  ListenerId AddListener(Listener fn, Lifetime owner) { return Add(std::move(fn), std::move(owner), true); }
  void RemoveListener(ListenerId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !IsAlive(e.owner); });
    std::vector<Entry> snapshot = entries_;
    for (auto& e : snapshot) {
      bool present = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
      if (!present || (e.owned && !IsAlive(e.owner))) continue;
      CallGuarded(name_.c_str(), [&] { e.fn(args...); });
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    Lifetime owner;
    bool owned;
  };
  ListenerId Add(Listener fn, Lifetime owner, bool owned) {
    ListenerId id = ++nextId_;
    entries_.push_back({id, std::move(fn), std::move(owner), owned});
    return id;
  }
  std::string name_;
  std::vector<Entry> entries_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
