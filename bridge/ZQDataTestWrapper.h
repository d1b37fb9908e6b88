#pragma once
// The static bridges to the native data-tester SDK
// (com.zenquil.datatester.DataTesterHelper) and the maker's A/B SDK
// (com.zenquil.zqabtest.ZQABTest): one static Java call per operation, as
// ZQSDK does; a bool crosses as a Java int (1 or 0), a default is passed to
// Java unchanged and the Java side returns the value to use. Their answers go
// by name to the objects ZQDataTesterHelper and ZQSABTestHelper.
#include <cstdint>
#include <string>

namespace ZQSupportScript::DataTester {

class ZQDataTestWrapper {
 public:
  static constexpr const char* kJavaClass = "com.zenquil.datatester.DataTesterHelper";

  static void Init(const std::string& appid, const std::string& channel, bool logEnable);
  static void PullAbTestConfigs();
  static std::string GetAbConfigToString(const std::string& key, const std::string& defValue);
  static int32_t GetAbConfigToInt(const std::string& key, int32_t defValue);
  static double GetAbConfigToDouble(const std::string& key, double defValue);
  static void SetFloatingButtonVisible(bool enbale);
  static void OnEventV3(const std::string& eventName, const std::string& eventProperties);
  static void SetHeaderInfo(const std::string& publicProperties);
  static void ProfileSet(const std::string& userProperties);
  static void ProfileSetOnce(const std::string& userProperties);
  static std::string GetAllAbTestConfigs();
  static std::string GetSsid();
};

// The iOS side of the data tester: nothing on this platform.
class ZQDataTestWrapperToIOS {
 public:
  ZQDataTestWrapperToIOS() = default;
};

class ZQSABTestWrapper {
 public:
  static constexpr const char* kJavaClass = "com.zenquil.zqabtest.ZQABTest";

  static int32_t GetAbConfigToInt(const std::string& key, int32_t defValue);
  static std::string GetAbConfigToString(const std::string& key, const std::string& defValue);
};

}  // namespace ZQSupportScript::DataTester

using ZQSupportScript::DataTester::ZQDataTestWrapper;
using ZQSupportScript::DataTester::ZQSABTestWrapper;
