#pragma once
// Object paths of the pause menu's template "PauseUI", below the root.
#include <string_view>

namespace PauseUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kTitle = "Bg/Text";
inline constexpr std::string_view kContinueBtn = "ContinueBtn";
inline constexpr std::string_view kReplayBtn = "ReplayBtn";
inline constexpr std::string_view kBackBtn = "BtnRoot/BackBtn";
inline constexpr std::string_view kSoundBtn = "BtnRoot/SoundBtn";
inline constexpr std::string_view kShakeBtn = "BtnRoot/ShakeBtn";
inline constexpr std::string_view kRankBtn = "BtnRoot/RankBtn";
inline constexpr std::string_view kPrivacyBtn = "PrivacyBtn";
inline constexpr std::string_view kTermsBtn = "TermsBtn";
// Below a button: its label and its icon.
inline constexpr std::string_view kLabel = "Image1";
inline constexpr std::string_view kIcon = "Image2";

inline constexpr std::string_view kAll[] = {
    kBg, kTitle, kContinueBtn, kReplayBtn, kBackBtn, kSoundBtn, kShakeBtn, kRankBtn, kPrivacyBtn, kTermsBtn,
    "ContinueBtn/Image1", "ContinueBtn/Image2", "ReplayBtn/Image1", "ReplayBtn/Image2", "BtnRoot/SoundBtn/Image2",
    "BtnRoot/ShakeBtn/Image2"};

// The icons of the sound and vibration buttons: sprites of the sheet
// "otherUIWood" in group "textures", bundle "textures".
inline constexpr std::string_view kSoundOn = "voice onwood1";
inline constexpr std::string_view kSoundOff = "voice offwood1";
inline constexpr std::string_view kShakeOn = "shake onwood1";
inline constexpr std::string_view kShakeOff = "shake offwood1";
}  // namespace PauseUIPaths
