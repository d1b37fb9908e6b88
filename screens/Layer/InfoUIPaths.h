#pragma once
// Object paths of the information dialog's template "InfoUI", below the root.
#include <string_view>

namespace InfoUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kTitle = "title";
inline constexpr std::string_view kContent = "content";
inline constexpr std::string_view kImg = "Img";
inline constexpr std::string_view kOKBtn = "OKBtn";
inline constexpr std::string_view kOKLabel = "OKBtn/Text";
inline constexpr std::string_view kCloseBtn = "CloseBtn";

inline constexpr std::string_view kAll[] = {kBg, kTitle, kContent, kImg, kOKBtn, kOKLabel, kCloseBtn};
}  // namespace InfoUIPaths
