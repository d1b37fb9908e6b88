/*
 * Keeps a process-wide list of keyed callbacks behind a mutex, appended in registration order and
 * walked backwards on reset.
 */
#include "engine/core/StaticResets.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine::StaticResets {
namespace {
struct Entry {
  std::string key;
  std::function<void()> reset;
};
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

void Register(const std::string& key, std::function<void()> reset) {
  std::lock_guard lock(Mutex());
  for (auto& e : Entries())
    if (e.key == key) return;
  Entries().push_back({key, std::move(reset)});
}

void ResetAll() {
  std::vector<Entry> copy;
  {
    std::lock_guard lock(Mutex());
    // The callbacks run from this copy with the mutex released, so a reset may itself call
    // Register without deadlocking.
    copy = Entries();
  }
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) it->reset();
}
}  // namespace engine::StaticResets
