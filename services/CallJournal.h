#pragma once
// A record of calls into services that are not wired to their backends yet
// (the SDK facade, the ad policy). Each placeholder records its name and its
// arguments as text, so tests can see what the game asked for. Thread-safe;
// cleared between tests by the static resets.
#include <cstddef>
#include <string>
#include <vector>

namespace CallJournal {

struct Entry {
  std::string name;
  std::vector<std::string> args;
  // "Name(arg1, arg2)".
  std::string Text() const;
};

void Record(std::string name, std::vector<std::string> args = {});
// Keeps only the newest `entries` calls (0: all of them, as tests want); the
// game sets a bound so that long play does not grow the journal.
void SetCapacity(size_t entries);
std::vector<Entry> Entries();
// Calls recorded under the name.
int Count(const std::string& name);
void Clear();

}  // namespace CallJournal
