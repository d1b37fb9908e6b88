#pragma once
// .NET-style date and time patterns, culture-invariant: the custom letters
// (yyyy MM dd HH hh mm ss fff FFF tt ddd MMMM zzz K, quotes, \ and %) and the
// one-letter standard patterns ("d", "G", "o", "s", "u", ...). The empty
// pattern reads as "G". Names are the English ones, AM/PM, ":" and "/".
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace ZQGameFramework::Core {

// Formats the local time t, whose offset from UTC is offsetSeconds (for z, K,
// and the UTC patterns "r" and "U"). Throws std::invalid_argument on a
// malformed pattern (an unknown one-letter pattern, an open quote, more than
// seven f or F, a trailing \ or %, "%%").
std::string FormatDateTime(const engine::DateTime& t, int offsetSeconds, std::string_view pattern);

}  // namespace ZQGameFramework::Core
