#pragma once
// A map that any thread may use: every operation takes one short lock, and
// nothing hands out references into it. Keys enumerate in ascending order.
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace ZQGameFramework::Core {

template <class K, class V>
class ConcurrentMap {
 public:
  // False when the key is already present (the map is unchanged).
  bool TryAdd(const K& key, V value) {
    std::lock_guard lock(mutex_);
    return map_.emplace(key, std::move(value)).second;
  }
  std::optional<V> TryRemove(const K& key) {
    std::lock_guard lock(mutex_);
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    V out = std::move(it->second);
    map_.erase(it);
    return out;
  }
  std::optional<V> TryGetValue(const K& key) const {
    std::lock_guard lock(mutex_);
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    return it->second;
  }
  bool IsEmpty() const {
    std::lock_guard lock(mutex_);
    return map_.empty();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    map_.clear();
  }
  std::vector<K> Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<K> keys;
    keys.reserve(map_.size());
    for (auto& entry : map_) keys.push_back(entry.first);
    return keys;
  }
  // A copy of the entries, in key order.
  std::vector<std::pair<K, V>> Snapshot() const {
    std::lock_guard lock(mutex_);
    return {map_.begin(), map_.end()};
  }

 private:
  mutable std::mutex mutex_;
  std::map<K, V> map_;
};

}  // namespace ZQGameFramework::Core
