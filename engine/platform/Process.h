#pragma once
// Starting helper programs without a shell: the program is looked up on PATH
// and receives exactly the given argument vector, so nothing in an argument
// (";", spaces, "$(...)") is ever interpreted.
#include <sys/types.h>

#include <string>
#include <vector>

namespace engine::Process {
// Starts argv[0] with argv. On success sets pid and returns true; else sets
// error. The caller reaps the child (see ReapLater).
bool Spawn(const std::vector<std::string>& argv, pid_t& pid, std::string& error);
// Hands a started child over to be reaped without waiting (checked at every
// later call and by ReapFinished).
void ReapLater(pid_t pid);
// Reaps the children handed over that have ended; never blocks.
void ReapFinished();
}  // namespace engine::Process
