#pragma once
// The native data tester's receiver and forwarder. The data tester delivers
// onIdLoaded(ssid) and onRemoteAbConfigGet(data) by name to this object; its
// first config answer reports the tester's A/B groups once. The forwarders
// reach the data tester only once this component has started (it starts when
// it wakes). The ssid goes to analytics but never into a log. Created at start
// and alive for the whole run; main thread.
#include <string>

#include "engine/platform/MessageReceiver.h"
#include "framework/core/MonoSingleton.h"
#include "services/StringToJson.h"

class ZQDataTesterHelper : public ZQGameFramework::Core::MonoSingleton<ZQDataTesterHelper>,
                           public engine::MessageReceiver {
 public:
  static constexpr const char* TAG = "ZQDataTesterHelper";
  // The data tester's application id (setting "dataTesterAppId").
  static std::string appid();

  bool IsRemoteAbConfigGet = false;
  bool isStart = false;
  // The groups found by the config answer, in the order found.
  Json::NamedValues keyValues;

  void AppLogEvent(const std::string& eventName, const std::string& eventProperties);
  void SetAppLogEventPublicProperties(const std::string& properties);
  void SetAppLogUserProperties(const std::string& properties);
  void SetAppLogUserPropertiesOnce(const std::string& properties);

  std::string GetAbConfigToString(const std::string& key, const std::string& def);
  int GetAbConfigToInt(const std::string& key, int def);
  double GetAbConfigToDouble(const std::string& key, double def);
  std::string GetAllAbTestConfigs();
  std::string GetSsid();
  const Json::NamedValues& GetKeyValuePairs() const { return keyValues; }
  void Launch();

  // By-name answers of the data tester.
  void onIdLoaded(const std::string& ssid);
  void onRemoteAbConfigGet(const std::string& data);
  bool ReceiveMessage(const std::string& method, const std::string& value) override;

 protected:
  void Init() override;

 private:
  void AbTest();
};
