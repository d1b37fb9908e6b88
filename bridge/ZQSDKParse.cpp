#include "bridge/ZQSDKParse.h"

namespace zqsdk_parse {
namespace {
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

bool TryParseInt32(std::string_view text, int32_t& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > int64_t{1} << 31) return false;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  out = static_cast<int32_t>(value);
  return true;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (true) {
    size_t cut = text.find(separator);
    parts.emplace_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return parts;
    text.remove_prefix(cut + 1);
  }
}

std::vector<std::string> SplitFields(std::string_view text, size_t count) {
  std::vector<std::string> fields;
  while (count > 1) {
    size_t cut = text.find('#');
    if (cut == std::string_view::npos) break;
    fields.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut + 1);
    --count;
  }
  fields.emplace_back(text);
  return fields;
}

}  // namespace zqsdk_parse
