#pragma once
// The desktop stand-in for the native Java side. It only registers Java
// classes with the engine's bridge; the game reaches them through the bridge
// exactly as it would reach the phone's classes.
#include <string>
#include <vector>

namespace native_sim {

// Registers every simulated class (repeats replace the earlier registration).
void RegisterAll();

// The notification class: the desktop has no notification tray, so the
// texts handed over are kept (newest last) and logged.
inline constexpr const char* kNotificationToolClass = "com.zenquil.gameframework.NotificationTool";
std::vector<std::string> NotificationTexts();

}  // namespace native_sim
