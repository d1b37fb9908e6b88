#pragma once
// The consent screen: a welcome title, the sentence with its two links (the
// privacy policy and the terms of service) and the accept button, which
// reports the consent.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/IUiBase.h"
#include "screens/UIHyperlinkText.h"
#include "screens/LanguageType.h"

class WelcomeUI : public IUiBase {
 public:
  WelcomeUI() : IUiBase("WelcomeUI") {}
  void CreateObject() override;
  void AfterHide() override;

  struct Sentence {
    const char* title;
    const char* display;  // with <color=#0000FF> spans
  };
  static Sentence SentenceFor(LanguageType language);
  // The link form of a display sentence: each colour span becomes a link,
  // the first to the privacy policy, the second to the terms of service,
  // with the blanks of its words removed.
  static std::string LinkForm(const std::string& display, const std::string& privacyUrl, const std::string& termsUrl);

  engine::Ref<engine::Text> titleText;
  engine::Ref<UIHyperlinkText> describeText;
  engine::Ref<engine::Button> btn_Accept;
};
