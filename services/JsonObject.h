#pragma once
// The JSON text model of analytics properties: named properties (JsonObject)
// and single values of any kind (JsonProperty), a lenient parser for value
// texts and a printer with the fixed layout the analytics services receive:
//
//   {"a": 1,"b": "x","c": true}        members joined by "," without a blank
//   [1, 2]                             elements joined by ", "
//
// Texts are printed with '"', '\' and control characters escaped; a text
// without them prints as it is. Numbers are read and printed the same way in
// every locale ("." decimal point, "," group separators on input) and never
// hold NaN or an infinity. Failures throw Json::JsonError with the model's text.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Json {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class JsonPropertyType { String = 0, Object = 1, Array = 2, Number = 3, Bool = 4, Null = 5 };

class JsonProperty;

class JsonObject {
 public:
  using SetProperties = std::function<void(JsonObject&)>;

  JsonObject() = default;
  // Parses an object text ("{...}"); throws JsonError when it is not one.
  explicit JsonObject(std::string_view jsonString);
  explicit JsonObject(const SetProperties& callback);

  // The property of that name (compared ignoring ASCII case), or nullptr.
  JsonProperty* operator[](std::string_view name);
  const JsonProperty* operator[](std::string_view name) const;
  // Adds the property, or replaces the value of the one already there in
  // place, keeping its position and the spelling it was first set with.
  JsonProperty& Set(std::string_view name, JsonProperty value);

  std::vector<std::string> GetPropertyNames() const;
  void RemoveProperty(std::string_view name);
  // True while no property was ever set.
  bool IsNull() const { return !hasProperties_; }

  void Parse(std::string_view jsonString);
  std::string ToString() const;
  std::string ToString(std::string_view format) const;

 private:
  int IndexOf(std::string_view name) const;
  bool hasProperties_ = false;
  std::vector<std::string> names_;
  std::vector<JsonProperty> values_;
};

class JsonProperty {
 public:
  // The value of the current kind, as GetValue gives it.
  using AnyValue = std::variant<std::monostate, std::string, JsonObject, std::vector<JsonProperty>, double, bool>;

  // Null.
  JsonProperty() = default;
  // A value text, typed by Parse: "open" is the text open, "5" the number 5,
  // "\"5\"" the text 5, "true" a boolean.
  JsonProperty(std::string_view jsonString) { Parse(jsonString); }
  JsonProperty(const std::string& jsonString) { Parse(jsonString); }
  JsonProperty(const char* jsonString) { Parse(jsonString); }
  // Values, typed by SetValue.
  JsonProperty(std::nullptr_t) {}
  JsonProperty(bool value) { SetValue(value); }
  JsonProperty(int value) { SetValue(static_cast<double>(value)); }
  JsonProperty(int64_t value) { SetValue(static_cast<double>(value)); }
  JsonProperty(double value) { SetValue(value); }
  JsonProperty(JsonObject value) { SetValue(std::move(value)); }
  JsonProperty(std::vector<JsonProperty> value) { SetValue(std::move(value)); }
  // A text that stays text, whatever it holds.
  static JsonProperty Text(std::string value);

  void SetValue(std::nullptr_t);
  void SetValue(std::string value);
  void SetValue(std::vector<JsonProperty> value);
  void SetValue(JsonObject value);
  void SetValue(bool value);
  // Throws JsonError("错误的参数类型!") for NaN and infinities.
  void SetValue(double value);

  void Parse(std::string_view jsonString);
  static std::vector<JsonProperty> ParseArray(std::string_view jsonString);
  static JsonObject ParseObject(std::string_view jsonString);
  static std::string ParseString(std::string_view jsonString);

  // Array or Null only: appends an element made by SetValue/Parse (as the
  // constructors) and returns it; throws on any other kind.
  JsonProperty& Add(JsonProperty value);
  // Array: the element or nullptr past the end; other kinds: itself at 0.
  JsonProperty* operator[](size_t index);
  // Object: the member or nullptr; other kinds: nullptr.
  JsonProperty* operator[](std::string_view name);
  // Object only: adds or replaces a member; throws on any other kind.
  JsonProperty& Set(std::string_view name, JsonProperty value);

  JsonPropertyType Type() const { return type_; }
  const JsonObject& Object() const { return object_; }
  const std::string& Value() const { return value_; }
  double Number() const { return number_; }
  bool IsTrue() const { return type_ == JsonPropertyType::Bool && bool_; }
  // Array: its elements; other kinds: a list holding only this property.
  std::vector<JsonProperty> Items() const;
  // Array: its element count; other kinds: 1.
  int Count() const;
  AnyValue GetValue() const;
  void Clear();

  std::string ToString() const;
  std::string ToString(std::string_view format) const;

 private:
  JsonPropertyType type_ = JsonPropertyType::Null;
  std::string value_;
  JsonObject object_;
  std::vector<JsonProperty> list_;
  bool bool_ = false;
  double number_ = 0;
};

// Number text of the model: the whole text, blanks around it allowed, a sign,
// digits with "," group separators, a "." and an exponent; false for anything
// else, NaN, infinities and values out of range.
bool ParseNumber(std::string_view text, double& out);
// Integral values as their digits, others in the shortest form that reads back.
std::string FormatNumber(double value);
// A text between double quotes with '"', '\' and control characters escaped.
std::string QuoteText(std::string_view text);

}  // namespace Json
