/*
 * Builds JSON property texts in two ways. The ToJson overloads and the value arrays fill a
 * JsonObject and print it, and ToJson then lets Signed drop the outer braces if the caller asks
 * for that. GroupText writes its text piece by piece instead, so that a value which already is an
 * object text can go in unquoted. Nothing is kept between calls, so their order is free.
 */
#include "services/StringToJson.h"

namespace Json {
namespace {

bool IsNestedObjectText(const JsonProperty& p) {
  if (p.Type() != JsonPropertyType::String) return false;
  const std::string& t = p.Value();
  // Only the outer characters are looked at, the content is not parsed. The size test has to come
  // first because front() and back() are undefined on an empty string.
  return t.size() >= 2 && t.front() == '{' && t.back() == '}';
}

// A value inside a grouped text: a nested object text goes in unquoted.
std::string GroupValueText(const JsonProperty& p) { return IsNestedObjectText(p) ? p.Value() : p.ToString(); }

JsonObject ObjectOf(const NamedValues& values) {
  JsonObject o;
  for (const auto& [name, value] : values) o.Set(name, value);
  return o;
}

}  // namespace

std::string Signed(std::string text, bool isContaionSign) {
  if (isContaionSign) return text;
  size_t first = text.find_first_not_of('{');
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of('}');
  // For "{}" first is 1 and last is 0, so the length is 0 and the result is empty.
  return text.substr(first, last - first + 1);
}

std::string ValueArrayText(const std::string& key, const std::map<int, int>& values) {
  // Starting from an empty vector makes this a list even when the map has no entries. The map
  // hands out its ids in ascending order, so {7: 1, 2: 5} lists id 2 first.
  JsonProperty list(std::vector<JsonProperty>{});
  for (const auto& [id, num] : values) {
    JsonObject item;
    item.Set("id", id);
    item.Set("num", num);
    list.Add(std::move(item));
  }
  JsonObject o;
  o.Set(key, std::move(list));
  return o.ToString();
}

std::string GroupText(const std::vector<std::string>& keys, const std::vector<GroupItem>& items,
                      bool elementsAsObjects) {
  std::string out = "{";
  // The shorter of the two lists sets the end; surplus keys or items are ignored.
  for (size_t i = 0; i < keys.size() && i < items.size(); ++i) {
    if (i) out += ",";
    out += QuoteText(keys[i]) + ": ";
    if (const auto* single = std::get_if<JsonProperty>(&items[i])) {
      out += GroupValueText(*single);
      continue;
    }
    out += "[";
    bool first = true;
    for (const ArrayElement& e : std::get<std::vector<ArrayElement>>(items[i])) {
      std::string text;
      if (const auto* value = std::get_if<JsonProperty>(&e))
        text = GroupValueText(*value);
      else if (elementsAsObjects)
        text = ObjectOf(std::get<NamedValues>(e)).ToString();
      else
        continue;
      // The flag, not the index, decides on the comma because elements can be skipped: named
      // values followed by 1 and 2 give [1, 2] when elementsAsObjects is false.
      if (!first) out += ", ";
      out += text;
      first = false;
    }
    out += "]";
  }
  return out + "}";
}

}  // namespace Json

std::string StringToJson::ToJson(const std::string& key, const Json::JsonProperty& value, bool isContaionSign) {
  Json::JsonObject o;
  o.Set(key, value);
  return Json::Signed(o.ToString(), isContaionSign);
}

std::string StringToJson::ToJson(const Strings& keys, const std::vector<Json::JsonProperty>& values,
                                 bool isContaionSign) {
  Json::JsonObject o;
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) o.Set(keys[i], values[i]);
  return Json::Signed(o.ToString(), isContaionSign);
}

std::string StringToJson::ToJson(const std::string& key, const std::vector<Json::ArrayElement>& valueArray,
                                 bool isContaionSign) {
  Json::JsonProperty list(std::vector<Json::JsonProperty>{});
  for (const Json::ArrayElement& e : valueArray) {
    if (const auto* value = std::get_if<Json::JsonProperty>(&e)) {
      list.Add(*value);
    } else {
      Json::JsonObject item;
      for (const auto& [name, v] : std::get<Json::NamedValues>(e)) item.Set(name, v);
      list.Add(std::move(item));
    }
  }
  // Signed is applied once, to the finished text, by the single-value overload.
  return ToJson(key, list, isContaionSign);
}

std::string StringToJson::ToJsonValueArray(const std::string& key, const std::map<int, int>& values) {
  return Json::ValueArrayText(key, values);
}

std::string StringToJson::ToGroupJson(const Strings& keys, const std::vector<Json::GroupItem>& items) {
  return Json::GroupText(keys, items, true);
}
