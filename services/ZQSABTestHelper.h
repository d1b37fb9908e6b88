#pragma once
// The receiver of the maker's A/B-test service. The service delivers
// onIdLoaded(ssid) and onRemoteAbConfigGet(data) by name to this object; its
// first config answer reports the service's A/B groups once. About once a
// second it checks whether both this service and the data tester have had
// their first config answer; the first time they have, it reports the merged
// groups of both (its own first) and stops checking. The ssid never goes into
// a log. Created at start and alive for the whole run; main thread.
#include <array>
#include <functional>
#include <string>

#include "engine/platform/MessageReceiver.h"
#include "framework/core/MonoSingleton.h"
#include "services/StringToJson.h"

class ZQSABTestHelper : public ZQGameFramework::Core::MonoSingleton<ZQSABTestHelper>,
                        public engine::MessageReceiver {
 public:
  static constexpr const char* TAG = "ZQSABTestHelper";

  bool IsRemoteAbConfigGet = false;
  Json::NamedValues keyValues;
  bool canUpdate = true;
  float timer = 0;

  int GetAbConfigToInt(const std::string& key, int def);
  std::string GetAbConfigToString(const std::string& key, const std::string& def);

  // By-name answers of the A/B service.
  void onIdLoaded(const std::string& ssid);
  void onRemoteAbConfigGet(const std::string& data);
  bool ReceiveMessage(const std::string& method, const std::string& value) override;

  // The groups of one source: keys = {for everyone, for US devices, for
  // players past the tutorial}; the second is read only when the device's
  // country code starts with "US" (any case), the third only after the
  // tutorial. Non-empty values are kept, in that order.
  using Reader = std::function<std::string(const std::string& key)>;
  static Json::NamedValues ReadGroups(const char* tag, const std::array<std::string, 3>& keys, const Reader& read);
  // Public properties "abtest_type" = type and "listabtest" = [groups], then
  // "zvb_abtest"; nothing when there are no groups.
  static void Publish(int type, const Json::NamedValues& groups);
  // The two by-name answers of either service, delivered to its helper.
  template <class Helper>
  static bool Deliver(Helper& helper, const std::string& method, const std::string& value) {
    if (method == "onIdLoaded") {
      helper.onIdLoaded(value);
    } else if (method == "onRemoteAbConfigGet") {
      helper.onRemoteAbConfigGet(value);
    } else {
      return false;
    }
    return true;
  }

 protected:
  void Update() override;

 private:
  void AbTest();
};
