/*
 * Reads, holds and prints JSON values for the analytics properties. The parsers are scanners that
 * cut a container into raw member or element texts and hand each to JsonProperty::Parse, which
 * decides its type and goes back into the scanners for nested containers. Printing recurses the
 * same way, with QuoteText and FormatNumber for the leaves. An object keeps its names and values
 * in two parallel lists, so insertion order is print order, and a property fills just the field
 * that belongs to its type.
 */
#include "services/JsonObject.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/utils/Utf8Text.h"

namespace Json {
namespace {

const char* const kWrongType = "错误的参数类型!";
const char* const kNotArray = "Json属性不是Array类型，无法添加元素!";
const char* const kNotObject = "Json属性不是对象类型!";
const char* const kBadArray = "无法解析Json Array对象!";
const char* const kBadObject = "传入文本不符合Json格式!";
const char* const kBadEscape = "Json文本的\\u转义需要四位十六进制数字!";

// Folds ASCII letters alone, without the locale, so the bytes of multi-byte UTF-8 characters
// compare exactly.
char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

char ClosingOf(char open) { return open == '[' ? ']' : '}'; }

bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hex digits at text[at], or throws.
unsigned ReadHex4(std::string_view text, size_t at) {
  if (at + 4 > text.size()) throw JsonError(kBadEscape);
  unsigned code = 0;
  for (size_t i = at; i < at + 4; ++i) {
    int v = HexValue(text[i]);
    if (v < 0) throw JsonError(kBadEscape);
    code = code * 16 + static_cast<unsigned>(v);
  }
  return code;
}

bool IsHighSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(unsigned c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// ------------------------------------------------------------------ numbers

bool ParseNumber(std::string_view text, double& out) {
  // Copies the accepted characters into a plain form for std::from_chars, which takes no blanks,
  // plus sign or group commas. " +1,234.50e2 " becomes "1234.50e2" and reads as 123450. Blanks
  // have to be allowed because array elements keep the one after the comma: "[1, 2]" yields " 2".
  size_t i = 0, n = text.size();
  while (i < n && IsNumberBlank(text[i])) ++i;
  while (n > i && IsNumberBlank(text[n - 1])) --n;
  std::string clean;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') clean += '-';
    ++i;
  }
  bool digits = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      clean += c;
      digits = true;
    } else if (c == ',' && digits) {
      continue;  // a group separator, only after the first digit
    } else {
      break;
    }
  }
  if (i < n && text[i] == '.') {
    clean += '.';
    for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      clean += text[i];
      digits = true;
    }
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, while "-" and "." fail.
  if (!digits) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    // The exponent is built aside and joined only when it has a digit. For "5e" the index stays on
    // the 'e', and the check for leftover text below rejects it.
    std::string exponent = "e";
    if (j < n && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    size_t first = j;
    while (j < n && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
    if (j > first) {
      clean += exponent;
      i = j;
    }
  }
  if (i != n) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // A value out of range for a double is reported through ec, so it returns false and leaves out
  // untouched.
  if (ec != std::errc() || end != clean.data() + clean.size() || !std::isfinite(value)) return false;
  out = value == 0 ? 0.0 : value;  // no negative zero
  return true;
}

std::string FormatNumber(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // Large enough for fixed notation: the biggest finite double has 309 digits, plus a sign.
  char buf[400];
  // Fixed notation keeps whole numbers free of an exponent: 1e20 prints as a 1 and twenty zeros.
  auto format = std::trunc(value) == value ? std::chars_format::fixed : std::chars_format::general;
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// ------------------------------------------------------------------ JsonObject

JsonObject::JsonObject(std::string_view jsonString) { Parse(jsonString); }

JsonObject::JsonObject(const SetProperties& callback) {
  if (callback) callback(*this);
}

int JsonObject::IndexOf(std::string_view name) const {
  // An index found here is valid for both names_ and values_, so every change has to add or remove
  // in both.
  for (size_t i = 0; i < names_.size(); ++i)
    if (SameName(names_[i], name)) return static_cast<int>(i);
  return -1;
}

JsonProperty* JsonObject::operator[](std::string_view name) {
  int i = IndexOf(name);
  // The pointer leads into values_, so adding or removing a property can invalidate it.
  return i < 0 ? nullptr : &values_[static_cast<size_t>(i)];
}

const JsonProperty* JsonObject::operator[](std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &values_[static_cast<size_t>(i)];
}

JsonProperty& JsonObject::Set(std::string_view name, JsonProperty value) {
  // Stays true after RemoveProperty, so IsNull tells "never set" and not "empty now".
  hasProperties_ = true;
  int i = IndexOf(name);
  if (i >= 0) return values_[static_cast<size_t>(i)] = std::move(value);
  names_.emplace_back(name);
  values_.push_back(std::move(value));
  return values_.back();
}

std::vector<std::string> JsonObject::GetPropertyNames() const { return names_; }

void JsonObject::RemoveProperty(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) return;
  names_.erase(names_.begin() + i);
  values_.erase(values_.begin() + i);
}

// One pass collects raw text in current. A colon outside brackets ends a name, a comma outside
// brackets ends a value, and closers holds the closing brackets still expected. For {"a": 1,"b":
// [1,2]} the first comma parses "1" into a; the comma inside the brackets is kept, and "[1,2]" is
// parsed into b after the loop. Properties the object already had stay unless the text names them
// again.
void JsonObject::Parse(std::string_view text) {
  // A lone "{" fails here too, since it cannot also end in "}", so the length below is at least 2.
  if (text.empty() || text.front() != '{' || text.back() != '}')
    throw JsonError(std::string(kBadObject) + std::string(text));
  std::string_view inner = text.substr(1, text.size() - 2);
  std::string current;
  std::vector<char> nameQuotes, closers;
  bool readingValue = false, inDoubleQuotes = false;
  // An index and not a pointer, because Set may move the values when the list grows.
  int last = -1;  // the property created last
  for (char c : inner) {
    if (c == ' ' && !inDoubleQuotes) continue;
    if (!readingValue && IsQuote(c)) {
      if (nameQuotes.empty()) {
        current.clear();
        nameQuotes.push_back(c);
        continue;
      }
      if (c == nameQuotes.back()) {
        nameQuotes.pop_back();
        continue;
      }
    }
    if (c == '"') {
      inDoubleQuotes = !inDoubleQuotes;
      current += c;
    } else if (c == ':' && nameQuotes.empty() && closers.empty() && !readingValue) {
      // Null marks a value not read yet; the check after the loop relies on it to parse the last
      // one, which has no comma behind it.
      Set(current, JsonProperty());
      // Looked up and not taken as the last position, since a repeated name reuses its old place:
      // {"a":1,"A":2} leaves one property, a, with 2.
      last = IndexOf(current);
      current.clear();
      readingValue = true;
    } else if ((c == '[' || c == '{') && nameQuotes.empty()) {
      closers.push_back(ClosingOf(c));
      current += c;
    } else if ((c == ']' || c == '}') && nameQuotes.empty()) {
      // A closing bracket with none open fails the whole text; properties set before it remain in
      // the object.
      if (closers.empty()) throw JsonError(std::string(kBadObject) + std::string(text));
      current += c;
      if (c == closers.back()) closers.pop_back();
    } else if (c == ',' && nameQuotes.empty() && closers.empty()) {
      if (last >= 0) values_[static_cast<size_t>(last)].Parse(current);
      current.clear();
      readingValue = false;
    } else {
      current += c;
    }
  }
  if (last >= 0 && !current.empty() && values_[static_cast<size_t>(last)].Type() == JsonPropertyType::Null)
    values_[static_cast<size_t>(last)].Parse(current);
}

std::string JsonObject::ToString() const {
  std::string out = "{";
  for (size_t i = 0; i < names_.size(); ++i) {
    if (i) out += ",";
    out += QuoteText(names_[i]);
    out += ": ";
    out += values_[i].ToString();
  }
  return out + "}";
}

std::string JsonObject::ToString(std::string_view) const { return ToString(); }

// ------------------------------------------------------------------ JsonProperty

JsonProperty JsonProperty::Text(std::string value) {
  JsonProperty p;
  p.SetValue(std::move(value));
  return p;
}

void JsonProperty::SetValue(std::nullptr_t) { Clear(); }

// The parameter is an object of its own, so Clear cannot destroy the new value even when it was
// copied from this property. The other overloads rely on the same.
void JsonProperty::SetValue(std::string value) {
  Clear();
  type_ = JsonPropertyType::String;
  value_ = std::move(value);
}

void JsonProperty::SetValue(std::vector<JsonProperty> value) {
  Clear();
  type_ = JsonPropertyType::Array;
  list_ = std::move(value);
}

void JsonProperty::SetValue(JsonObject value) {
  Clear();
  type_ = JsonPropertyType::Object;
  object_ = std::move(value);
}

void JsonProperty::SetValue(bool value) {
  Clear();
  type_ = JsonPropertyType::Bool;
  bool_ = value;
}

void JsonProperty::SetValue(double value) {
  // Tested before Clear, so a rejected number leaves the old value in place.
  if (!std::isfinite(value)) throw JsonError(kWrongType);
  Clear();
  type_ = JsonPropertyType::Number;
  // Turns negative zero into plain zero.
  number_ = value == 0 ? 0.0 : value;
}

// The order of tests decides the type: containers, quoted text, the exact lower-case words,
// numbers, and plain text for the rest. Quotes come before numbers, so "5" in quotes stays text
// while a bare 5 becomes a number.
void JsonProperty::Parse(std::string_view text) {
  if (text.empty()) return SetValue(std::string());
  // The elements are parsed before SetValue clears anything, so a JsonError leaves the property as
  // it was.
  if (text.front() == '[' && text.back() == ']') return SetValue(ParseArray(text));
  if (text.front() == '{' && text.back() == '}') return SetValue(ParseObject(text));
  if (IsQuote(text.front()) && text.back() == text.front()) {
    // A lone quote character is that character as text.
    return SetValue(text.size() == 1 ? std::string(text) : ParseString(text));
  }
  if (text == "true") return SetValue(true);
  if (text == "false") return SetValue(false);
  if (text == "null") return SetValue(nullptr);
  double number = 0;
  if (ParseNumber(text, number)) return SetValue(number);
  SetValue(std::string(text));
}

std::string JsonProperty::ParseString(std::string_view text) {
  std::string out;
  if (text.size() < 2) return out;
  // Drops the first and last character without looking at them; Parse has already matched the
  // quotes.
  std::string_view inner = text.substr(1, text.size() - 2);
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= inner.size()) break;  // a backslash at the end is dropped
    switch (inner[i]) {
      case '"': case '\'': case '/': case '\\': out += inner[i]; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned code = ReadHex4(inner, i + 1);
        // Leaves i on the last hex digit; the loop's own step moves past it.
        i += 4;
        if (IsHighSurrogate(code)) {
          // A pair makes one character; a half on its own is U+FFFD.
          if (i + 6 < inner.size() && inner[i + 1] == '\\' && inner[i + 2] == 'u') {
            unsigned low = ReadHex4(inner, i + 3);
            if (IsLowSurrogate(low)) {
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
              i += 6;
            } else {
              // Only the first escape is consumed here, so the second is decoded in the next
              // round.
              code = 0xFFFD;
            }
          } else {
            code = 0xFFFD;
          }
        } else if (IsLowSurrogate(code)) {
          code = 0xFFFD;
        }
        utils_text::AppendUtf8(out, static_cast<char32_t>(code));
        break;
      }
      default: break;  // an unknown escape drops both characters
    }
  }
  return out;
}

