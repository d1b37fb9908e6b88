#pragma once
// The tap-to-continue cover over the board while an advertisement is about to
// show or has just closed. The whole screen is its button; no click gate.
#include <string_view>

#include "screens/IUiBase.h"

// Object paths of its template "SoftPauseUI", below the root (the root itself
// is the button).
namespace SoftPauseUIPaths {
inline constexpr std::string_view kText = "Text";
inline constexpr std::string_view kAll[] = {kText};
}  // namespace SoftPauseUIPaths

class SoftPauseUI : public IUiBase {
 public:
  SoftPauseUI() : IUiBase("SoftPauseUI") {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;

 private:
  engine::Ref<engine::Object> mTxtTransform;
};
