/*
 * Gives NewGameUI its part paths as compile-time constants, with kAll listing the same seven for
 * code that walks them. A label or icon path repeats its button's name, so renaming a button in
 * the template changes three strings here.
 */
#pragma once
// Object paths of the resume question's template "NewGameUI", below the root.
#include <string_view>

namespace NewGameUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kContinueBtn = "ContinueBtn";
inline constexpr std::string_view kNewGameBtn = "NewGameBtn";
inline constexpr std::string_view kContinueLabel = "ContinueBtn/Txt";
inline constexpr std::string_view kContinueIcon = "ContinueBtn/Image2";
inline constexpr std::string_view kNewGameLabel = "NewGameBtn/Txt";
inline constexpr std::string_view kNewGameIcon = "NewGameBtn/Image";

inline constexpr std::string_view kAll[] = {kBg,           kContinueBtn,  kNewGameBtn,  kContinueLabel,
                                            kContinueIcon, kNewGameLabel, kNewGameIcon};
}  // namespace NewGameUIPaths
