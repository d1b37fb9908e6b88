/*
 * Keeps call records in one process-wide queue guarded by a mutex. Record appends at the back and,
 * when a bound is set, drops the oldest from the front. Readers get a copy or a count made under
 * the same lock, so no caller holds a reference into the queue.
 */
#include "services/CallJournal.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/core/StaticResets.h"

namespace CallJournal {
namespace {
struct State {
  std::mutex mutex;
  std::deque<Entry> entries;
  size_t capacity = 0;
};

State& S() {
  static State* state = [] {
    auto* s = new State();  // never freed: services may record during static destruction
    // Clear and SetCapacity call S() themselves, so this callback may run only after the
    // initializer around it has returned.
    engine::StaticResets::Register("services.CallJournal", [] {
      Clear();
      SetCapacity(0);
    });
    return s;
  }();
  return *state;
}

// Registers the reset before the first test runs, not only on first use.
[[maybe_unused]] const bool kRegistered = (S(), true);
}  // namespace

std::string Entry::Text() const {
  std::string out = name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += args[i];
  }
  return out + ")";
}

void Record(std::string name, std::vector<std::string> args) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.entries.push_back({std::move(name), std::move(args)});
  while (s.capacity && s.entries.size() > s.capacity) s.entries.pop_front();
}

void SetCapacity(size_t entries) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.capacity = entries;
  while (s.capacity && s.entries.size() > s.capacity) s.entries.pop_front();
}

std::vector<Entry> Entries() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // The copy is complete before the guard unlocks, because locals are destroyed after the return
  // value is built.
  return {s.entries.begin(), s.entries.end()};
}

int Count(const std::string& name) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(std::count_if(s.entries.begin(), s.entries.end(),
                                        [&](const Entry& e) { return e.name == name; }));
}

void Clear() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.entries.clear();
}

}  // namespace CallJournal
