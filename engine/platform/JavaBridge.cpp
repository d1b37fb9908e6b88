/*
 * Stands in for a Java runtime: classes are tables of C++ functions, keyed by method name and
 * JNI-style descriptor. A call attaches the thread, finds the class and function, checks the
 * arguments against the descriptor, runs the function and checks what it returns. Failures on that
 * path surface as JavaException with a Java class name. Messages go the other way: SendMessage
 * queues them under a lock of its own, and DeliverMessages hands them to components in the Inbox
 * phase.
 */
#include "engine/platform/JavaBridge.h"

#include <algorithm>
#include <mutex>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/StaticState.h"

namespace engine {

// ---------------------------------------------------------------- values

const char* JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "void";
    case JavaType::Int:
      return "int";
    case JavaType::Long:
      return "long";
    case JavaType::Float:
      return "float";
    case JavaType::Double:
      return "double";
    case JavaType::Bool:
      return "boolean";
    case JavaType::String:
      return "String";
    case JavaType::StringArray:
      return "String[]";
    case JavaType::Object:
      return "Object";
  }
  return "?";
}

// what() reads "class: message", while the class name is also kept apart so that callers can tell
// exceptions by it.
JavaException::JavaException(const std::string& javaClass, const std::string& message)
    : std::runtime_error(javaClass + ": " + message), javaClass_(javaClass) {}

void JavaValue::ThrowWrongType(JavaType wanted) const {
  throw JavaException("java.lang.ClassCastException",
                      std::string(JavaTypeName(type())) + " read as " + JavaTypeName(wanted));
}

// Empty for an object that has no class, such as a default-made one.
std::string JavaObject::className() const { return class_ ? class_->name() : std::string(); }

// Gives the bridge the two pointers inside a JavaObject. The object shares ownership of its class,
// so its methods still work after the class is unregistered or replaced.
struct JavaBridgeAccess {
  static JavaObject Make(std::shared_ptr<JavaInstance> instance, std::shared_ptr<const JavaClass> cls) {
    JavaObject o;
    o.instance_ = std::move(instance);
    o.class_ = std::move(cls);
    return o;
  }
  static JavaInstance* Instance(const JavaObject& o) { return o.instance_.get(); }
  static const JavaClass* Class(const JavaObject& o) { return o.class_.get(); }
};

// ---------------------------------------------------------------- descriptors

namespace {
struct Signature {
  std::vector<JavaType> params;
  JavaType result = JavaType::Void;
};

// Takes one type off the front of d and moves d past it, so repeated calls walk through a
// parameter list. False means the text is malformed or names a type the bridge does not carry; d
// may then be partly consumed.
bool ParseType(std::string_view& d, JavaType& out, bool isResult) {
  if (d.empty()) return false;
  char c = d.front();
  d.remove_prefix(1);
  switch (c) {
    case 'I':
      out = JavaType::Int;
      return true;
    case 'J':
      out = JavaType::Long;
      return true;
    case 'F':
      out = JavaType::Float;
      return true;
    case 'D':
      out = JavaType::Double;
      return true;
    case 'Z':
      out = JavaType::Bool;
      return true;
    case 'V':
      out = JavaType::Void;
      // Void is accepted as a result only, never as a parameter.
      return isResult;
    case 'L': {
      size_t end = d.find(';');
      if (end == std::string_view::npos || end == 0) return false;
      // Class names other than String all become Object; the name itself is not kept, so later
      // checks cannot tell two object classes apart.
      out = d.substr(0, end) == "java/lang/String" ? JavaType::String : JavaType::Object;
      d.remove_prefix(end + 1);
      return true;
    }
    case '[': {
      constexpr std::string_view kString = "Ljava/lang/String;";
      // String[] is the one array type accepted; "[I" fails here.
      if (d.substr(0, kString.size()) != kString) return false;
      d.remove_prefix(kString.size());
      out = JavaType::StringArray;
      return true;
    }
    default:
      return false;
  }
}

// Reads "(ILjava/lang/String;)Z" as the parameters Int and String with the result Bool.
bool ParseDescriptor(std::string_view d, Signature& sig) {
  if (d.empty() || d.front() != '(') return false;
  d.remove_prefix(1);
  while (!d.empty() && d.front() != ')') {
    JavaType t;
    if (!ParseType(d, t, false)) return false;
    sig.params.push_back(t);
  }
  // The text ran out before a closing bracket.
  if (d.empty()) return false;
  d.remove_prefix(1);
  // Text left over after the result type makes the whole descriptor invalid.
  return ParseType(d, sig.result, true) && d.empty();
}

// Throws std::invalid_argument, not JavaException, so a bad descriptor shows up where the method
// is registered. The calls further down parse again, but only descriptors that passed here once.
Signature RequireDescriptor(const std::string& descriptor, const std::string& where) {
  Signature sig;
  if (!ParseDescriptor(descriptor, sig))
    throw std::invalid_argument("java bridge: " + where + ": descriptor \"" + descriptor +
                                "\" is not one the bridge carries (int, long, float, double, boolean, "
                                "String, String[], objects)");
  return sig;
}

// Class names may be given as "a/b/C" or "a.b.C"; the registry stores and looks up the dotted
// form.
std::string NormalName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '.');
  return name;
}
}  // namespace

