#pragma once
// Object paths of the offline notice's template "InternetOffUI", below the root.
#include <string_view>

namespace InternetOffUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kTitle = "Bg/Text (1)";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kCloseBtn = "CloseBtn";
inline constexpr std::string_view kSetBtn = "SetBtn";
inline constexpr std::string_view kSetLabel = "SetBtn/Txt";

inline constexpr std::string_view kAll[] = {kBg, kTitle, kText, kCloseBtn, kSetBtn, kSetLabel};
}  // namespace InternetOffUIPaths
