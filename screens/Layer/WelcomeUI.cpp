/*
 * Fills a consent screen in the current language and reports acceptance. One sentence feeds the
 * label twice: as coloured text to display, and through LinkForm as the same text with links to
 * the addresses held in the settings. The spans in SentenceFor therefore have to keep the exact
 * tag spelling and the order LinkForm expects.
 */
#include "screens/Layer/WelcomeUI.h"

#include "engine/platform/Settings.h"
#include "screens/Layer/WelcomeUIPaths.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = WelcomeUIPaths;

// Languages without a case of their own get English. The pointers refer to string literals, so the
// result can be kept freely. A new text needs two coloured spans, the privacy policy first.
WelcomeUI::Sentence WelcomeUI::SentenceFor(LanguageType language) {
  switch (language) {
    case LanguageType::ChineseCN:
      return {"欢迎!",
              "要继续游戏，您需要确认您已经阅读过并同意我们的<color=#0000FF>隐私政策</color>和<color=#0000FF>服务条款</"
              "color>。"};
    case LanguageType::ChineseZN:
      return {"歡迎!",
              "要繼續遊戲，您需要確認您已經閱讀過並同意我們的<color=#0000FF>隱私政策</color>和<color=#0000FF>服務條款</"
              "color>。"};
    case LanguageType::Portuguese:
      return {"Bem-vindo!",
              " Para continuar jogando, precisamos de sua confirmação de leitura de nossa <color=#0000FF>política de "
              "privacidade</color> e de concordância com os <color=#0000FF>termos de serviço da</color> Zenquil."};
    case LanguageType::Japanese:
      return {"ようこそ！",
              "~ゲームを続けるには、<color=#0000FF>プライバシーポリシ</color>ーとサー<color=#0000FF>ビス規約</"
              "color>に同意する必要があります。"};
    case LanguageType::Russian:
      return {"Добро пожаловать!",
              " Чтобы продолжить игру, нам необходимо ваше подтверждение ознакомления с нашей <color=#0000FF>политикой "
              "конфиденциальности</color> и согласие с <color=#0000FF>Условиями обслуживания</color> Zenquil."};
    default:
      return {"Welcome!",
              " To continue playing, we need your confirmation of reading our <color=#0000FF>Privacy Policy</color> and "
              "agreeing with Zenquil's <color=#0000FF>Terms of Service</color>."};
  }
}

// Copies the text between spans unchanged and rewrites each span. "Read <color=#0000FF>Our
// Policy</color> now" becomes "Read <a href=P>OurPolicy</a> now", where P is privacyUrl.
std::string WelcomeUI::LinkForm(const std::string& display, const std::string& privacyUrl, const std::string& termsUrl) {
  static constexpr std::string_view kOpen = "<color=#0000FF>", kClose = "</color>";
  std::string out;
  size_t at = 0;
  int span = 0;
  for (size_t open; (open = display.find(kOpen, at)) != std::string::npos;) {
    const size_t words = open + kOpen.size();
    const size_t close = display.find(kClose, words);
    // A span that is never closed ends the loop, and the rest, its opening tag included, is copied
    // as it stands.
    if (close == std::string::npos) break;
    std::string label = display.substr(words, close - words);
    std::erase(label, ' ');
    out += display.substr(at, open - at);
    // Only the first span gets privacyUrl; a third one would link to the terms as well.
    out += "<a href=" + (span++ == 0 ? privacyUrl : termsUrl) + ">" + label + "</a>";
    at = close + kClose.size();
  }
  out += display.substr(at);
  return out;
}

void WelcomeUI::CreateObject() {
  LoadRoot("ATTUI_New", "att", "att");
  describeText = PartComponent<UIHyperlinkText>(P::kTip);
  btn_Accept = PartComponent<engine::Button>(P::kAcceptBtn);
  titleText = PartComponent<engine::Text>(P::kTitle);
  const Sentence s = SentenceFor(LocalLanguage::NowLanguage);
  titleText->SetText(s.title);
  // The display form is set before Init receives the link form, both made from the same sentence.
  describeText->SetText(s.display);
  describeText->Init(LinkForm(s.display, engine::Settings::GetString("privacyPolicyUrl"),
                              engine::Settings::GetString("termsOfServiceUrl")));
  OnClick(
      P::kAcceptBtn,
      [this] {
        HideLayer();
        SDKManager::SetGDPRResult(true);
      },
      false);
}

void WelcomeUI::AfterHide() { mUiManager->HideLayer("WelcomeUI", false); }
