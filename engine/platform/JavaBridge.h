#pragma once
// A bridge shaped like JNI. Java classes are provided by a registry (the
// desktop registers its simulator): static methods, constructors and instance
// methods, each keyed by name and JNI descriptor ("(Ljava/lang/String;I)V").
// Calls may come from any thread; a thread's first call runs the attach hook.
// A missing class or method fails as a missing Java method would: a
// JavaException naming the class, method and descriptor.
//
// The other direction: SendMessage(object, method, value) from any thread
// queues a by-name delivery; the Inbox phase of the frame delivers the queue
// on the main thread, in arrival order, to every MessageReceiver component of
// the named active object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/platform/MessageReceiver.h"

namespace engine {

// The Java types that cross: int, long, float, double, boolean, String,
// String[] and object references.
enum class JavaType { Void, Int, Long, Float, Double, Bool, String, StringArray, Object };
const char* JavaTypeName(JavaType type);

// A Java exception that reached native code. what() is "<javaClass>: <message>".
class JavaException : public std::runtime_error {
 public:
  JavaException(const std::string& javaClass, const std::string& message);
  const std::string& javaClass() const { return javaClass_; }

 private:
  std::string javaClass_;
};

// Base of the state behind a Java object made by a registered constructor.
class JavaInstance {
 public:
  virtual ~JavaInstance() = default;
};

class JavaClass;

// A reference to a Java object (null when default-constructed).
class JavaObject {
 public:
  JavaObject() = default;
  bool isNull() const { return !instance_; }
  explicit operator bool() const { return !isNull(); }
  // "" for a null reference.
  std::string className() const;
  // The implementation behind it, when it is a T.
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(instance_.get());
  }
  bool operator==(const JavaObject& o) const { return instance_ == o.instance_; }

 private:
  friend struct JavaBridgeAccess;
  std::shared_ptr<JavaInstance> instance_;
  std::shared_ptr<const JavaClass> class_;
};

// One argument or result.
class JavaValue {
 public:
  JavaValue() = default;  // void
  JavaValue(int32_t v) : v_(v) {}
  JavaValue(int64_t v) : v_(v) {}
  JavaValue(float v) : v_(v) {}
  JavaValue(double v) : v_(v) {}
  JavaValue(bool v) : v_(v) {}
  JavaValue(std::string v) : v_(std::move(v)) {}
  JavaValue(const char* v) : v_(std::string(v)) {}
  JavaValue(std::vector<std::string> v) : v_(std::move(v)) {}
  JavaValue(JavaObject v) : v_(std::move(v)) {}

  JavaType type() const { return static_cast<JavaType>(v_.index()); }
  // The value as T (void discards it); a JavaException when it holds another type.
  template <class T>
  T As() const {
    if constexpr (std::is_void_v<T>) {
      return;
    } else if constexpr (std::is_same_v<T, JavaValue>) {
      return *this;
    } else {
      if (auto* p = std::get_if<T>(&v_)) return *p;
      ThrowWrongType(TypeOf<T>());
    }
  }

 private:
  template <class T>
  static constexpr JavaType TypeOf() {
    if constexpr (std::is_same_v<T, int32_t>)
      return JavaType::Int;
    else if constexpr (std::is_same_v<T, int64_t>)
      return JavaType::Long;
    else if constexpr (std::is_same_v<T, float>)
      return JavaType::Float;
    else if constexpr (std::is_same_v<T, double>)
      return JavaType::Double;
    else if constexpr (std::is_same_v<T, bool>)
      return JavaType::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
      return JavaType::String;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
      return JavaType::StringArray;
    else
      return JavaType::Object;
  }
  // Alternatives in JavaType order.
  using Variant = std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string,
                               std::vector<std::string>, JavaObject>;
  [[noreturn]] void ThrowWrongType(JavaType wanted) const;
  Variant v_;
};

using JavaArgs = std::vector<JavaValue>;

// A class to register: its name ("com.pnxa.sdk.base.ZQSDK") and its methods.
// Handlers may return void or anything a JavaValue holds; what they return
// must match the descriptor's result type. Adding a method with a descriptor
// the bridge cannot carry throws std::invalid_argument.
class JavaClass {
 public:
  using StaticMethod = std::function<JavaValue(const JavaArgs&)>;
  using Constructor = std::function<std::shared_ptr<JavaInstance>(const JavaArgs&)>;
  using Method = std::function<JavaValue(JavaInstance&, const JavaArgs&)>;

  explicit JavaClass(std::string name);
  const std::string& name() const { return name_; }

