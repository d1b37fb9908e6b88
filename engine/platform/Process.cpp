/*
 * Starts child programs and collects their exit status later, so that ended ones do not stay
 * behind as zombies. Spawn returns without waiting. A pid given to ReapLater joins a mutex-guarded
 * list, which ReapFinished polls.
 */
#include "engine/platform/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <mutex>

extern char** environ;

namespace engine::Process {
namespace {
std::mutex& ChildMutex() {
  static std::mutex m;
  return m;
}
std::vector<pid_t>& Children() {
  static std::vector<pid_t> c;
  return c;
}
}  // namespace

bool Spawn(const std::vector<std::string>& argv, pid_t& pid, std::string& error) {
  if (argv.empty() || argv[0].empty()) {
    error = "no program given";
    return false;
  }
  // These pointers borrow the strings in argv, which must stay unchanged until the spawn call
  // returns; the closing null marks the end of the vector.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child starts with no blocked signals and a default SIGPIPE, whatever
  // the game's threads have set up.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &pipe);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Failure comes back as the return value, not through errno, so rc is what strerror gets below.
  int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    return false;
  }
  return true;
}

void ReapLater(pid_t pid) {
  std::lock_guard lock(ChildMutex());
  Children().push_back(pid);
}

void ReapFinished() {
  std::lock_guard lock(ChildMutex());
  auto& c = Children();
  c.erase(std::remove_if(c.begin(), c.end(),
                         [](pid_t p) {
                           // With WNOHANG, waitpid gives 0 for a child still running, which keeps
                           // it listed for the next call.
                           int status = 0;
                           pid_t r = ::waitpid(p, &status, WNOHANG);
                           return r == p || r < 0;  // ended, or not ours any more
                         }),
          c.end());
}

}  // namespace engine::Process