// Splits at commas outside quotes and brackets. For [1,"a,b",[2]] the first comma flushes 1, the
// closing quote flushes "a,b" with its quotes, and the closing bracket flushes [2], which gives
// three elements.
std::vector<JsonProperty> JsonProperty::ParseArray(std::string_view text) {
  std::vector<JsonProperty> items;
  std::string_view inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
  std::string element;
  std::vector<char> quotes, closers;
  bool escaped = false;
  auto flush = [&] {
    // Constructing from the raw text runs Parse, which types the element and recurses into nested
    // containers.
    items.emplace_back(element);
    element.clear();
  };
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (escaped) {
      // Keeps the escape as written, because ParseString decodes it later. It is tracked here so
      // that an escaped quote does not end the element.
      element += c;
      if (c == 'u') {
        size_t take = std::min<size_t>(4, inner.size() - i - 1);
        element.append(inner.substr(i + 1, take));
        i += take;
      }
      escaped = false;
    } else if (IsQuote(c) && quotes.empty() && closers.empty()) {
      // Replaces what was gathered, such as the blank after a comma, so the element starts with
      // its quote as Parse expects. The clear before an outer bracket does the same.
      element.assign(1, c);
      quotes.push_back(c);
    } else if (!quotes.empty() && c == '\\') {
      element += c;
      escaped = true;
    } else if (IsQuote(c) && !quotes.empty() && c == quotes.back() && closers.empty()) {
      element += c;
      flush();
      quotes.pop_back();
    } else if ((c == '[' || c == '{') && quotes.empty()) {
      if (closers.empty()) element.clear();
      element += c;
      closers.push_back(ClosingOf(c));
    } else if ((c == ']' || c == '}') && quotes.empty() && !closers.empty() && c == closers.back()) {
      element += c;
      closers.pop_back();
      if (closers.empty()) flush();
    } else if (c == ',' && quotes.empty() && closers.empty()) {
      // Quoted and nested elements were flushed at their closing character, so the comma after
      // them finds nothing to add. An empty slot adds nothing either: "[1,,2]" has two elements.
      if (!element.empty()) flush();
    } else {
      element += c;
    }
  }
  if (!quotes.empty() || !closers.empty()) throw JsonError(kBadArray);
  // The last bare element has no comma behind it.
  if (!element.empty()) flush();
  return items;
}