  template <class F>
  JavaClass& AddStatic(const std::string& method, const std::string& descriptor, F fn) {
    return AddStaticMethod(method, descriptor, [fn = std::move(fn)](const JavaArgs& a) { return Wrap(fn, a); });
  }
  // fn(const JavaArgs&) returns a std::shared_ptr to the new object's T.
  template <class F>
  JavaClass& AddConstructor(const std::string& descriptor, F fn) {
    return AddConstructorMethod(
        descriptor, [fn = std::move(fn)](const JavaArgs& a) -> std::shared_ptr<JavaInstance> { return fn(a); });
  }
  // fn(T& self, const JavaArgs&), for objects made by this class's constructors.
  template <class T, class F>
  JavaClass& AddMethod(const std::string& method, const std::string& descriptor, F fn) {
    return AddInstanceMethod(method, descriptor, [fn = std::move(fn)](JavaInstance& self, const JavaArgs& a) {
      return Wrap(fn, dynamic_cast<T&>(self), a);
    });
  }

  JavaClass& AddStaticMethod(const std::string& method, const std::string& descriptor, StaticMethod fn);
  JavaClass& AddConstructorMethod(const std::string& descriptor, Constructor fn);
  JavaClass& AddInstanceMethod(const std::string& method, const std::string& descriptor, Method fn);

  // Lookups (nullptr when absent).
  const StaticMethod* FindStatic(const std::string& method, const std::string& descriptor) const;
  const Constructor* FindConstructor(const std::string& descriptor) const;
  const Method* FindMethod(const std::string& method, const std::string& descriptor) const;

 private:
  template <class F, class... A>
  static JavaValue Wrap(const F& fn, A&&... a) {
    if constexpr (std::is_void_v<std::invoke_result_t<const F&, A...>>) {
      fn(std::forward<A>(a)...);
      return {};
    } else {
      return JavaValue(fn(std::forward<A>(a)...));
    }
  }
  std::string name_;
  std::map<std::string, StaticMethod> statics_;      // by name + descriptor
  std::map<std::string, Constructor> constructors_;  // by descriptor
  std::map<std::string, Method> methods_;            // by name + descriptor
};

namespace JavaBridge {

// Registers (or replaces) a class. Names may use "." or "/".
void RegisterClass(JavaClass cls);
bool UnregisterClass(const std::string& className);
bool HasClass(const std::string& className);

// A looked-up class, for callers that keep the handle (as JNI's global class
// references are kept). It stays usable while held, even if the class is
// registered again later.
using JavaClassRef = std::shared_ptr<const JavaClass>;
// Attaches the calling thread (the attach hook, once per thread) and looks the
// class up; a JavaException (ClassNotFoundException) when it is not registered.
JavaClassRef FindClass(const std::string& className);
// Runs the attach hook when the calling thread has not been attached yet.
void AttachCurrentThread();

// Calls a static method. The arguments must match the descriptor's parameters.
// A String or String[] result may also be a null reference (a null JavaObject).
JavaValue CallStaticValue(const JavaClassRef& cls, const std::string& method, const std::string& descriptor,
                          const JavaArgs& args = {});
JavaValue CallStaticValue(const std::string& className, const std::string& method, const std::string& descriptor,
                          const JavaArgs& args = {});
template <class R = void>
R CallStatic(const std::string& className, const std::string& method, const std::string& descriptor,
             const JavaArgs& args = {}) {
  return CallStaticValue(className, method, descriptor, args).template As<R>();
}
// Creates an object with the constructor of that descriptor ("()V", ...).
JavaObject NewObject(const std::string& className, const std::string& descriptor, const JavaArgs& args = {});
// Calls an instance method of the object's class.
JavaValue CallMethodValue(const JavaObject& object, const std::string& method, const std::string& descriptor,
                          const JavaArgs& args = {});
template <class R = void>
R CallMethod(const JavaObject& object, const std::string& method, const std::string& descriptor,
             const JavaArgs& args = {}) {
  return CallMethodValue(object, method, descriptor, args).template As<R>();
}

// Run on each thread before its first call into the bridge (the place to
// attach it to a virtual machine). Replacing it counts every thread as new.
void SetThreadAttachHook(std::function<void()> hook);

// Queues a by-name delivery; any thread. objectName may be a slash path
// ("Canvas/Home/Receiver").
void SendMessage(const std::string& objectName, const std::string& methodName, const std::string& value);
// Delivers what is queued (main thread; the Inbox frame hook calls it).
// Deliveries queued meanwhile wait for the next call.
void DeliverMessages();
// Main thread, once: adds the Inbox frame hook (Platform::InstallFrameHooks calls it).
void InstallInboxHook();
// Forgets classes, the attach hook and queued deliveries (tests; also a static reset).
void Reset();

}  // namespace JavaBridge
}  // namespace engine
