/*
 * Forwards events, user properties and config reads to the native data tester, and handles the
 * answers it sends back by name. The forwarders and getters share the isStart flag, which Init or
 * Launch raises. The first config answer reads the A/B groups into keyValues, publishes them as
 * type 1 and raises IsRemoteAbConfigGet, which ZQSABTestHelper::Update polls before it merges both
 * helpers' groups.
 */
#include "services/ZQDataTesterHelper.h"

#include "bridge/ZQDataTestWrapper.h"
#include "bridge/ZQSDK.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "framework/core/ZQGFHelper.h"
#include "services/ZQSABTestHelper.h"

using ZQGameFramework::Core::ZQGFHelper;

std::string ZQDataTesterHelper::appid() { return engine::Settings::GetString("dataTesterAppId"); }

void ZQDataTesterHelper::Init() { isStart = true; }

void ZQDataTesterHelper::AppLogEvent(const std::string& eventName, const std::string& eventProperties) {
  // A call made before the start is dropped, not queued for later; the property setters below do
  // the same.
  if (isStart) ZQDataTestWrapper::OnEventV3(eventName, eventProperties);
}

void ZQDataTesterHelper::SetAppLogEventPublicProperties(const std::string& properties) {
  if (isStart) ZQDataTestWrapper::SetHeaderInfo(properties);
}

void ZQDataTesterHelper::SetAppLogUserProperties(const std::string& properties) {
  if (isStart) ZQDataTestWrapper::ProfileSet(properties);
}

void ZQDataTesterHelper::SetAppLogUserPropertiesOnce(const std::string& properties) {
  if (isStart) ZQDataTestWrapper::ProfileSetOnce(properties);
}

std::string ZQDataTesterHelper::GetAbConfigToString(const std::string& key, const std::string& def) {
  // Before the start the caller gets its own default, which looks the same as a real answer of
  // that value.
  return isStart ? ZQDataTestWrapper::GetAbConfigToString(key, def) : def;
}

int ZQDataTesterHelper::GetAbConfigToInt(const std::string& key, int def) {
  return isStart ? ZQDataTestWrapper::GetAbConfigToInt(key, def) : def;
}

double ZQDataTesterHelper::GetAbConfigToDouble(const std::string& key, double def) {
  return isStart ? ZQDataTestWrapper::GetAbConfigToDouble(key, def) : def;
}

std::string ZQDataTesterHelper::GetAllAbTestConfigs() {
  return isStart ? ZQDataTestWrapper::GetAllAbTestConfigs() : "";
}

std::string ZQDataTesterHelper::GetSsid() { return isStart ? ZQDataTestWrapper::GetSsid() : ""; }

void ZQDataTesterHelper::Launch() {
  ZQGFHelper::DebugLog(TAG, "Launch");
  // This call does not depend on isStart; it raises the flag itself once the native Init has
  // returned.
  ZQDataTestWrapper::Init(appid(), "android", true);
  isStart = true;
}

void ZQDataTesterHelper::onIdLoaded(const std::string& ssid) {
  // The id identifies the player: it goes to analytics only.
  ZQGFHelper::DebugLog(TAG, "onIdLoaded : (" + std::to_string(ssid.size()) + " characters)");
  // Text keeps an id made of digits, such as "123", from being parsed into the number 123.
  std::string text = StringToJson::ToJson("DataTester_ID", Json::JsonProperty::Text(ssid), true);
  ZQSDK::setTGAUserProperties(text);
  if (isStart) ZQDataTestWrapper::ProfileSet(text);
}

void ZQDataTesterHelper::onRemoteAbConfigGet(const std::string& data) {
  ZQGFHelper::DebugLog(TAG, "onRemoteAbConfigGet : " + data);
  engine::Log::Info("ZQDataTesterHelper:onRemoteAbConfigGet:" + data);
  // Later answers are logged but do not read or publish the groups again.
  if (IsRemoteAbConfigGet) return;
  AbTest();
  // Raised after AbTest, so whoever sees the flag finds keyValues already filled.
  IsRemoteAbConfigGet = true;
}

void ZQDataTesterHelper::AbTest() {
  // The empty default marks a group without a value, and ReadGroups leaves such groups out. The
  // result replaces keyValues instead of adding to it.
  keyValues = ZQSABTestHelper::ReadGroups(TAG, {"aatest_all", "aatest_localus", "aatest_olduser"},
                                          [this](const std::string& key) { return GetAbConfigToString(key, ""); });
  ZQSABTestHelper::Publish(1, keyValues);
}

bool ZQDataTesterHelper::ReceiveMessage(const std::string& method, const std::string& value) {
  return ZQSABTestHelper::Deliver(*this, method, value);
}