JsonObject JsonProperty::ParseObject(std::string_view text) { return JsonObject(text); }

JsonProperty& JsonProperty::Add(JsonProperty value) {
  if (type_ != JsonPropertyType::Array && type_ != JsonPropertyType::Null) throw JsonError(kNotArray);
  // Turns a Null into an array, so a default-constructed property can be filled directly. The
  // returned reference lasts until the list grows again.
  type_ = JsonPropertyType::Array;
  list_.push_back(std::move(value));
  return list_.back();
}

JsonProperty* JsonProperty::operator[](size_t index) {
  if (type_ == JsonPropertyType::Array) return index < list_.size() ? &list_[index] : nullptr;
  return index == 0 ? this : nullptr;
}

JsonProperty* JsonProperty::operator[](std::string_view name) {
  return type_ == JsonPropertyType::Object ? object_[name] : nullptr;
}

JsonProperty& JsonProperty::Set(std::string_view name, JsonProperty value) {
  if (type_ != JsonPropertyType::Object) throw JsonError(kNotObject);
  return object_.Set(name, std::move(value));
}

// Both branches return copies, so changing an item does not change this property.
std::vector<JsonProperty> JsonProperty::Items() const {
  if (type_ == JsonPropertyType::Array) return list_;
  return {*this};
}

