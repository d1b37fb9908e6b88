#pragma once
// Reading native answers: the integer rule and the "#" fields.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zqsdk_parse {

// A decimal 32-bit integer: optional surrounding white space (space, tab,
// line feed, vertical tab, form feed, carriage return), at most one leading
// "+" or "-", then one or more ASCII digits within the 32-bit range.
// Anything else fails and leaves out unchanged.
bool TryParseInt32(std::string_view text, int32_t& out);

// Splits at every separator; empty parts count ("" gives one empty part).
std::vector<std::string> Split(std::string_view text, char separator);

// The first count - 1 fields split at "#", the last one the rest of the text
// ("#" included); fewer fields when the text has fewer.
std::vector<std::string> SplitFields(std::string_view text, size_t count);

}  // namespace zqsdk_parse
