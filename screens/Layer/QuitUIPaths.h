#pragma once
// Object paths of the quit question's template "QuitUI", below the root.
#include <string_view>

namespace QuitUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kTitle = "Bg/Text";  // every label under it shows the title
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kContinueBtn = "ContinueBtn";
inline constexpr std::string_view kQuitBtn = "QuitBtn";
// Below a button: its label.
inline constexpr std::string_view kLabel = "Text";

inline constexpr std::string_view kAll[] = {kBg, kTitle, kText, kContinueBtn, kQuitBtn, "ContinueBtn/Text",
                                            "QuitBtn/Text"};
}  // namespace QuitUIPaths
