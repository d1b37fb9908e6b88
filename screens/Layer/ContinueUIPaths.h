#pragma once
// Object paths of the continue offer's template "ContinueUI", below the root.
#include <string_view>

namespace ContinueUIPaths {
inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kItem = "Item";
inline constexpr std::string_view kItemText = "Item/Text";
inline constexpr std::string_view kProgressBar = "Image";
inline constexpr std::string_view kContinue = "Continue";
inline constexpr std::string_view kClose = "Close";
inline constexpr std::string_view kHeart1 = "Heart1";
inline constexpr std::string_view kHeart2 = "Heart2";
// Below a heart: its filled image.
inline constexpr std::string_view kHeartImage = "Image";
// Below the continue button: the video icon and its label.
inline constexpr std::string_view kVideoIcon = "Vedio/Image";
inline constexpr std::string_view kVideoLabel = "Vedio/Text";

inline constexpr std::string_view kAll[] = {kTitle,  kItem,         kItemText,           kProgressBar,
                                            kContinue, kClose,      kHeart1,             kHeart2,
                                            "Heart1/Image", "Heart2/Image", "Continue/Vedio/Image",
                                            "Continue/Vedio/Text"};
}  // namespace ContinueUIPaths
