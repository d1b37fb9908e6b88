#pragma once
// Object paths of the rating prompt's template "RateUI", below the root.
#include <string_view>

namespace RateUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kStars[] = {"Star1", "Star2", "Star3", "Star4", "Star5"};
inline constexpr std::string_view kNext = "Next";
// Below a star: its filled image.
inline constexpr std::string_view kStarFull = "Image";

inline constexpr std::string_view kAll[] = {kBg,       kTitle,        kText,         kStars[0],     kStars[1],
                                            kStars[2], kStars[3],     kStars[4],     kNext,         "Star1/Image",
                                            "Star2/Image", "Star3/Image", "Star4/Image", "Star5/Image"};
}  // namespace RateUIPaths
