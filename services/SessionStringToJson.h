#pragma once
// The session analytics' copy of the property-text builders: the same
// operations and results as StringToJson, except that its value arrays take
// plain values only (named values are left out).
#include "services/StringToJson.h"

class SessionStringToJson {
 public:
  using Strings = std::vector<std::string>;

  static std::string ToJson(const std::string& key, const Json::JsonProperty& value, bool isContaionSign);
  static std::string ToJson(const Strings& keys, const std::vector<Json::JsonProperty>& values,
                            bool isContaionSign);
  static std::string ToJson(const std::string& key, const std::vector<Json::JsonProperty>& valueArray,
                            bool isContaionSign);
  static std::string ToJsonValueArray(const std::string& key, const std::map<int, int>& values);
  static std::string ToGroupJson(const Strings& keys, const std::vector<Json::GroupItem>& items);
};