// ---------------------------------------------------------------- classes

JavaClass::JavaClass(std::string name) : name_(NormalName(std::move(name))) {}

JavaClass& JavaClass::AddStaticMethod(const std::string& method, const std::string& descriptor, StaticMethod fn) {
  // Called for its check alone; the parsed signature is dropped and the text itself becomes part
  // of the key.
  RequireDescriptor(descriptor, name_ + "." + method);
  // The key joins name and descriptor, as in "add(II)I", so overloads live side by side. Adding
  // the same pair again replaces the earlier function.
  statics_[method + descriptor] = std::move(fn);
  return *this;
}

JavaClass& JavaClass::AddConstructorMethod(const std::string& descriptor, Constructor fn) {
  if (RequireDescriptor(descriptor, name_ + ".<init>").result != JavaType::Void)
    throw std::invalid_argument("java bridge: " + name_ + ": a constructor's descriptor ends in V");
  constructors_[descriptor] = std::move(fn);
  return *this;
}

JavaClass& JavaClass::AddInstanceMethod(const std::string& method, const std::string& descriptor, Method fn) {
  RequireDescriptor(descriptor, name_ + "." + method);
  methods_[method + descriptor] = std::move(fn);
  return *this;
}

// The pointer leads into this class's own map, so it is good only while the class lives. Callers
// hold a shared reference across the call. The descriptor must match the registered text exactly.
const JavaClass::StaticMethod* JavaClass::FindStatic(const std::string& method, const std::string& descriptor) const {
  auto it = statics_.find(method + descriptor);
  return it == statics_.end() ? nullptr : &it->second;
}

const JavaClass::Constructor* JavaClass::FindConstructor(const std::string& descriptor) const {
  auto it = constructors_.find(descriptor);
  return it == constructors_.end() ? nullptr : &it->second;
}

const JavaClass::Method* JavaClass::FindMethod(const std::string& method, const std::string& descriptor) const {
  auto it = methods_.find(method + descriptor);
  return it == methods_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- bridge

namespace JavaBridge {
namespace {
struct Message {
  std::string objectName;
  std::string method;
  std::string value;
};

// Two mutexes, so that posting a message never waits for a class lookup. No function here holds
// both at once.
struct State {
  std::mutex mutex;  // classes and the attach hook
  std::map<std::string, std::shared_ptr<const JavaClass>> classes;
  std::shared_ptr<const std::function<void()>> attachHook;
  uint64_t attachGeneration = 1;
  std::mutex inboxMutex;
  std::vector<Message> inbox;
  bool hookInstalled = false;  // main thread only
};

State& S() { return platform_detail::StaticState<State>("engine.JavaBridge", Reset); }

// Starts at 0 while attachGeneration starts at 1, so a thread's first call runs the attach step.
thread_local uint64_t tAttachedGeneration = 0;

// Runs the attach hook once per thread and generation. Hook and number are read under one lock, so
// they belong together: if the hook is replaced while the old one runs, the old number is recorded
// and the next call runs the new hook.
void AttachThread() {
  auto& s = S();
  std::shared_ptr<const std::function<void()>> hook;
  uint64_t generation;
  {
    std::lock_guard lock(s.mutex);
    generation = s.attachGeneration;
    hook = s.attachHook;
  }
  if (tAttachedGeneration == generation) return;
  // Runs outside the lock. If it throws, the generation is not recorded and the thread's next call
  // tries again.
  if (hook && *hook) (*hook)();
  tAttachedGeneration = generation;
}

// Returns a shared reference, which keeps the class alive after the lock is gone even if another
// thread unregisters it. lookingFor only feeds the error text.
std::shared_ptr<const JavaClass> FindClass(const std::string& className, const std::string& lookingFor) {
  auto& s = S();
  std::string name = NormalName(className);
  std::lock_guard lock(s.mutex);
  auto it = s.classes.find(name);
  if (it == s.classes.end())
    throw JavaException("java.lang.ClassNotFoundException", name + " (looking up " + lookingFor + ")");
  return it->second;
}

std::string Where(const JavaClass& cls, const std::string& method, const std::string& descriptor) {
  return "\"" + cls.name() + "." + method + descriptor + "\"";
}

// Types must match exactly, with no widening: an Int given for a "J" parameter is refused.
// Argument numbers in the message count from 1.
void CheckArgs(const Signature& sig, const JavaArgs& args, const std::string& where) {
  if (args.size() != sig.params.size())
    throw JavaException("java.lang.IllegalArgumentException", where + " takes " + std::to_string(sig.params.size()) +
                                                                  " arguments, given " + std::to_string(args.size()));
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i].type() != sig.params[i])
      throw JavaException("java.lang.IllegalArgumentException",
                          where + ": argument " + std::to_string(i + 1) + " is " + JavaTypeName(args[i].type()) +
                              ", the descriptor wants " + JavaTypeName(sig.params[i]));
}

// Runs an implementation; what it throws surfaces as a Java exception.
template <class F>
auto RunJava(const std::string& where, F&& fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const JavaException&) {
    // JavaException derives from std::runtime_error, so it must be caught before std::exception;
    // otherwise its Java class would be replaced by RuntimeException.
    throw;
  } catch (const std::exception& e) {
    throw JavaException("java.lang.RuntimeException", where + ": " + e.what());
  } catch (...) {
    throw JavaException("java.lang.RuntimeException", where + ": unknown error");
  }
}

