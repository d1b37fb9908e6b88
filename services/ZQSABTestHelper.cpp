/*
 * Reads the A/B test groups and reports them to analytics, with ReadGroups and Publish shared with
 * ZQDataTesterHelper. This helper's own first config answer is published as type 2. Update then
 * polls until both helpers have had their answer, adds the tester's groups to its own and
 * publishes the union once as type 3.
 */
#include "services/ZQSABTestHelper.h"

#include <algorithm>
#include <cctype>

#include "bridge/ZQDataTestWrapper.h"
#include "engine/core/Runtime.h"
#include "framework/core/ZQGFHelper.h"
#include "game/RuntimeParam.h"
#include "services/MainAnalytics.h"
#include "services/SDKManager.h"
#include "services/ZQDataTesterHelper.h"

using ZQGameFramework::Core::ZQGFHelper;

int ZQSABTestHelper::GetAbConfigToInt(const std::string& key, int def) {
  return ZQSABTestWrapper::GetAbConfigToInt(key, def);
}

std::string ZQSABTestHelper::GetAbConfigToString(const std::string& key, const std::string& def) {
  return ZQSABTestWrapper::GetAbConfigToString(key, def);
}

void ZQSABTestHelper::onIdLoaded(const std::string& ssid) {
  // The id identifies the player: it is not logged.
  ZQGFHelper::DebugLog(TAG, "onIdLoaded : (" + std::to_string(ssid.size()) + " characters)");
}

void ZQSABTestHelper::onRemoteAbConfigGet(const std::string& data) {
  ZQGFHelper::DebugLog(TAG, "onRemoteAbConfigGet : " + data);
  if (IsRemoteAbConfigGet) return;
  AbTest();
  IsRemoteAbConfigGet = true;
}

bool ZQSABTestHelper::ReceiveMessage(const std::string& method, const std::string& value) {
  return ZQSABTestHelper::Deliver(*this, method, value);
}

void ZQSABTestHelper::AbTest() {
  keyValues = ReadGroups(TAG, {"aatest_zq_all", "aatest_zq_localus", "aatest_zq_olduser"},
                         [](const std::string& key) { return ZQSABTestWrapper::GetAbConfigToString(key, ""); });
  Publish(2, keyValues);
}

Json::NamedValues ZQSABTestHelper::ReadGroups(const char* tag, const std::array<std::string, 3>& keys,
                                              const Reader& read) {
  Json::NamedValues groups;
  auto keep = [&](const std::string& key, const std::string& value) {
    // Empty values are left out, so the result can hold from zero to three groups.
    if (!value.empty()) groups.emplace_back(key, Json::JsonProperty::Text(value));
  };
  keep(keys[0], read(keys[0]));
  std::string country = SDKManager::GetCountryCode();
  // Upper case lets "us" match as well as "US". The unsigned char parameter matters because
  // toupper is undefined for negative char values.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (country.starts_with("US")) {
    std::string value = read(keys[1]);
    ZQGFHelper::DebugLog(tag, keys[1] + " : " + value);
    keep(keys[1], value);
  }
  // The third group is read only when TutorialOff() holds, whatever the country.
  if (RuntimeParam::GetInstance().TutorialOff()) {
    std::string value = read(keys[2]);
    ZQGFHelper::DebugLog(tag, keys[2] + " : " + value);
    keep(keys[2], value);
  }
  return groups;
}

void ZQSABTestHelper::Publish(int type, const Json::NamedValues& groups) {
  // Without groups nothing is sent, and the abtest_type property keeps its earlier value.
  if (groups.empty()) return;
  MainAnalytics::TGAEventPublicProperties("abtest_type", type);
  MainAnalytics::TGAEventPublicPropertiesGroup("listabtest", {groups});
  // The event's own property text is empty; the type and the groups are set as public properties
  // beforehand, so this call has to stay last.
  MainAnalytics::TGAEvent("zvb_abtest", "");
}

void ZQSABTestHelper::Update() {
  if (!canUpdate) return;
  // The check runs on the frame after the timer drops below zero: from 1 with frames of 0.4 s it
  // goes 0.6, 0.2, -0.2, and the fourth frame checks.
  if (timer >= 0) {
    timer -= engine::Time::deltaTime();
    return;
  }
  timer = 1;
  ZQDataTesterHelper* tester = ZQDataTesterHelper::GetInstance();
  if (!IsRemoteAbConfigGet || !tester->IsRemoteAbConfigGet) return;
  // Polling ends here for good, even if the merged list is empty and Publish sends nothing.
  canUpdate = false;
  // A reference, so the tester's groups are added to keyValues itself. On an equal key this
  // helper's value stays.
  Json::NamedValues& merged = keyValues;
  for (const auto& entry : tester->keyValues) {
    const auto& key = entry.first;  // named, not bound: the lambda below captures it
    const auto& value = entry.second;
    auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& kv) { return kv.first == key; });
    if (same == merged.end()) merged.emplace_back(key, value);
  }
  Publish(3, merged);
}
