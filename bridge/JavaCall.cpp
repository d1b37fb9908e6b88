/*
 * Keeps looked-up Java classes for the bridge's static calls and reads their String results.
 */
#include "bridge/JavaCall.h"

#include "engine/core/StaticResets.h"

namespace zqsdk_java {

// The registered reset holds this, so a handle must stay alive and in place for as long as that
// reset can run.
ClassHandle::ClassHandle(const char* className) : className_(className) {
  engine::StaticResets::Register(std::string("bridge.class:") + className, [this] { Forget(); });
}

engine::JavaBridge::JavaClassRef ClassHandle::Get() {
  engine::JavaBridge::AttachCurrentThread();
  {
    std::lock_guard lock(mutex_);
    if (cached_) return cached_;
  }
  // Looked up without the lock, so a slow search does not hold up other threads; hence the second
  // check of cached_.
  auto found = engine::JavaBridge::FindClass(className_);
  std::lock_guard lock(mutex_);
  if (!cached_) cached_ = std::move(found);
  return cached_;
}

void ClassHandle::Forget() {
  std::lock_guard lock(mutex_);
  cached_.reset();
}

std::string ReadString(const engine::JavaValue& v) {
  if (v.type() == engine::JavaType::Object && v.As<engine::JavaObject>().isNull()) return "";
  return v.As<std::string>();
}

}  // namespace zqsdk_java
