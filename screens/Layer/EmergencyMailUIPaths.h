#pragma once
// Object paths of the support-mail screen's template "EmergencyMail", below
// the root. The screen itself finds its button and labels by order (the
// first button, the first and second label under the root); these are the
// names the template gives them.
#include <string_view>

namespace EmergencyMailUIPaths {
inline constexpr std::string_view kSlowText = "Bg/Text";    // the first label
inline constexpr std::string_view kHelpText = "Bg/Text2";   // the second label
inline constexpr std::string_view kMailBtn = "Bg/MailBtn";  // the first button

inline constexpr std::string_view kAll[] = {kSlowText, kHelpText, kMailBtn};
}  // namespace EmergencyMailUIPaths
