#pragma once
// Singletons, pools and other statics register a reset here; the test world
// runs every reset between tests so that tests never depend on their order.
#include <functional>
#include <string>

namespace engine::StaticResets {
// Registers a reset once per key (a second registration with the same key is ignored).
void Register(const std::string& key, std::function<void()> reset);
// Runs every registered reset, newest first.
void ResetAll();
}  // namespace engine::StaticResets
