#pragma once
// Fire-and-forget work on background threads (the queues' RunAsync). The
// caller never waits. An exception escaping an action is caught on its thread
// and written to the error log on the main thread, in the inbox phase of the
// next frame. Every thread is joined at static reset and at process exit, so
// an action that never returns holds those up.
#include <functional>

namespace ZQGameFramework::Core::BackgroundTasks {

// Starts action on a thread of its own. Any thread.
void Run(std::function<void()> action);
// Main thread, once is enough: adds the frame hook that logs failures.
void InstallFailureHook();
// Waits for every started action to finish.
void JoinAll();

}  // namespace ZQGameFramework::Core::BackgroundTasks