bool IsNullReference(const JavaValue& v) {
  return v.type() == JavaType::Object && v.As<JavaObject>().isNull();
}

// A null object is accepted where the descriptor declares a String, String[] or object, as Java's
// null would be. It comes back unconverted, still of type Object. Other mismatches throw.
JavaValue CheckResult(const Signature& sig, JavaValue result, const std::string& where) {
  bool reference = sig.result == JavaType::String || sig.result == JavaType::StringArray ||
                   sig.result == JavaType::Object;
  if (result.type() != sig.result && !(reference && IsNullReference(result)))
    throw JavaException("java.lang.ClassCastException", where + " returned " + JavaTypeName(result.type()) +
                                                            ", the descriptor declares " + JavaTypeName(sig.result));
  return result;
}

// Hands one message to the receivers on the named object. Problems are logged and the message
// dropped, since the sender has long returned.
void Deliver(const Message& m) {
  std::string what = "message " + m.objectName + "." + m.method;
  std::string_view name = m.objectName;
  // One leading slash is ignored, so "/Main" finds "Main".
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  Object* target = name.empty() ? nullptr : Object::FindByName(name);
  if (!target) {
    Log::Warning(what + ": no active object of that name; dropped");
    return;
  }
  // Receivers are gathered before the first is called, because a receiver may add or remove
  // components and upset a walk over the live list. The Ref beside each pointer tells whether the
  // component still exists.
  std::vector<std::pair<Ref<Component>, MessageReceiver*>> receivers;
  for (auto& c : target->components())
    if (!c->IsPendingDestroy())
      if (auto* r = dynamic_cast<MessageReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
  if (receivers.empty()) {
    Log::Warning(what + ": the object has no message receiver; dropped");
    return;
  }
  bool handled = false, failed = false;
  for (auto& [ref, receiver] : receivers) {
    if (!ref) continue;  // removed by an earlier receiver
    // A plain copy, since a C++17 lambda cannot capture a structured binding.
    MessageReceiver* r = receiver;
    // The call stands left of ||, so each receiver gets the message even when an earlier one has
    // handled it.
    if (!CallGuarded(what.c_str(), [&] { handled = r->ReceiveMessage(m.method, m.value) || handled; })) failed = true;
  }
  // After a failed receiver this warning would mislead, as the method may well have been there.
  if (!handled && !failed) Log::Warning(what + ": no receiver on the object has that method; dropped");
}
}  // namespace

void RegisterClass(JavaClass cls) {
  auto& s = S();
  // Shared as const: the tables no longer change once registered, so calls can read them without
  // the lock. A class of the same name is replaced, while calls already holding the old one finish
  // on it.
  auto shared = std::make_shared<const JavaClass>(std::move(cls));
  std::lock_guard lock(s.mutex);
  s.classes[shared->name()] = std::move(shared);
}

bool UnregisterClass(const std::string& className) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.classes.erase(NormalName(className)) > 0;
}

bool HasClass(const std::string& className) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.classes.count(NormalName(className)) > 0;
}

JavaClassRef FindClass(const std::string& className) {
  AttachThread();
  return FindClass(className, "class");
}

