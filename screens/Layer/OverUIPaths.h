/*
 * Names the objects of the results screen as compile-time strings, giving the way down from the
 * root with a slash between parent and child. Paths under one box, button or overlay repeat its
 * name as their prefix, so renaming a parent means changing the paths below it too. kAll gathers
 * the paths into one list.
 */
#pragma once
// Object paths of the results screen's template "OverUI", below the root.
#include <string_view>

namespace OverUIPaths {
inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kTitleText = "Title/Text";
inline constexpr std::string_view kScoreBox = "Rect1";
inline constexpr std::string_view kScoreText = "Rect1/Text";
inline constexpr std::string_view kScoreLabel = "Rect1/Score";
inline constexpr std::string_view kBestBox = "Rect2";
inline constexpr std::string_view kBestText = "Rect2/Text";
inline constexpr std::string_view kBestLabel = "Rect2/BestScore";
// The box numbers follow no sequence: Rect5 comes before Rect4 and there is no Rect3, so go by the
// constant and not by the number.
inline constexpr std::string_view kCountBox = "Rect5";
inline constexpr std::string_view kCountText = "Rect5/Text";
inline constexpr std::string_view kItemImg = "Rect5/Image";
// Three levels deep: this text belongs to the image, while kCountText is a separate text directly
// in the box.
inline constexpr std::string_view kItemText = "Rect5/Image/Text";
inline constexpr std::string_view kDifficultBox = "Rect4";
inline constexpr std::string_view kDifficultLabel = "Rect4/Text";
inline constexpr std::string_view kSelectImg = "Rect4/Image";
inline constexpr std::string_view kDifficult1 = "Rect4/img1";
inline constexpr std::string_view kDifficult2 = "Rect4/img2";
inline constexpr std::string_view kDifficult3 = "Rect4/img3";
inline constexpr std::string_view kReplayBtn = "ReplayBtn";
inline constexpr std::string_view kDailyBtn = "DailyChangeBtn";
inline constexpr std::string_view kDailyBtnText = "DailyChangeBtn/Text";
// The daily button's lock mask: an image, a fading group and the unlock animation.
inline constexpr std::string_view kDailyMask = "DailyChangeBtn/Mask";
// The parent is "BtnRoots" here but "BtnRoot" in the pause menu, so these paths can't be copied
// between the two.
inline constexpr std::string_view kEmailBtn = "BtnRoots/EmailBtn";
inline constexpr std::string_view kHomeBtn = "BtnRoots/HomeBtn";
inline constexpr std::string_view kShareBtn = "BtnRoots/ShareBtn";
inline constexpr std::string_view kRankBtn = "BtnRoots/RankBtn";
// The dimmer behind the trophy (a fading group).
inline constexpr std::string_view kMask = "Mask";
inline constexpr std::string_view kJiangbei = "Jiangbei";
inline constexpr std::string_view kJiangbeiYinying = "Jiangbei/jiangbeiYinying";
// Differs from its parent's name only in the small first letter.
inline constexpr std::string_view kJiangbeiImg = "Jiangbei/jiangbei";
// The space and brackets in "Hight (1)" are part of the object's name.
inline constexpr std::string_view kHights[] = {"Jiangbei/Hight", "Jiangbei/Hight (1)", "Jiangbei/Hight1",
                                               "Jiangbei/Hight2"};
// The unlock presentation's overlay, its cut-out and the pointing hand.
inline constexpr std::string_view kDailyTutorial = "DailyTutorial";
inline constexpr std::string_view kDailyHollow = "DailyTutorial/HollowOutImg";
inline constexpr std::string_view kDailyHand = "DailyTutorial/Hand";
// The clip of the unlock animation.
inline constexpr const char* kUnlockAnimation = "animation";

// Kept by hand: a new path, or a fifth entry in kHights, must be added here as well.
// kUnlockAnimation is left out because it names a clip, not an object.
inline constexpr std::string_view kAll[] = {
    kTitle,         kTitleText,      kScoreBox,      kScoreText,   kScoreLabel,    kBestBox,
    kBestText,      kBestLabel,      kCountBox,      kCountText,   kItemImg,       kItemText,
    kDifficultBox,  kDifficultLabel, kSelectImg,     kDifficult1,  kDifficult2,    kDifficult3,
    kReplayBtn,     kDailyBtn,       kDailyBtnText,  kDailyMask,   kEmailBtn,      kHomeBtn,
    kShareBtn,      kRankBtn,        kMask,          kJiangbei,    kJiangbeiYinying, kJiangbeiImg,
    kHights[0],     kHights[1],      kHights[2],     kHights[3],   kDailyTutorial, kDailyHollow,
    kDailyHand};
}  // namespace OverUIPaths
