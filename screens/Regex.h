#pragma once
// <regex> for the link labels. GCC 12 reports std::function members of the
// regex automaton as maybe uninitialised at -O1 (the sanitizer builds), a
// false alarm inside the library; clang has no such warning group.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
