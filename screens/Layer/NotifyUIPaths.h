#pragma once
// Object paths of the notification prompt's template "NotifyUI", below the root.
#include <string_view>

namespace NotifyUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kText1 = "Text1";
inline constexpr std::string_view kYesBtn = "YesBtn";
inline constexpr std::string_view kNoBtn = "NoBtn";
inline constexpr std::string_view kYesText = "YesBtn/Text";
inline constexpr std::string_view kNoText = "NoBtn/Text";

inline constexpr std::string_view kAll[] = {kBg, kText, kText1, kYesBtn, kNoBtn, kYesText, kNoText};
}  // namespace NotifyUIPaths
