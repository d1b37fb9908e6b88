/*
 * Holds the event table and the checks made before a listener is added or removed. AddListener and
 * RemoveListener cast the stored delegate to Delegate<T...> without a check of their own, so they
 * rely on the type comparison here. The returned references point into the table, which has no
 * lock.
 */
#include "framework/core/EventCenter.h"

#include "engine/core/Object.h"
#include "engine/core/StaticResets.h"

std::map<EventListenerType, EventCenter::Entry> EventCenter::mEventTable;

std::string ToString(EventListenerType type) {
  switch (type) {
    case EventListenerType::ShowText: return "ShowText";
  }
  // A value outside the enum prints as its number, so 7 gives "7".
  return std::to_string(static_cast<int>(type));
}

EventCenter::Entry& EventCenter::OnListenerAdding(EventListenerType type, const std::type_info& adding) {
  static const bool resetRegistered = [] {
    engine::StaticResets::Register("EventCenter", [] { mEventTable.clear(); });
    return true;
  }();
  (void)resetRegistered;
  // Creates the entry for a new event; while it has no delegate, a callback of whichever type is
  // accepted.
  Entry& entry = mEventTable[type];
  if (entry.delegate && *entry.delegate->type != adding)
    throw std::runtime_error("尝试为事件" + ToString(type) + "添加不同类型的委托，当前事件所对应的委托是" +
                             engine::DemangledTypeName(*entry.delegate->type) + "，要添加的委托类型为" +
                             engine::DemangledTypeName(adding));
  return entry;
}

EventCenter::Entry& EventCenter::OnListenerRemoving(EventListenerType type, const std::type_info& removing) {
  auto it = mEventTable.find(type);
  if (it == mEventTable.end()) throw std::runtime_error("移除监听错误：没有事件码" + ToString(type));
  Entry& entry = it->second;
  if (!entry.delegate) throw std::runtime_error("移除监听错误：事件" + ToString(type) + "没有对应的委托");
  if (*entry.delegate->type != removing)
    throw std::runtime_error("移除监听错误：尝试为事件" + ToString(type) + "移除不同类型的委托，当前委托类型为" +
                             engine::DemangledTypeName(*entry.delegate->type) + "，要移除的委托类型为" +
                             engine::DemangledTypeName(removing));
  return entry;
}
