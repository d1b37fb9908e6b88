/*
 * Names the objects of the terms screen by their path from the root, and lists them together in
 * kAll.
 */
#pragma once
// Object paths of the terms screen's template "ProtocolUI", below the root.
#include <string_view>

namespace ProtoColUIPaths {
inline constexpr std::string_view kBg = "Bg";
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kImage = "Image";
// Both links sit inside the image, while the accept button hangs directly below the root.
inline constexpr std::string_view kTermsBtn = "Image/Btn1";
inline constexpr std::string_view kPrivacyBtn = "Image/Btn2";
inline constexpr std::string_view kAcceptBtn = "Btn3";
inline constexpr std::string_view kTermsLabel = "Image/Btn1/Text";
inline constexpr std::string_view kPrivacyLabel = "Image/Btn2/Text";
inline constexpr std::string_view kAcceptLabel = "Btn3/Text";

// A path added above must be entered here by hand.
inline constexpr std::string_view kAll[] = {kBg,          kText,         kImage,         kTermsBtn,   kPrivacyBtn,
                                            kAcceptBtn,   kTermsLabel,   kPrivacyLabel,  kAcceptLabel};
}  // namespace ProtoColUIPaths
