// A window destroyed by another X client (not closed through the window
// manager) ends the game as a close does: the summary line is printed and the
// stores are written. Runs the game itself on the X display of DISPLAY and
// destroys its window from a second connection; skipped without a display
// (`xvfb-run build/bin/app_tests` gives one).
#include <gtest/gtest.h>

#ifdef SKORVAT_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The top-level window (or one below it, under a window manager's frame)
// whose _NET_WM_PID is pid.
Window FindWindowOf(Display* x, Window at, long pid, int depth = 0) {
  // With True the atom is looked up but not created. None means no client has named this property
  // on the server yet, so there is nothing to compare.
  const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
  if (pidAtom != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length 1 asks for one 32-bit unit. Xlib hands format 32 data back as an array of C long,
    // whatever the size of long, hence the cast to unsigned long below.
    if (XGetWindowProperty(x, at, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
      const bool match = format == 32 && count == 1 && static_cast<long>(*reinterpret_cast<unsigned long*>(data)) == pid;
      XFree(data);
      if (match) return at;
    }
  }
  // The root is depth 0, so windows up to three levels below it are examined, which is enough to
  // look inside a window manager's frame.
  if (depth == 3) return None;
  Window root = None, parent = None, *children = nullptr;
  unsigned int n = 0;
  Window found = None;
  if (XQueryTree(x, at, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && found == None; ++i) found = FindWindowOf(x, children[i], pid, depth + 1);
    if (children) XFree(children);
  }
  return found;
}

TEST(WindowDestroyedFromOutside, EndsAsACloseDoesWithTheSummaryAndTheStoresWritten) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display";
  Display* x = XOpenDisplay(nullptr);
  if (!x) GTEST_SKIP() << "the X display " << display << " does not open";

  // The game is looked up beside the test binary through the link to the running executable, so
  // the working directory does not matter.
  const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "skorvat";
  ASSERT_TRUE(fs::exists(game)) << game;
  // The process id in the name keeps test runs that overlap out of each other's stores.
  const fs::path dir = fs::path(testing::TempDir()) / ("skorvat_destroyed_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child leaves through _exit, so the exit handlers and buffered output copied from the
    // test process do not run twice. The codes 126 and 127 tell a failed redirection from a failed
    // exec in the status printed at the end.
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
    const std::string data = (dir / "data").string();
    execl(game.c_str(), "skorvat", "--data-dir", data.c_str(), "--seed", "1", "--frames", "360000",
          static_cast<char*>(nullptr));
    _exit(127);
  }

  using Clock = std::chrono::steady_clock;
  Window w = None;
  int status = 0;
  bool endedEarly = false;
  for (auto until = Clock::now() + std::chrono::seconds(30); w == None && !endedEarly && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A waitpid that returns the pid has also reaped the child and filled status, so no branch may
    // wait for it again after that.
    endedEarly = waitpid(pid, &status, WNOHANG) == pid;
    if (!endedEarly) w = FindWindowOf(x, DefaultRootWindow(x), pid);
  }
  if (endedEarly) {
    ADD_FAILURE() << "the game ended before its window appeared";
  } else if (w != None) {
    // Let the game reach its board.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // The request only sits in Xlib's buffer until XSync sends it and waits until the server has
    // handled it; the 30 seconds for the game to end start after that.
    XDestroyWindow(x, w);
    XSync(x, False);
    bool ended = false;
    for (auto until = Clock::now() + std::chrono::seconds(30); !ended && Clock::now() < until;) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
      // The blocking wait after SIGKILL reaps the child. Its status then says killed by a signal,
      // so the exit check below fails as well.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the game did not end after its window was destroyed";
    }
  } else {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the game's window did not appear";
  }
  XCloseDisplay(x);

  const std::string said = ReadAll(out), logged = ReadAll(err);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << logged;
  EXPECT_NE(said.find("frames="), std::string::npos) << said;
  EXPECT_NE(said.find(" games="), std::string::npos) << said;
  EXPECT_NE(logged.find("the window is gone, closing"), std::string::npos) << logged;
  EXPECT_TRUE(fs::exists(dir / "data" / "persistent" / "prefs.json"));
  fs::remove_all(dir);
}

}  // namespace
#endif
