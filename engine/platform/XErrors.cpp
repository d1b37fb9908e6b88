/*
 * Logs X errors in place of Xlib's fatal handler and turns a lost window into a flag. OnXError
 * sets it and TakeWindowLost collects it.
 */
#include "engine/platform/XErrors.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

#ifdef SKORVAT_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace engine::XErrors {
namespace {
std::atomic<bool> gWindowLost{false};
}

#ifdef SKORVAT_HAVE_X11
namespace {
std::atomic<int> gErrors{0};

int OnXError(Display* display, XErrorEvent* e) {
  char text[256] = {0};
  XGetErrorText(display, e->error_code, text, sizeof text);
  const bool gone = e->error_code == BadWindow || e->error_code == BadDrawable;
  char where[96];
  std::snprintf(where, sizeof where, " (request %d, resource 0x%lx)", static_cast<int>(e->request_code), e->resourceid);
  const std::string line =
      std::string("window: X error \"") + text + "\"" + where + (gone ? "; the window is gone, closing" : "");
  // The first one in full; the ones that follow a lost window are its echoes.
  if (gErrors.fetch_add(1) == 0 || !gone)
    Log::Error(line);
  else
    Log::Debug(line);
  // Only a flag is set, because an X error handler must not send requests to the server.
  if (gone) gWindowLost = true;
  return 0;
}
}  // namespace

void Install() { XSetErrorHandler(OnXError); }
#else
void Install() {}
#endif

// Reading and clearing are one atomic step, so a loss reported in between is not dropped.
bool TakeWindowLost() { return gWindowLost.exchange(false); }

}  // namespace engine::XErrors
