/*
 * Checks a bridge that finds C++ functions by Java class name, method name and descriptor, and
 * that reports failures under Java exception names. SetUp registers two classes; calls then pass
 * through the bridge, which compares arguments and results with the descriptor around the
 * registered lambda. The later tests cover the other direction, text messages addressed to scene
 * objects by name, which wait in a queue until the next Step. A last group deals with class
 * handles that are kept beyond one call.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JavaBridge.h"
#include "tests/support/World.h"

namespace {
using engine::JavaArgs;
using engine::JavaClass;
using engine::JavaException;
using engine::JavaObject;
using engine::JavaValue;
using engine::LogCapture;
using engine::LogLevel;
namespace Bridge = engine::JavaBridge;

// Registered with dots; a call may also write the name with slashes, as the test of all types
// does.
constexpr const char* kSdk = "com.pnxa.sdk.base.ZQSDK";
constexpr const char* kWeb = "com.zenquil.privacywebtools.WebViewTools";

// The C++ state behind one Java object of the kWeb class. The registered constructor makes it, and
// the instance methods receive it as self.
struct WebView : engine::JavaInstance {
  std::string path;
};

class JavaBridgeTest : public testing_world::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Besides the ordinary methods the class gets two that misbehave on purpose: "lies" returns an
    // int where its descriptor promises a String, and "fails" throws. The failure table relies on
    // both.
    JavaClass sdk(kSdk);
    sdk.AddStatic("getSDKVersion", "()Ljava/lang/String;", [](const JavaArgs&) { return std::string("v2.8.7"); })
        .AddStatic("iCSIG", "(Ljava/lang/String;)I",
                   [](const JavaArgs& a) { return a[0].As<std::string>() == "over" ? 1 : 0; })
        .AddStatic("ZQVba", "(J)V", [this](const JavaArgs& a) { vibrated = a[0].As<int64_t>(); })
        .AddStatic("all", "(IJFDZLjava/lang/String;[Ljava/lang/String;)Ljava/lang/String;",
                   [](const JavaArgs& a) {
                     std::string out = std::to_string(a[0].As<int32_t>()) + "," + std::to_string(a[1].As<int64_t>()) +
                                       "," + std::to_string(a[2].As<float>()) + "," +
                                       std::to_string(a[3].As<double>()) + "," + (a[4].As<bool>() ? "true" : "false") +
                                       "," + a[5].As<std::string>();
                     for (auto& s : a[6].As<std::vector<std::string>>()) out += "," + s;
                     return out;
                   })
        .AddStatic("lies", "()Ljava/lang/String;", [](const JavaArgs&) { return 5; })
        .AddStatic("fails", "()V", [](const JavaArgs&) { throw std::runtime_error("disk on fire"); });
    Bridge::RegisterClass(sdk);

    JavaClass web(kWeb);
    web.AddConstructor("()V", [](const JavaArgs&) { return std::make_shared<WebView>(); })
        .AddMethod<WebView>("registCallBackGameObjectName", "(Ljava/lang/String;)V",
                            [](WebView& self, const JavaArgs& a) { self.path = a[0].As<std::string>(); })
        .AddMethod<WebView>("path", "()Ljava/lang/String;", [](WebView& self, const JavaArgs&) { return self.path; });
    Bridge::RegisterClass(web);
  }
  // Written by ZQVba through the captured fixture pointer, so a test can tell whether the
  // implementation really ran.
  int64_t vibrated = 0;
};

TEST_F(JavaBridgeTest, StaticCallsCarryEveryTypeBothWays) {
  EXPECT_EQ(Bridge::CallStatic<std::string>(kSdk, "getSDKVersion", "()Ljava/lang/String;"), "v2.8.7");
  EXPECT_EQ(Bridge::CallStatic<int>(kSdk, "iCSIG", "(Ljava/lang/String;)I", {"over"}), 1);
  // The explicit int64_t matters: a plain 6 is an int, and the bridge does not widen it for a J
  // parameter.
  Bridge::CallStatic(kSdk, "ZQVba", "(J)V", {int64_t{6}});
  EXPECT_EQ(vibrated, 6);
  // 1 << 40 is 1099511627776, more than 32 bits hold, so a long squeezed through an int on the way
  // would show.
  EXPECT_EQ(Bridge::CallStatic<std::string>(
                "com/pnxa/sdk/base/ZQSDK", "all", "(IJFDZLjava/lang/String;[Ljava/lang/String;)Ljava/lang/String;",
                {7, int64_t{1} << 40, 0.5f, 2.25, true, "s", std::vector<std::string>{"a", "b"}}),
            "7,1099511627776,0.500000,2.250000,true,s,a,b");
}

TEST_F(JavaBridgeTest, MissingClassesAndMethodsFailLikeJava) {
  auto web = Bridge::NewObject(kWeb, "()V");
  // The rows follow a call from start to end: the class, then the method by name and descriptor
  // together, then the arguments, then the result. iCSIG with "()I" is thus a missing method
  // although the name exists, while iCSIG with its right descriptor and no argument is an illegal
  // argument.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* javaClass;
    std::vector<std::string> named;  // the message names all of these
  } cases[] = {
      {"unregistered class",
       [] { Bridge::CallStatic("com.zenquil.tools.ZenquilTools", "GAII", "()V"); },
       "java.lang.ClassNotFoundException",
       {"com.zenquil.tools.ZenquilTools", "GAII", "()V"}},
      {"unknown static",
       [] { Bridge::CallStatic(kSdk, "noSuch", "(I)V", {1}); },
       "java.lang.NoSuchMethodError",
       {kSdk, "noSuch", "(I)V"}},
      {"known name, other descriptor",
       [] { Bridge::CallStatic(kSdk, "iCSIG", "()I"); },
       "java.lang.NoSuchMethodError",
       {kSdk, "iCSIG", "()I"}},
      {"instance method called as static",
       [] { Bridge::CallStatic(kWeb, "closeHtml", "()V"); },
       "java.lang.NoSuchMethodError",
       {kWeb, "closeHtml"}},
      {"unknown constructor",
       [] { Bridge::NewObject(kWeb, "(I)V", {1}); },
       "java.lang.NoSuchMethodError",
       {kWeb, "<init>", "(I)V"}},
      {"constructor of an unregistered class",
       [] { Bridge::NewObject("com.x.Missing", "()V"); },
       "java.lang.ClassNotFoundException",
       {"com.x.Missing", "()V"}},
      {"unknown instance method",
       [web] { Bridge::CallMethod(web, "closeHtml", "()V"); },
       "java.lang.NoSuchMethodError",
       {kWeb, "closeHtml", "()V"}},
      {"null object",
       [] { Bridge::CallMethod(JavaObject(), "closeHtml", "()V"); },
       "java.lang.NullPointerException",
       {"closeHtml", "()V"}},
      {"too few arguments",
       [] { Bridge::CallStatic<int>(kSdk, "iCSIG", "(Ljava/lang/String;)I"); },
       "java.lang.IllegalArgumentException",
       {"iCSIG"}},
      {"int where long is declared",
       [] { Bridge::CallStatic(kSdk, "ZQVba", "(J)V", {6}); },
       "java.lang.IllegalArgumentException",
       {"ZQVba", "int", "long"}},
      {"result of another type",
       [] { Bridge::CallStatic<int>(kSdk, "getSDKVersion", "()Ljava/lang/String;"); },
       "java.lang.ClassCastException",
       {"String", "int"}},
      {"implementation breaks its descriptor",
       [] { Bridge::CallStatic<std::string>(kSdk, "lies", "()Ljava/lang/String;"); },
       "java.lang.ClassCastException",
       {"lies", "int", "String"}},
      {"implementation throws",
       [] { Bridge::CallStatic(kSdk, "fails", "()V"); },
       "java.lang.RuntimeException",
       {"fails", "disk on fire"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // Notes the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.javaClass(), c.javaClass);
      // Each listed piece has to be in the message, so that the text alone tells which class,
      // method and descriptor were asked for.
      for (auto& n : c.named) EXPECT_NE(std::string(e.what()).find(n), std::string::npos) << e.what() << " lacks " << n;
    }
  }
  EXPECT_EQ(vibrated, 0);  // a rejected call never reaches the implementation
}

TEST_F(JavaBridgeTest, ObjectsKeepTheirOwnState) {
  JavaObject a = Bridge::NewObject(kWeb, "()V");
  JavaObject b = Bridge::NewObject(kWeb, "()V");
  Bridge::CallMethod(a, "registCallBackGameObjectName", "(Ljava/lang/String;)V", {"Canvas/Home"});
  Bridge::CallMethod(b, "registCallBackGameObjectName", "(Ljava/lang/String;)V", {"Other"});
  EXPECT_EQ(Bridge::CallMethod<std::string>(a, "path", "()Ljava/lang/String;"), "Canvas/Home");
  // Reaches the C++ instance directly. Its path is still "Other", so the call on a did not touch b
  // although both share one class.
  EXPECT_EQ(b.As<WebView>()->path, "Other");
  EXPECT_EQ(a.className(), kWeb);

  Bridge::UnregisterClass(kWeb);  // live objects keep their class, as loaded Java classes do
  EXPECT_EQ(Bridge::CallMethod<std::string>(a, "path", "()Ljava/lang/String;"), "Canvas/Home");
  // Removing the class stops new objects from being made, while the existing one above goes on
  // answering.
  EXPECT_THROW(Bridge::NewObject(kWeb, "()V"), JavaException);
}

TEST_F(JavaBridgeTest, DescriptorsTheBridgeCannotCarryAreRefusedAtRegistration) {
  // What each one breaks: missing brackets or result, V as a parameter, the unsupported byte and
  // int array, an empty class name, a class name without its semicolon, and text after the result.
  // Registration refuses them, so the mistake shows before any call.
  for (const char* d : {"", "()", "(I", "I)V", "(V)V", "(B)V", "([I)V", "(L;)V", "(Ljava/lang/String)V", "()VV"}) {
    JavaClass c("com.x.Bad");
    EXPECT_THROW(c.AddStatic("m", d, [](const JavaArgs&) {}), std::invalid_argument) << d;
  }
  JavaClass c("com.x.Bad");
  // A constructor's descriptor has to end in V; the new object is handed back apart from it.
  EXPECT_THROW(c.AddConstructor("()I", [](const JavaArgs&) { return std::make_shared<WebView>(); }),
               std::invalid_argument);
  // References to classes that were never registered are accepted, as are String arrays. Only the
  // form of the descriptor is checked here.
  EXPECT_NO_THROW(
      c.AddStatic("m", "(Lcom/x/Other;[Ljava/lang/String;)Lcom/x/Other;", [](const JavaArgs& a) { return a[0]; }));
}

TEST_F(JavaBridgeTest, AttachHookRunsOnceForThisThreadUntilReplaced) {
  int attached = 0;
  Bridge::SetThreadAttachHook([&] { ++attached; });
  Bridge::CallStatic<std::string>(kSdk, "getSDKVersion", "()Ljava/lang/String;");
  EXPECT_THROW(Bridge::CallStatic("com.x.Missing", "m", "()V"), JavaException);
  Bridge::NewObject(kWeb, "()V");
  // Three calls, one of them failing, ran the hook once in all, since this thread already counted
  // as attached.
  EXPECT_EQ(attached, 1);
  Bridge::SetThreadAttachHook([&] { attached += 10; });
  Bridge::CallStatic<std::string>(kSdk, "getSDKVersion", "()Ljava/lang/String;");
  // A new hook makes the thread count as unattached again: 1 from the first hook plus 10 from one
  // run of the second.
  EXPECT_EQ(attached, 11);
}

// ---------------------------------------------------------------- by-name delivery

struct Receiver : engine::Behaviour, engine::MessageReceiver {
  std::vector<std::string> got;
  std::string method = "OnAnswer";
  bool throws = false;
  bool ReceiveMessage(const std::string& m, const std::string& value) override {
    if (throws) throw std::runtime_error("receiver broke");
    // False tells the bridge that this receiver does not know the method. If no receiver on the
    // object takes the message, a warning is logged.
    if (m != method) return false;
    got.push_back(value);
    EXPECT_EQ(engine::Runtime::Get().currentPhase(), engine::Phase::Inbox);
    // Sends from within a delivery. The new message has to wait for the next frame, or a receiver
    // that answers itself could keep one frame going for ever.
    if (value == "again") engine::JavaBridge::SendMessage(object()->name(), method, "next frame");
    return true;
  }
};

TEST_F(JavaBridgeTest, DeliveriesReachEveryReceiverInTheInboxPhase) {
  auto* o = engine::Object::Create("ZQSDKCallBackHelper");
  auto* first = o->AddComponent<Receiver>();
  auto* second = o->AddComponent<Receiver>();
  Bridge::SendMessage("ZQSDKCallBackHelper", "OnAnswer", "1");
  Bridge::SendMessage("ZQSDKCallBackHelper", "OnAnswer", "");
  Bridge::SendMessage("ZQSDKCallBackHelper", "OnAnswer", "again");
  EXPECT_TRUE(first->got.empty());  // nothing before the frame
  Step();
  // Messages keep the order in which they were sent, and an empty value is delivered like any
  // other. The answer to "again" is not in the list yet.
  EXPECT_EQ(first->got, (std::vector<std::string>{"1", "", "again"}));
  EXPECT_EQ(second->got, first->got);
  Step();
  // Both receivers answered "again", so two such messages reach each of them; the check needs only
  // the last.
  EXPECT_EQ(first->got.back(), "next frame");
}

TEST_F(JavaBridgeTest, DeliveriesFindObjectsByPath) {
  auto* canvas = engine::Object::Create("Canvas");
  auto* home = engine::Object::Create("Home", canvas);
  auto* r = home->AddComponent<Receiver>();
  Bridge::SendMessage("Canvas/Home", "OnAnswer", "a");
  Bridge::SendMessage("/Canvas/Home", "OnAnswer", "b");
  Step();
  // A leading slash makes no difference: both spellings reach the same object.
  EXPECT_EQ(r->got, (std::vector<std::string>{"a", "b"}));
}

TEST_F(JavaBridgeTest, UndeliverableMessagesAreDroppedWithOneLine) {
  auto* hidden = engine::Object::Create("Hidden");
  auto* hiddenReceiver = hidden->AddComponent<Receiver>();
  hidden->SetActive(false);
  engine::Object::Create("Plain");
  auto* picky = engine::Object::Create("Picky");
  picky->AddComponent<Receiver>()->method = "Other";
  auto* broken = engine::Object::Create("Broken");
  broken->AddComponent<Receiver>()->throws = true;
  // Added after the throwing receiver on the same object, to show that its exception does not end
  // the delivery.
  auto* afterBroken = broken->AddComponent<Receiver>();
  Step();

  struct Case {
    const char* object;
    LogLevel level;
    const char* line;
  } cases[] = {
      {"Nobody", LogLevel::Warning, "no active object"},
      {"Hidden", LogLevel::Warning, "no active object"},
      {"", LogLevel::Warning, "no active object"},
      {"Plain", LogLevel::Warning, "no message receiver"},
      {"Picky", LogLevel::Warning, "no receiver on the object has that method"},
      {"Broken", LogLevel::Error, "receiver broke"},
  };
  for (auto& c : cases) {
    LogCapture log;
    Bridge::SendMessage(c.object, "OnAnswer", "x");
    Step();
    // Warnings and errors are added up, so a second line of either level fails the row. The next
    // check then makes sure that the one line is the right one.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1) << c.object;
    EXPECT_EQ(log.CountContaining(c.level, c.line), 1) << c.object;
  }
  EXPECT_TRUE(hiddenReceiver->got.empty());
  EXPECT_EQ(afterBroken->got, (std::vector<std::string>{"x"}));  // the others still get it
}

}  // namespace

namespace {
TEST_F(JavaBridgeTest, AKeptClassHandleCallsLikeTheNameAndNullReferencesPassOnlyForReferenceResults) {
  auto handle = Bridge::FindClass(kSdk);
  // A call through the handle returns an untyped value; the conversion to a C++ type is a separate
  // step.
  EXPECT_EQ(Bridge::CallStaticValue(handle, "iCSIG", "(Ljava/lang/String;)I", {"over"}).As<int32_t>(), 1);
  EXPECT_THROW(Bridge::FindClass("com.example.Absent"), JavaException);

  JavaClass nulls("com.example.Nulls");
  // Both methods return the same null reference and differ only in the declared result, so the
  // descriptor alone decides whether null may pass.
  nulls.AddStatic("text", "()Ljava/lang/String;", [](const JavaArgs&) { return JavaObject(); })
      .AddStatic("number", "()I", [](const JavaArgs&) { return JavaObject(); });
  Bridge::RegisterClass(nulls);
  auto nullsHandle = Bridge::FindClass("com.example.Nulls");
  // String is a reference type, so null is a proper result for it. For the declared int below, the
  // same null has to raise a ClassCastException.
  EXPECT_TRUE(Bridge::CallStaticValue(nullsHandle, "text", "()Ljava/lang/String;").As<JavaObject>().isNull());
  try {
    Bridge::CallStaticValue(nullsHandle, "number", "()I");
    ADD_FAILURE() << "a null int was taken";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.javaClass(), "java.lang.ClassCastException");
  }
  // The handle outlives a later registration of its class.
  Bridge::UnregisterClass(kSdk);
  // The class is no longer registered under its name, yet the implementation still runs: "pause"
  // is not "over", so it answers 0.
  EXPECT_EQ(Bridge::CallStaticValue(handle, "iCSIG", "(Ljava/lang/String;)I", {"pause"}).As<int32_t>(), 0);
}
}  // namespace