int JsonProperty::Count() const {
  return type_ == JsonPropertyType::Array ? static_cast<int>(list_.size()) : 1;
}

// The variant holds a copy of the active field; Null gives std::monostate.
JsonProperty::AnyValue JsonProperty::GetValue() const {
  switch (type_) {
    case JsonPropertyType::String: return value_;
    case JsonPropertyType::Object: return object_;
    case JsonPropertyType::Array: return list_;
    case JsonPropertyType::Number: return number_;
    case JsonPropertyType::Bool: return bool_;
    case JsonPropertyType::Null: break;
  }
  return std::monostate{};
}

void JsonProperty::Clear() {
  type_ = JsonPropertyType::Null;
  value_.clear();
  // A fresh object also resets its record of ever having had a property.
  object_ = JsonObject();
  list_.clear();
  list_.shrink_to_fit();
  bool_ = false;
  number_ = 0;
}

std::string JsonProperty::ToString() const {
  switch (type_) {
    // The quotes keep the text 5 apart from the number 5 when the output is parsed again.
    case JsonPropertyType::String: return QuoteText(value_);
    case JsonPropertyType::Object: return object_.ToString();
    case JsonPropertyType::Array: {
      std::string out = "[";
      for (size_t i = 0; i < list_.size(); ++i) {
        if (i) out += ", ";
        out += list_[i].ToString();
      }
      return out + "]";
    }
    case JsonPropertyType::Number: return FormatNumber(number_);
    case JsonPropertyType::Bool: return bool_ ? "true" : "false";
    case JsonPropertyType::Null: break;
  }
  return "null";
}

// The format argument has no effect on the output.
std::string JsonProperty::ToString(std::string_view) const { return ToString(); }

}  // namespace Json
