#pragma once
// Object paths of the tracking guide's templates "ATTUI_EN", "ATTUI_CN" and
// "ATTUI_JP" (group and bundle "att"), below the root.
#include <string_view>

namespace ATTUIPaths {
inline constexpr std::string_view kBg = "bg";
inline constexpr std::string_view kPrivacyBtn = "bg/Button1";
inline constexpr std::string_view kAgreeBtn = "bg/Button2";

inline constexpr std::string_view kAll[] = {kBg, kPrivacyBtn, kAgreeBtn};
inline constexpr std::string_view kTemplates[] = {"ATTUI_EN", "ATTUI_CN", "ATTUI_JP"};
}  // namespace ATTUIPaths
