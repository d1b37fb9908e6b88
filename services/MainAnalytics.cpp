/*
 * Turns analytics calls into JSON text and hands that text to the TGA bridge, then to the data
 * tester, then to the debug log. The public methods build the text with StringToJson and pass it
 * to one of three helpers, for events, user properties or public properties. The text is built
 * before the first send, and nothing is caught here, so an exception from StringToJson reaches the
 * caller with nothing sent. The Yandex code lookup stands apart: it reads a constant table and
 * sends nothing.
 */
#include "services/MainAnalytics.h"

#include "bridge/ZQSDK.h"
#include "framework/core/ZQGFHelper.h"
#include "services/ZQDataTesterHelper.h"

namespace {
using ZQGameFramework::Core::ZQGFHelper;
const char* const kTag = "MainAnalytics";

// The data tester's forwarders pass only once it has started.
ZQDataTesterHelper& Tester() { return *ZQDataTesterHelper::GetInstance(); }

// The text goes out exactly as given, and an empty one is sent too, so an event without properties
// still reaches both services.
void SendEvent(const std::string& eventStr, const std::string& text) {
  ZQSDK::TGAEvent(eventStr, text);
  Tester().AppLogEvent(eventStr, text);
  ZQGFHelper::DebugLog(kTag, "Event:" + eventStr + ":" + text);
}

void SendUser(const std::string& text) {
  ZQSDK::setTGAUserProperties(text);
  Tester().SetAppLogUserProperties(text);
  ZQGFHelper::DebugLog(kTag, "UserProperties:" + text);
}

void SendPublic(const std::string& text) {
  ZQSDK::setTGAEventPublicProperties(text);
  Tester().SetAppLogEventPublicProperties(text);
  ZQGFHelper::DebugLog(kTag, "PublicProperties:" + text);
}
}  // namespace

void MainAnalytics::TGAEvent(const std::string& eventStr, const std::string& propertyStr) {
  SendEvent(eventStr, propertyStr);
}

void MainAnalytics::TGAEvent(const std::string& eventStr, const std::string& keyProperty,
                             const Json::JsonProperty& valueProperty) {
  // An empty key drops the value but not the event.
  SendEvent(eventStr, keyProperty.empty() ? "" : StringToJson::ToJson(keyProperty, valueProperty, true));
}

void MainAnalytics::TGAEvent(const std::string& eventStr, const Strings& keyProperty,
                             const std::vector<Json::JsonProperty>& valueProperty) {
  // Only emptiness is checked; lists of unequal length go to ToJson as they are.
  bool missing = keyProperty.empty() || valueProperty.empty();
  SendEvent(eventStr, missing ? "" : StringToJson::ToJson(keyProperty, valueProperty, true));
}

void MainAnalytics::TGAEventGroup(const std::string& eventStr, const Strings& keyProperty,
                                  const std::vector<Json::GroupItem>& arrayList) {
  // Unlike the list overload above, empty lists are not caught here but handed to ToGroupJson.
  SendEvent(eventStr, StringToJson::ToGroupJson(keyProperty, arrayList));
}

void MainAnalytics::TGAUserProperties(const std::string& property, const Json::JsonProperty& param) {
  SendUser(StringToJson::ToJson(property, param, true));
}

void MainAnalytics::TGAUserProperties(const Strings& property, const std::vector<Json::JsonProperty>& param) {
  SendUser(StringToJson::ToJson(property, param, true));
}

void MainAnalytics::TGAUserPropertiesOnece(const std::string& property, const Json::JsonProperty& param) {
  // Cannot go through SendUser, because both services have a separate call for set-once
  // properties. The log label is the same as for ordinary user properties.
  std::string text = StringToJson::ToJson(property, param, true);
  ZQSDK::setTGAUserPropertiesOnce(text);
  Tester().SetAppLogUserPropertiesOnce(text);
  ZQGFHelper::DebugLog(kTag, "UserProperties:" + text);
}

void MainAnalytics::TGAUserPropertiesGroup(const std::string& property,
                                           const std::vector<Json::ArrayElement>& itemArray) {
  SendUser(StringToJson::ToJson(property, itemArray, true));
}

void MainAnalytics::TGAEventPublicProperties(const std::string& property, const Json::JsonProperty& param) {
  SendPublic(StringToJson::ToJson(property, param, true));
}

void MainAnalytics::TGAEventPublicPropertiesGroup(const std::string& property,
                                                  const std::vector<Json::ArrayElement>& itemArray) {
  SendPublic(StringToJson::ToJson(property, itemArray, true));
}

// The result points at constant text that lives as long as the program, so the caller must not
// free it.
const char* MainAnalytics::YandexAdCode(AdType type, AdMoment moment) {
  // Rows by placement Open .. DailyFail; columns should, shown, show start, click, close.
  static const char* const kCodes[9][5] = {
      {"W", "N", "AO", "AF", "AAL"},  {"T", "I", "AL", "AC", "AAI"},  {"X", "O", "AP", "AG", "AAM"},
      {"Y", "P", "AQ", "AH", "AAN"},  {"U", "L", "AM", "AD", "AAJ"},  {"V", "M", "AN", "AE", "AAK"},
      {"Z", "Q", "AR", "AI", "AAO"},  {"AA", "R", "AS", "J", "AAP"},  {"AB", "S", "AT", "AK", "AAQ"},
  };
  // Rows start at the type with value 1, so value 0 gives row -1 and ends in the empty text. Type
  // value 2 with Click (column 3) reads row 1, column 3: "AC".
  int row = static_cast<int>(type) - 1;
  int column = static_cast<int>(moment);
  // An enum can hold a cast number outside its names, so both indexes are checked before the table
  // is read. A new placement or moment needs a larger table and new limits here.
  if (row < 0 || row >= 9 || column < 0 || column >= 5) return "";
  return kCodes[row][column];
}
