#pragma once
// The smaller analytics fan-out: the TGA service and the data tester (the
// latter only once it has started), each send followed by a debug line with
// the tag "MainAnalytics". Values are typed as given: JsonProperty::Text keeps
// a text a text. Also the catalogue of the short Yandex codes of the
// interstitial moments. Main thread.
#include <string>
#include <vector>

#include "services/AdType.h"
#include "services/StringToJson.h"

class MainAnalytics {
 public:
  using Strings = std::vector<std::string>;

  static void TGAEvent(const std::string& eventStr, const std::string& propertyStr);
  // The empty property text when the key is empty.
  static void TGAEvent(const std::string& eventStr, const std::string& keyProperty,
                       const Json::JsonProperty& valueProperty);
  // The empty property text when either list is empty.
  static void TGAEvent(const std::string& eventStr, const Strings& keyProperty,
                       const std::vector<Json::JsonProperty>& valueProperty);
  static void TGAEventGroup(const std::string& eventStr, const Strings& keyProperty,
                            const std::vector<Json::GroupItem>& arrayList);

  static void TGAUserProperties(const std::string& property, const Json::JsonProperty& param);
  static void TGAUserProperties(const Strings& property, const std::vector<Json::JsonProperty>& param);
  static void TGAUserPropertiesOnece(const std::string& property, const Json::JsonProperty& param);
  static void TGAUserPropertiesGroup(const std::string& property, const std::vector<Json::ArrayElement>& itemArray);
  static void TGAEventPublicProperties(const std::string& property, const Json::JsonProperty& param);
  static void TGAEventPublicPropertiesGroup(const std::string& property,
                                            const std::vector<Json::ArrayElement>& itemArray);

  // The moments of an interstitial placement that carry a Yandex code.
  enum class AdMoment { Should, Shown, ShowStart, Click, Close };
  // The placement's code for that moment; "" for None.
  static const char* YandexAdCode(AdType type, AdMoment moment);
};
