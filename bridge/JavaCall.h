#pragma once
// How the bridge classes reach their Java classes: a cached class handle per
// class, and static calls whose JNI descriptor is formed from the C++ types of
// the arguments and the result (int -> I, int64_t -> J, float -> F,
// double -> D, std::string -> String, std::vector<std::string> -> String[]).
#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace zqsdk_java {

template <class T>
constexpr const char* JavaSig() {
  if constexpr (std::is_void_v<T>)
    return "V";
  else if constexpr (std::is_same_v<T, int32_t>)
    return "I";
  else if constexpr (std::is_same_v<T, int64_t>)
    return "J";
  else if constexpr (std::is_same_v<T, float>)
    return "F";
  else if constexpr (std::is_same_v<T, double>)
    return "D";
  else if constexpr (std::is_same_v<T, std::string>)
    return "Ljava/lang/String;";
  else if constexpr (std::is_same_v<T, std::vector<std::string>>)
    return "[Ljava/lang/String;";
  else
    static_assert(!sizeof(T*), "a type that does not cross to Java");
}

template <class R, class... A>
std::string Descriptor() {
  std::string d = "(";
  ((d += JavaSig<A>()), ...);
  return d + ")" + JavaSig<R>();
}

// One Java class's handle: looked up on first use and kept (the test world's
// static reset forgets it). Every Get attaches the calling thread first, then
// reads the cache; two threads meeting on the first use both look the class
// up and one handle stays.
class ClassHandle {
 public:
  explicit ClassHandle(const char* className);
  const char* className() const { return className_; }
  engine::JavaBridge::JavaClassRef Get();
  void Forget();

 private:
  const char* className_;
  std::mutex mutex_;
  engine::JavaBridge::JavaClassRef cached_;
};

// A String result; a Java null string reads as "".
std::string ReadString(const engine::JavaValue& v);

template <class R>
R ReadResult(const engine::JavaValue& v) {
  if constexpr (std::is_same_v<R, std::string>)
    return ReadString(v);
  else
    return v.template As<R>();
}

// One static call of the class: the method by name and by the descriptor the
// argument and result types form. Errors of the call are not caught.
template <class R, class... A>
R CallStatic(ClassHandle& cls, const char* method, A... args) {
  auto handle = cls.Get();
  engine::JavaArgs list{engine::JavaValue(std::move(args))...};
  return ReadResult<R>(engine::JavaBridge::CallStaticValue(handle, method, Descriptor<R, A...>(), list));
}

}  // namespace zqsdk_java
