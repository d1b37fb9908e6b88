#pragma once
// Object paths of the consent screen's template "ATTUI_New" (group and bundle
// "att"), below the root.
#include <string_view>

namespace WelcomeUIPaths {
inline constexpr std::string_view kBg = "bg";
inline constexpr std::string_view kTip = "bg/Tip1";  // the link label
inline constexpr std::string_view kAcceptBtn = "bg/Button2";
inline constexpr std::string_view kTitle = "bg/title";

inline constexpr std::string_view kAll[] = {kBg, kTip, kAcceptBtn, kTitle};
}  // namespace WelcomeUIPaths
