/*
 * Ties the parts Show20UI looks up to the object names in its template, which must match character
 * for character.
 */
#pragma once
// Object paths of the milestone screen's template "Show20UI", below the root.
#include <string_view>

namespace Show20UIPaths {
// Entrance parts, in their order.
inline constexpr std::string_view kHight1 = "Hight";
inline constexpr std::string_view kHight2 = "Hight (1)";
inline constexpr std::string_view kItem = "Image";
// A child of the item image, so it scales along with it during the entrance.
inline constexpr std::string_view kItemText = "Image/Text";
inline constexpr std::string_view kStars1 = "Stars/Image";
inline constexpr std::string_view kStars2 = "Stars/Image (1)";
inline constexpr std::string_view kCaption = "Image (1)";
// The share button carries the numbered name and the close button the plain one; swapping the two
// strings would swap their actions.
inline constexpr std::string_view kShareBtn = "Button (1)";
inline constexpr std::string_view kShareText = "Button (1)/Text (1)";
inline constexpr std::string_view kCloseBtn = "Button";
inline constexpr std::string_view kOverTxt = "OverTxt";
inline constexpr std::string_view kDailyBar = "DailyBar";
inline constexpr std::string_view kDailyBarFill = "DailyBar/percenter";
// Indexed by tasks done minus one: the second task of a day animates "DailyBar/Image (3)". The
// numbers in the names are not the index.
inline constexpr std::string_view kMedals[] = {"DailyBar/Image (1)", "DailyBar/Image (3)", "DailyBar/Image (4)"};

inline constexpr std::string_view kAll[] = {kHight1,   kHight2,  kItem,      kItemText,    kStars1,
                                            kStars2,   kCaption, kShareBtn,  kShareText,   kCloseBtn,
                                            kOverTxt,  kDailyBar, kDailyBarFill, kMedals[0], kMedals[1],
                                            kMedals[2]};
}  // namespace Show20UIPaths
