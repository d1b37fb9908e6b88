/*
 * Builds the guide from the template that fits the current language and closes it on the agree
 * button, which then leads to the system's permission question. One flag gates both buttons and is
 * opened last in the build.
 */
#include "screens/Layer/ATTUI.h"

#include "bridge/ZQSDK.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Screen.h"
#include "screens/Layer/ATTUIPaths.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/AttManager.h"
#include "services/SDKManager.h"

namespace P = ATTUIPaths;

namespace {
bool IsChinese() {
  return LocalLanguage::NowLanguage == LanguageType::ChineseCN || LocalLanguage::NowLanguage == LanguageType::ChineseZN;
}
}  // namespace

std::string ATTUI::TemplateName() {
  if (IsChinese()) return "ATTUI_CN";
  if (LocalLanguage::NowLanguage == LanguageType::Japanese) return "ATTUI_JP";
  return "ATTUI_EN";
}

float ATTUI::BgScale(int width, int height) {
  if (width <= 0 || height <= 0) return 1.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // On 1080 x 2400 the ratio is 2.22, so the scale is 1080 / 1.25 / 1080 = 0.8; on 1080 x 1920 it
  // stays 1.
  return h / w >= 1.9f ? w / (h / 1920.0f) / 1080.0f : 1.0f;
}

void ATTUI::CreateObject() {
  LoadRoot(TemplateName(), "att", "att");
  const float scale = BgScale(engine::Screen::width(), engine::Screen::height());
  Part(P::kBg)->transform().SetLocalScale({scale, scale, 1});
  if (!IsChinese())
    OnClick(
        P::kPrivacyBtn,
        [this] {
          if (canClickBtn) ZQSDK::openUrl(engine::Settings::GetString("privacyPolicyUrl"));
        },
        false);
  OnClick(
      P::kAgreeBtn,
      [this] {
        if (!canClickBtn) return;
        // Closed before anything else, so a second tap while the guide hides neither sends the
        // event nor asks again.
        canClickBtn = false;
        HideLayer();
        SDKManager::SendTGAEvent("zvb_warmup", {"YES"}, {"1"});
        AttManager::ShowAppleAttUI();
      },
      false);
  canClickBtn = true;
}

void ATTUI::AfterHide() { mUiManager->HideLayer("ATTUI", false); }
