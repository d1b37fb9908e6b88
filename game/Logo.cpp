/*
 * Plays the two start logos in turn and then brings up the loading screen. mStep carries the
 * control: the end of an animation in Play sets it to 1 or 3, and Update moves on from there only
 * when the matching condition also holds, the texts being read or the preload bundle being in. A
 * logo that is missing sets its finished step directly, so the sequence does not stall on it.
 */
#include "game/Logo.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"
#include "framework/assets/AssetManager.h"
#include "game/Loading.h"
#include "game/MainDef.h"
#include "screens/LocalLanguage.h"

namespace {
// The logo object of that name: below this component's object, else anywhere.
engine::Object* FindLogo(const engine::Object& self, const char* name) {
  if (engine::Object* o = self.Find(name)) return o;
  return engine::Object::FindByName(name);
}

engine::CanvasGroup* GroupOf(engine::Object* o, const char* name) {
  if (!o) {
    engine::Log::Error(std::string("Logo: no \"") + name + "\" in the start scene");
    return nullptr;
  }
  if (auto* g = o->GetComponent<engine::CanvasGroup>()) return g;
  return o->AddComponent<engine::CanvasGroup>();
}
}  // namespace

void Logo::Start() {
  mLogo1 = GroupOf(FindLogo(*object(), "logo1"), "logo1");
  mLogo2 = GroupOf(FindLogo(*object(), "logo2"), "logo2");
  // Keeps the second logo invisible until ShowSecondLogo raises it to 1.
  if (mLogo2) mLogo2->alpha = 0;
  // A missing logo is skipped, so the start goes on.
  if (mLogo1)
    Play(*mLogo1->object(), *mLogo1, 1);
  else
    mStep = 1;
}

void Logo::Play(engine::Object& logo, engine::CanvasGroup& group, int doneStep) {
  // The scaling runs beside the sequence, not in it: 0.75 s hold plus 0.75 s fade equals the 1.5 s
  // of growth, so both end together.
  engine::DOScale(logo.transform(), kGrowScale, kGrowSeconds);
  auto life = lifetime();
  engine::Tweens::NewSequence()
      .AppendInterval(kHoldSeconds)
      .Append(engine::DOFade(group, 0, kFadeSeconds))
      .AppendCallback([this, life, doneStep] {
        if (engine::IsAlive(life)) mStep = doneStep;
      });
}

void Logo::ShowSecondLogo() {
  // Decided only now because the language is known once the texts are read; Loading later picks
  // its bundles and title by this flag.
  MainDef::IsCnLanguage =
      LocalLanguage::NowLanguage == LanguageType::ChineseCN || LocalLanguage::NowLanguage == LanguageType::ChineseZN;
  if (!mLogo2) {
    mStep = 3;
    return;
  }
  engine::Object* logo2 = mLogo2->object();
  engine::Object* en = logo2->Find("ImageEn");
  engine::Object* cn = logo2->Find("ImageCn");
  engine::Object* shown = MainDef::IsCnLanguage ? cn : en;
  engine::Object* hidden = MainDef::IsCnLanguage ? en : cn;
  if (hidden) hidden->SetActive(false);
  if (shown) {
    shown->SetActive(true);
    auto sprite = ZQGameFrameworkHelper::AssetHelper::AssetManager::GetInstance()->LoadObject<engine::Sprite>(
        "preload", "preload", MainDef::IsCnLanguage ? "logoCN" : "logo", false, ".prefab");
    if (!sprite) engine::Log::Warning("Logo: the second logo's sprite is not loaded");
    if (auto* image = shown->GetComponent<engine::Image>()) image->SetSprite(sprite);
  } else {
    engine::Log::Error("Logo: \"logo2\" has no \"ImageEn\" / \"ImageCn\"");
  }
  logo2->SetActive(true);
  mLogo2->alpha = 1;
  Play(*logo2, *mLogo2, 3);
}

void Logo::Update() {
  if (mStep == 1 && LocalLanguage::IsLodingEnd()) {
    // Set before the call, because ShowSecondLogo moves the step straight to 3 when the second
    // logo is missing, and a later assignment would overwrite that.
    mStep = 2;
    ShowSecondLogo();
  } else if (mStep == 3 && MainDef::IsPreloadEnd) {
    // Neither branch matches 0, so the hand-over happens once.
    mStep = 0;
    Loading::GetInstance();
    if (mLogo1) engine::Object::Destroy(mLogo1->object());
    if (mLogo2) engine::Object::Destroy(mLogo2->object());
    // The plain backdrop behind the logos goes with them, uncovering the
    // animated background.
    if (engine::Object* backdrop = object()->Find(kLogoBackdrop)) engine::Object::Destroy(backdrop);
    engine::Object::Destroy(this);
  }
}
