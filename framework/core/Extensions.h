#pragma once
// The framework's own parse and date helpers, culture-invariant whatever the
// process locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace ZQGameFramework::Core::Extensions {

// A 64-bit integer: optional white space around, an optional leading + or -,
// then decimal digits. Throws std::invalid_argument on other text and
// std::out_of_range on a value outside 64 bits.
int64_t LongParse(std::string_view s);

// The current local time (engine clock) in a .NET-style pattern (see
// DateTimeFormat.h). A malformed pattern is logged and gives "".
std::string DateTimeNowToString(std::string_view fomart);

}  // namespace ZQGameFramework::Core::Extensions
