#pragma once
// Object paths of the home screen's template "HomeUI", below the root, and
// the sprites it swaps in.
#include <string_view>

namespace HomeUIPaths {
inline constexpr std::string_view kBgClick = "BgClick";
inline constexpr std::string_view kTitleText = "Text";
inline constexpr std::string_view kPlayBtn = "ReplayBtn";
inline constexpr std::string_view kPlayText = "ReplayBtn/Text";
inline constexpr std::string_view kPlayIcon = "ReplayBtn/Icon";
inline constexpr std::string_view kDailyBtn = "DailyChangeBtn";
inline constexpr std::string_view kDailyText = "DailyChangeBtn/Text";
inline constexpr std::string_view kDailyMask = "DailyChangeBtn/Mask";
inline constexpr std::string_view kDailyUnlock = "DailyChangeBtn/Mask/Unlock";
inline constexpr std::string_view kDifficult1 = "DifficultItem1";
inline constexpr std::string_view kDifficult2 = "DifficultItem2";
inline constexpr std::string_view kDifficult3 = "DifficultItem3";
inline constexpr std::string_view kHelpBtn = "HelpBtn";
inline constexpr std::string_view kSetBtn = "SetBtn";
inline constexpr std::string_view kFirstPos = "Rect/FirstPos";
inline constexpr std::string_view kSoundBtn = "Rect/SoundBtn";
inline constexpr std::string_view kShakeBtn = "Rect/ShakeBtn";
inline constexpr std::string_view kPrivacyBtn = "Rect/btn_Private";
inline constexpr std::string_view kSelectImg = "SelectImg";
inline constexpr std::string_view kDailyTutorial = "DailyTutorial";
inline constexpr std::string_view kHollowOut = "DailyTutorial/HollowOutImg";
inline constexpr std::string_view kHand = "DailyTutorial/Hand";
// Below the sound and vibration buttons: their icon.
inline constexpr std::string_view kIcon = "Image";

inline constexpr std::string_view kAll[] = {
    kBgClick,    kTitleText,  kPlayBtn,    kPlayText,   kPlayIcon,   kDailyBtn,     kDailyText,  kDailyMask,
    kDailyUnlock, kDifficult1, kDifficult2, kDifficult3, kHelpBtn,     kSetBtn,     kFirstPos,
    kSoundBtn,   kShakeBtn,   kPrivacyBtn, kSelectImg,  kDailyTutorial, kHollowOut, kHand,
    "Rect/SoundBtn/Image", "Rect/ShakeBtn/Image"};

// Sprites of the sheet "otherUIWood" (group and bundle "textures").
inline constexpr std::string_view kSoundOn = "voice onwood";
inline constexpr std::string_view kSoundOff = "voice offwood";
inline constexpr std::string_view kShakeOn = "shake onwood";
inline constexpr std::string_view kShakeOff = "shake offwood";
// Hand pictures of the sheet "loadingUIWood" (group and bundle "preload").
inline constexpr std::string_view kHand1 = "turorialhand1";
inline constexpr std::string_view kHand2 = "turorialhand2";
}  // namespace HomeUIPaths