void AttachCurrentThread() { AttachThread(); }

JavaValue CallStaticValue(const std::string& className, const std::string& method, const std::string& descriptor,
                          const JavaArgs& args) {
  // Attaching comes before the lookup, so the hook runs even when the class is missing. The
  // overload called next attaches again, which then normally ends at the generation check.
  AttachThread();
  return CallStaticValue(FindClass(className, "static method " + method + descriptor), method, descriptor, args);
}

JavaValue CallStaticValue(const JavaClassRef& cls, const std::string& method, const std::string& descriptor,
                          const JavaArgs& args) {
  AttachThread();
  if (!cls) throw JavaException("java.lang.NullPointerException", "static call " + method + descriptor + " on no class");
  std::string where = Where(*cls, method, descriptor);
  const auto* fn = cls->FindStatic(method, descriptor);
  if (!fn) throw JavaException("java.lang.NoSuchMethodError", "no static method " + where);
  Signature sig = RequireDescriptor(descriptor, where);
  CheckArgs(sig, args, where);
  // No bridge lock is held while the function runs, so it may call back into the bridge.
  return CheckResult(sig, RunJava(where, [&] { return (*fn)(args); }), where);
}

JavaObject NewObject(const std::string& className, const std::string& descriptor, const JavaArgs& args) {
  AttachThread();
  auto cls = FindClass(className, "constructor " + descriptor);
  std::string where = Where(*cls, "<init>", descriptor);
  const auto* fn = cls->FindConstructor(descriptor);
  if (!fn) throw JavaException("java.lang.NoSuchMethodError", "no constructor " + where);
  CheckArgs(RequireDescriptor(descriptor, where), args, where);
  auto instance = RunJava(where, [&] { return (*fn)(args); });
  // A constructor function that returns null is an error, so a JavaObject from here is never null.
  if (!instance) throw JavaException("java.lang.RuntimeException", where + " made no object");
  return JavaBridgeAccess::Make(std::move(instance), std::move(cls));
}

JavaValue CallMethodValue(const JavaObject& object, const std::string& method, const std::string& descriptor,
                          const JavaArgs& args) {
  AttachThread();
  // The class comes from the object, not from the registry, so registering a new class of that
  // name does not change existing objects.
  const JavaClass* cls = JavaBridgeAccess::Class(object);
  if (object.isNull() || !cls)
    throw JavaException("java.lang.NullPointerException", "calling " + method + descriptor + " on a null object");
  std::string where = Where(*cls, method, descriptor);
  const auto* fn = cls->FindMethod(method, descriptor);
  if (!fn) throw JavaException("java.lang.NoSuchMethodError", "no method " + where);
  Signature sig = RequireDescriptor(descriptor, where);
  CheckArgs(sig, args, where);
  JavaInstance* self = JavaBridgeAccess::Instance(object);
  return CheckResult(sig, RunJava(where, [&] { return (*fn)(*self, args); }), where);
}

void SetThreadAttachHook(std::function<void()> hook) {
  auto& s = S();
  auto shared = std::make_shared<const std::function<void()>>(std::move(hook));
  std::lock_guard lock(s.mutex);
  s.attachHook = std::move(shared);
  // A new number makes each thread run the new hook at its next bridge call, including threads
  // attached before.
  ++s.attachGeneration;
}

void SendMessage(const std::string& objectName, const std::string& methodName, const std::string& value) {
  auto& s = S();
  std::lock_guard lock(s.inboxMutex);
  s.inbox.push_back({objectName, methodName, value});
}

void DeliverMessages() {
  auto& s = S();
  std::vector<Message> batch;
  {
    std::lock_guard lock(s.inboxMutex);
    // Swapped out under the lock and delivered without it, so receivers may send messages. Those
    // land in the emptied inbox and wait for the next delivery.
    batch.swap(s.inbox);
  }
  for (const auto& m : batch) Deliver(m);
}

void InstallInboxHook() {
  auto& s = S();
  // Reset leaves this flag set, so installing again after a reset does not add the hook twice.
  if (s.hookInstalled) return;
  s.hookInstalled = true;
  Runtime::Get().AddHook(Phase::Inbox, DeliverMessages);
}

void Reset() {
  auto& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.classes.clear();
    s.attachHook.reset();
    // Counted up, not put back to 1: threads keep their own number, and one that had recorded 1
    // would wrongly pass as attached.
    ++s.attachGeneration;
  }
  std::lock_guard lock(s.inboxMutex);
  s.inbox.clear();
}

}  // namespace JavaBridge
}  // namespace engine
