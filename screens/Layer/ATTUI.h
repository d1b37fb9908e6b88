#pragma once
// The guide before the system's tracking-permission question: the privacy
// policy (not in Chinese) and an agree button that asks for the permission.
// Its template is chosen by the language; on tall screens its panel shrinks
// to the width.
#include <string>

#include "screens/IUiBase.h"

class ATTUI : public IUiBase {
 public:
  ATTUI() : IUiBase("ATTUI") {}
  void CreateObject() override;
  void AfterHide() override;

  // "ATTUI_EN" (English, Portuguese, Russian and the rest), "ATTUI_CN"
  // (both Chinese), "ATTUI_JP".
  static std::string TemplateName();
  // The panel's scale at a screen size: width / (height / 1920) / 1080 once
  // height / width reaches 1.9, else 1.
  static float BgScale(int width, int height);

  bool canClickBtn = false;
};
