/*
 * Passes the session analytics' property texts on to the shared builders in StringToJson and the
 * Json namespace and keeps no state, so a change there reaches these callers too.
 */
#include "services/SessionStringToJson.h"

std::string SessionStringToJson::ToJson(const std::string& key, const Json::JsonProperty& value,
                                        bool isContaionSign) {
  return StringToJson::ToJson(key, value, isContaionSign);
}

std::string SessionStringToJson::ToJson(const Strings& keys, const std::vector<Json::JsonProperty>& values,
                                        bool isContaionSign) {
  return StringToJson::ToJson(keys, values, isContaionSign);
}

std::string SessionStringToJson::ToJson(const std::string& key, const std::vector<Json::JsonProperty>& valueArray,
                                        bool isContaionSign) {
  // The plain list is wrapped as one array property, so this goes through the single-value
  // overload and not the ArrayElement one.
  return StringToJson::ToJson(key, Json::JsonProperty(valueArray), isContaionSign);
}

std::string SessionStringToJson::ToJsonValueArray(const std::string& key, const std::map<int, int>& values) {
  return Json::ValueArrayText(key, values);
}

std::string SessionStringToJson::ToGroupJson(const Strings& keys, const std::vector<Json::GroupItem>& items) {
  // With false, a list that holds only named values comes out as [].
  return Json::GroupText(keys, items, false);
}
