/*
 * Builds the pause menu from its template, binds its buttons and keeps the sound and vibration
 * icons in step with the stored settings. CreateObject has to run first, as it fills the two
 * button references that the icon refresh reads. The refresh then runs before each show and after
 * each switch. Buttons that leave the menu hide it first and then pass control to the game state.
 */
#include "screens/Layer/PauseUI.h"

#include "bridge/ZQSDK.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetManager.h"
#include "game/GameState/GameStateControl.h"
#include "game/RuntimeParam.h"
#include "screens/Layer/PauseUIPaths.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"
#include "services/SDKManager.h"

namespace P = PauseUIPaths;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {
// Scale of the two link buttons on tall screens.
constexpr float kTallLinkScale = 0.85f;
}  // namespace

void PauseUI::CreateObject() {
  engine::Object* root = LoadRoot("PauseUI");
  OnClick(P::kContinueBtn, [this] { Close(); });
  OnClick(P::kReplayBtn, [this] { Replay(); });
  OnClick(P::kBackBtn, [this] { BackToHome(); });
  OnClick(P::kSoundBtn, [this] { Sound(); });
  OnClick(P::kShakeBtn, [this] { Shake(); });
  OnClick(P::kRankBtn, [this] { Rank(); });
  OnClick(P::kPrivacyBtn, [this] { PrivacyEvent(); });
  OnClick(P::kTermsBtn, [this] { TermsEvent(); });
  mSoundBtn = Part(P::kSoundBtn);
  mShakeBtn = Part(P::kShakeBtn);
  const int w = engine::Screen::width();
  // With whole-number sizes the division drops the remainder, so only screens at least twice as
  // high as wide count as tall: 2400 / 1080 gives 2 and shrinks the links, 1920 / 1080 gives 1 and
  // does not. The test for w keeps a zero width out of the division.
  if (w > 0 && engine::Screen::height() / w > 1)
    for (std::string_view link : {P::kPrivacyBtn, P::kTermsBtn}) {
      engine::Transform& t = Part(link)->transform();
      // Multiplies the template's own scale instead of replacing it, so running this twice on one
      // object would shrink it to 0.7225.
      t.SetLocalScale(t.localScale() * kTallLinkScale);
    }
  for (std::string_view part : {P::kBg, P::kContinueBtn, P::kReplayBtn, P::kBackBtn, P::kSoundBtn, P::kShakeBtn,
                                P::kRankBtn})
    mActionTransforms.emplace_back(Part(part));
  for (engine::Text* t : Part(P::kTitle, root)->GetComponentsInChildren<engine::Text>(true))
    t->SetText(LocalLanguage::GetStringById(16));
  // kIcon and kLabel are paths below a button, so the button is passed as the parent. SetText is
  // an argument here, so the label has its text before the pair is centred.
  CenterIconAndLabel(PartComponent<engine::Image>(P::kIcon, Part(P::kContinueBtn)),
                     SetText(P::kLabel, 2, "", Part(P::kContinueBtn)));
  CenterIconAndLabel(PartComponent<engine::Image>(P::kIcon, Part(P::kReplayBtn)),
                     SetText(P::kLabel, 35, "", Part(P::kReplayBtn)));
}

void PauseUI::BeforeShow() {
  IUiBase::BeforeShow();
  RefreshSoundAndShake();
}

void PauseUI::AfterShow() {
  IUiBase::AfterShow();
  StandardEntrance();
}

void PauseUI::AfterHide() { mUiManager->HideLayer("PauseUI", false); }

// Picks both icons from the stored settings and not from what is displayed, so it can be called at
// any time. A missing button, icon object or image is skipped.
void PauseUI::RefreshSoundAndShake() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  auto icon = [](engine::Object* button, std::string_view sprite) {
    engine::Object* o = button ? button->Find(P::kIcon) : nullptr;
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->SetSprite(AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(
        "textures", "textures", "otherUIWood", std::string(sprite), true, ".png"));
  };
  // The flags are stored in the negative: CloseSound() being true selects the "off" sprite.
  icon(mSoundBtn.get(), rp.CloseSound() ? P::kSoundOff : P::kSoundOn);
  icon(mShakeBtn.get(), rp.CloseShake() ? P::kShakeOff : P::kShakeOn);
}

void PauseUI::Close() { HideLayer(); }

void PauseUI::Replay() {
  HideLayer();
  GameStateControl::GetInstance()->GameStateReplay();
}

void PauseUI::BackToHome() {
  HideLayer();
  GameStateControl::GetInstance()->GameStateGohome();
}

void PauseUI::Sound() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetCloseSound(!rp.CloseSound());
  // The setting must be stored before this call, which reads it back to choose the icon.
  RefreshSoundAndShake();
}

void PauseUI::Shake() {
  RuntimeParam& rp = RuntimeParam::GetInstance();
  rp.SetCloseShake(!rp.CloseShake());
  RefreshSoundAndShake();
  SDKManager::Shake();
}

void PauseUI::Rank() {
  // Sign-in comes first, then the score, and the leaderboard is opened last.
  SDKManager::LoginGemeCenter(false);
  SDKManager::SubmitScoreToRank();
  SDKManager::Rank();
}

void PauseUI::PrivacyEvent() { ZQSDK::openUrl(engine::Settings::GetString("privacyPolicyUrl")); }
void PauseUI::TermsEvent() { ZQSDK::openUrl(engine::Settings::GetString("termsOfServiceUrl")); }
