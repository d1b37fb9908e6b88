#pragma once
// A multicast callback: subscribers are called in the order they were added;
// an empty one fires nothing.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ZQSDKDelegate {
 public:
  using Fn = std::function<void(Args...)>;
  ZQSDKDelegate& operator+=(Fn fn) {
    if (fn) subscribers_.push_back(std::move(fn));
    return *this;
  }
  bool empty() const { return subscribers_.empty(); }
  explicit operator bool() const { return !empty(); }
  // Calls a copy of the list, so a subscriber may add others meanwhile.
  void Invoke(Args... args) const {
    auto copy = subscribers_;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<Fn> subscribers_;
};
