#pragma once
// A static event bus: listeners of one delegate type per event.
//
//   CallBack<std::string> show([](std::string text) { ... });
//   EventCenter::AddListener(EventListenerType::ShowText, show);
//   EventCenter::Broadcast<std::string>(EventListenerType::ShowText, "hello");
//   EventCenter::RemoveListener(EventListenerType::ShowText, show);
//
// A CallBack is a handle: its copies are the same listener, which is what
// RemoveListener looks for. Adding, removing or broadcasting with another
// delegate type than the event holds throws std::runtime_error. Main thread.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

enum class EventListenerType { ShowText = 0 };

std::string ToString(EventListenerType type);

template <class... T>
class CallBack {
  static_assert(sizeof...(T) <= 5, "CallBack takes at most five arguments");

 public:
  CallBack() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, CallBack> &&
                                              std::is_invocable_v<F&, T...>>>
  CallBack(F fn) : fn_(std::make_shared<std::function<void(T...)>>(std::move(fn))) {}

  void operator()(T... args) const {
    if (fn_) (*fn_)(args...);
  }
  explicit operator bool() const { return fn_ != nullptr; }
  bool operator==(const CallBack& o) const { return fn_ == o.fn_; }

 private:
  std::shared_ptr<std::function<void(T...)>> fn_;
};

class EventCenter {
 public:
  EventCenter() = delete;

  template <class... T>
  static void AddListener(EventListenerType type, CallBack<T...> callBack) {
    Entry& entry = OnListenerAdding(type, typeid(CallBack<T...>));
    if (!callBack) return;  // an empty callback adds nothing (the entry stays)
    if (!entry.delegate) entry.delegate = std::make_shared<Delegate<T...>>();
    static_cast<Delegate<T...>&>(*entry.delegate).calls.push_back(std::move(callBack));
  }

  template <class... T>
  static void RemoveListener(EventListenerType type, CallBack<T...> callBack) {
    Entry& entry = OnListenerRemoving(type, typeid(CallBack<T...>));
    auto& calls = static_cast<Delegate<T...>&>(*entry.delegate).calls;
    // The last one added goes first, as a combined delegate drops its last match.
    auto found = std::find(calls.rbegin(), calls.rend(), callBack);
    if (found != calls.rend()) calls.erase(std::next(found).base());
    if (calls.empty()) mEventTable.erase(type);
  }

  template <class... T>
  static void Broadcast(EventListenerType type, T... args) {
    auto it = mEventTable.find(type);
    if (it == mEventTable.end()) return;
    auto* held = it->second.delegate.get();
    if (!held || *held->type != typeid(CallBack<T...>))
      throw std::runtime_error("广播事件错误：事件" + ToString(type) + "对应委托具有不同的类型");
    // A copy: listeners may add or remove listeners while they run.
    auto calls = static_cast<Delegate<T...>*>(held)->calls;
    for (auto& call : calls) call(args...);
  }

 private:
  struct DelegateBase {
    explicit DelegateBase(const std::type_info& t) : type(&t) {}
    virtual ~DelegateBase() = default;
    const std::type_info* type;
  };
  template <class... T>
  struct Delegate : DelegateBase {
    Delegate() : DelegateBase(typeid(CallBack<T...>)) {}
    std::vector<CallBack<T...>> calls;
  };
  // An event's entry; no delegate until the first listener, or after a failed add.
  struct Entry {
    std::shared_ptr<DelegateBase> delegate;
  };

  static Entry& OnListenerAdding(EventListenerType type, const std::type_info& adding);
  static Entry& OnListenerRemoving(EventListenerType type, const std::type_info& removing);

  static std::map<EventListenerType, Entry> mEventTable;
};
