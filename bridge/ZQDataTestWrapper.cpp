/*
 * Sends each operation to a static Java method through CallStatic, which forms the JNI descriptor
 * from the C++ argument and result types. The two wrapper classes differ in the Java class they
 * address, each with its own cached handle. Nothing is caught here, so an error of a Java call
 * reaches the caller.
 */
#include "bridge/ZQDataTestWrapper.h"

#include "bridge/JavaCall.h"

namespace ZQSupportScript::DataTester {
namespace {
using zqsdk_java::CallStatic;

// Constructing a handle only stores the name and registers its reset; the Java class is looked up
// at the first call.
zqsdk_java::ClassHandle dataTesterClass(ZQDataTestWrapper::kJavaClass);
zqsdk_java::ClassHandle abTestClass(ZQSABTestWrapper::kJavaClass);

// JavaSig has no case for bool, so passing one directly would not compile. The int32_t gives the
// descriptor an I.
int32_t JavaBool(bool b) { return b ? 1 : 0; }
}  // namespace

void ZQDataTestWrapper::Init(const std::string& appid, const std::string& channel, bool logEnable) {
  CallStatic<void>(dataTesterClass, "init", appid, channel, JavaBool(logEnable));
}
void ZQDataTestWrapper::PullAbTestConfigs() { CallStatic<void>(dataTesterClass, "pullAbTestConfigs"); }
std::string ZQDataTestWrapper::GetAbConfigToString(const std::string& key, const std::string& defValue) {
  return CallStatic<std::string>(dataTesterClass, "getAbConfigToString", key, defValue);
}
// The type of the default shapes the descriptor: here it is (Ljava/lang/String;I)I, so changing a
// C++ type here also changes which Java method is asked for.
int32_t ZQDataTestWrapper::GetAbConfigToInt(const std::string& key, int32_t defValue) {
  return CallStatic<int32_t>(dataTesterClass, "getAbConfigToInt", key, defValue);
}
double ZQDataTestWrapper::GetAbConfigToDouble(const std::string& key, double defValue) {
  return CallStatic<double>(dataTesterClass, "getAbConfigToDouble", key, defValue);
}
void ZQDataTestWrapper::SetFloatingButtonVisible(bool enbale) {
  CallStatic<void>(dataTesterClass, "setFloatingButtonVisible", JavaBool(enbale));
}
void ZQDataTestWrapper::OnEventV3(const std::string& eventName, const std::string& eventProperties) {
  CallStatic<void>(dataTesterClass, "onEventV3", eventName, eventProperties);
}
void ZQDataTestWrapper::SetHeaderInfo(const std::string& p) { CallStatic<void>(dataTesterClass, "setHeaderInfo", p); }
void ZQDataTestWrapper::ProfileSet(const std::string& p) { CallStatic<void>(dataTesterClass, "profileSet", p); }
void ZQDataTestWrapper::ProfileSetOnce(const std::string& p) {
  CallStatic<void>(dataTesterClass, "profileSetOnce", p);
}
std::string ZQDataTestWrapper::GetAllAbTestConfigs() {
  return CallStatic<std::string>(dataTesterClass, "getAllAbTestConfigs");
}
// A Java null comes back as an empty string, so the caller cannot tell the two apart.
std::string ZQDataTestWrapper::GetSsid() { return CallStatic<std::string>(dataTesterClass, "getSsid"); }

int32_t ZQSABTestWrapper::GetAbConfigToInt(const std::string& key, int32_t defValue) {
  return CallStatic<int32_t>(abTestClass, "getAbConfigToInt", key, defValue);
}
std::string ZQSABTestWrapper::GetAbConfigToString(const std::string& key, const std::string& defValue) {
  return CallStatic<std::string>(abTestClass, "getAbConfigToString", key, defValue);
}

}  // namespace ZQSupportScript::DataTester
