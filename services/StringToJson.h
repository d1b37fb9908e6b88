#pragma once
// Builders of the property texts the analytics channels receive, on the JSON
// text model. Values arrive as JsonProperty: JsonProperty("12") parses its text
// (the number 12), JsonProperty::Text("12") keeps it as the text 12.
//
//   StringToJson::ToJson("a", 1, true)   -> {"a": 1}
//   StringToJson::ToJson("a", 1, false)  -> "a": 1   (every leading "{" and trailing "}" dropped)
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/JsonObject.h"

namespace Json {
// Named values in their order, printed as one object.
using NamedValues = std::vector<std::pair<std::string, JsonProperty>>;
// One element of a value array: a value, or named values (printed as an object).
using ArrayElement = std::variant<JsonProperty, NamedValues>;
// One item of a grouped text: a single value, or a list of values.
using GroupItem = std::variant<JsonProperty, std::vector<ArrayElement>>;

// Drops every leading "{" and every trailing "}" unless isContaionSign.
std::string Signed(std::string text, bool isContaionSign);
// {"id": key, "num": value} objects under key, always with braces.
std::string ValueArrayText(const std::string& key, const std::map<int, int>& values);
// The grouped text: keys[i] with item i (a list as key: [values], a single
// value as key: value), joined by "," inside braces. A text value that is
// itself a JSON object text ("{...}") goes in as that object, not quoted.
// elementsAsObjects: named values become objects (else they are skipped).
std::string GroupText(const std::vector<std::string>& keys, const std::vector<GroupItem>& items,
                      bool elementsAsObjects);
}  // namespace Json

class StringToJson {
 public:
  using Strings = std::vector<std::string>;

  static std::string ToJson(const std::string& key, const Json::JsonProperty& value, bool isContaionSign);
  // keys[i] = values[i] for every i below both lengths.
  static std::string ToJson(const Strings& keys, const std::vector<Json::JsonProperty>& values,
                            bool isContaionSign);
  // key = [elements]; named values become objects.
  static std::string ToJson(const std::string& key, const std::vector<Json::ArrayElement>& valueArray,
                            bool isContaionSign);
  static std::string ToJsonValueArray(const std::string& key, const std::map<int, int>& values);
  static std::string ToGroupJson(const Strings& keys, const std::vector<Json::GroupItem>& items);
};
