/*
 * Holds the object names through which the bar's code reaches its template, in two groups with
 * different starting points. The first group is looked up from the root; the second needs the Rect
 * object as its parent and finds nothing from the root. The closing list repeats the second group
 * with "Rect/" in front, so a renamed object has to be changed in both places.
 */
#pragma once
// Object paths of the in-game bar's templates ("GameUI" and "GameUIBig"),
// below the root. Shared by the screen's code, the screen table and the tests.
#include <string_view>

namespace GameUIPaths {
inline constexpr std::string_view kRect = "Rect";
inline constexpr std::string_view kRect1 = "Rect1";
// Lies under Rect1, so it slides in with that bar and not with the score.
inline constexpr std::string_view kProgress = "Rect1/Progress";
inline constexpr std::string_view kProgressFill = "Rect1/Progress/Image";
inline constexpr std::string_view kMask = "Mask";
// Below kRect.
inline constexpr std::string_view kScore = "Score";
inline constexpr std::string_view kScoreText = "Score/Text";
// The caption; the number itself is the neighbouring "Text".
inline constexpr std::string_view kScoreLabel = "Score/txt";
inline constexpr std::string_view kBestScore = "BestScore";
inline constexpr std::string_view kBestScoreText = "BestScore/Text";
inline constexpr std::string_view kBestScoreLabel = "BestScore/txt";
inline constexpr std::string_view kPauseBtn = "PauseBtn";
// Also looked up again by GetGameUIItemPos() for its place on the screen.
inline constexpr std::string_view kItemImg = "Item/ItemImg";
inline constexpr std::string_view kItemNumTxt = "Item/ItemImg/Text";
inline constexpr std::string_view kItemCount = "Item/ItemCount";
// Shown in the daily challenge, where kScore and kBestScore are switched off.
inline constexpr std::string_view kDailyTarget = "DailyTarget";
inline constexpr std::string_view kTargetItemImg = "DailyTarget/ItemImg";
inline constexpr std::string_view kTargetItemNumTxt = "DailyTarget/ItemImg/Text";
inline constexpr std::string_view kTargetCount = "DailyTarget/ItemCount";
inline constexpr std::string_view kTargetLabel = "DailyTarget/txt";

// Every path, from the root.
inline constexpr std::string_view kAll[] = {
    kRect, kRect1, kProgress, kProgressFill, kMask,
    "Rect/Score", "Rect/Score/Text", "Rect/Score/txt", "Rect/BestScore", "Rect/BestScore/Text", "Rect/BestScore/txt",
    "Rect/PauseBtn", "Rect/Item/ItemImg", "Rect/Item/ItemImg/Text", "Rect/Item/ItemCount", "Rect/DailyTarget",
    "Rect/DailyTarget/ItemImg", "Rect/DailyTarget/ItemImg/Text", "Rect/DailyTarget/ItemCount",
    "Rect/DailyTarget/txt"};
}  // namespace GameUIPaths
