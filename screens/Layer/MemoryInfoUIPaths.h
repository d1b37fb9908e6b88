#pragma once
// Object paths of the low-memory notice's template "MemoryInfoUI", below the root.
#include <string_view>

namespace MemoryInfoUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kOKBtn = "OKBtn";
inline constexpr std::string_view kOKLabel = "OKBtn/Text";
inline constexpr std::string_view kCloseBtn = "CloseBtn";
inline constexpr std::string_view kTitle = "title";
inline constexpr std::string_view kContent = "content";

inline constexpr std::string_view kAll[] = {kBg, kOKBtn, kOKLabel, kCloseBtn, kTitle, kContent};
}  // namespace MemoryInfoUIPaths
