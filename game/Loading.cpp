/*
 * Shows the loading screen, fetches the bundles strictly one at a time, plays the title alongside
 * and finally creates the game. LoadCallback drives the sequence: each finished bundle calls it
 * again, and the number of pairs left decides when the extras happen. The title takes two delayed
 * steps that end by setting mIsTitleEffectPlayed, and StartGame waits for that flag after the last
 * bundle. Callbacks that capture this object test its lifetime token first, because it may be
 * destroyed while they are pending.
 */
#include "game/Loading.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetManager.h"
#include "framework/core/LoomV2.h"
#include "game/GameState/GameStateControl.h"
#include "game/MainDef.h"
#include "game/MainRun.h"
#include "screens/Layer/EmergencyMailUI.h"
#include "screens/LocalLanguage.h"
#include "screens/UiManager.h"

using ZQGameFramework::Core::LoomV2;
using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {
constexpr float kDotJump = 50;
constexpr float kDotSeconds = 0.2f;
constexpr int kDotLoops = 4;

std::shared_ptr<engine::Template> LoadTemplate(const std::string& group, const std::string& bundle,
                                               const std::string& name) {
  auto t = AssetManager::GetInstance()->LoadObject<engine::Template>(group, bundle, name, false, ".prefab");
  if (!t) engine::Log::Error("Loading: no template \"" + name + "\" in " + group + "/" + bundle);
  return t;
}

void DisarmWatchdog() {
  if (auto* main = engine::Object::FindObjectOfType<MainRun>(true)) main->NotShowEmergency();
}
}  // namespace

std::deque<std::pair<std::string, std::string>> Loading::LoadQueue(bool cnLanguage) {
  // The order is tied to the counts tested in LoadCallback. The first two pairs must hold what
  // CreateTitle needs, since it runs with 12 left, and the first four must be in before
  // IsSkeletonLoaded is set with 10 left. Adding or removing a pair shifts both moments.
  return {{"preloadsecond", "depend"},  {"preloadsecond", cnLanguage ? "cn" : "en"},
          {"spine", "spine"},           {"bgres", "bgres"},
          {"fonts", "fonts"},           {"materials", "materials"},
          {"audios", "audios"},         {"att", "att"},
          {"textures", "textures"},     {"effect", "effect"},
          {"prefabs", "effect"},        {"prefabs", "dailychallenge"},
          {"prefabs", "game"},          {"prefabs", "ui"}};
}

void Loading::Awake() {
  auto tpl = LoadTemplate("preload", "preload", kTemplate);
  // mTransform then stays null; Start skips the visuals but still loads the bundles.
  if (!tpl) return;
  engine::Object* canvas = engine::Object::FindByName("GameCanvas");
  if (!canvas) engine::Log::Error("Loading: no \"GameCanvas\" in the scene; the loading screen goes to the root");
  mTransform = tpl->Instantiate(canvas);
}

void Loading::Start() {
  if (mTransform) {
    if (engine::Object* bar = mTransform->Find("Image/Image (1)")) mPercentImg = bar->GetComponent<engine::Image>();
    if (mPercentImg)
      mPercentImg->SetFillAmount(0);
    else
      engine::Log::Error("Loading: the loading screen has no bar \"Image/Image (1)\"");
    if (engine::Object* texts = mTransform->Find("Text"))
      for (auto* text : texts->GetComponentsInChildren<engine::Text>(true))
        text->SetText(LocalLanguage::GetStringById(kLoadingTextId));
    DotsJump();
  }
  // Logo settles IsCnLanguage before it creates this object, so the right language bundle is
  // queued.
  mLoadQueue = LoadQueue(MainDef::IsCnLanguage);
  mMaxLoadCount = static_cast<int>(mLoadQueue.size());
  LoadCallback();
}

void Loading::DotsJump() {
  engine::Object* dots = mTransform->Find("Loading");
  if (!dots) return;
  auto seq = engine::Tweens::NewSequence();
  // Child 0 is skipped, so three jumping dots need four children. The dots move one after another:
  // a round takes 3 x 2 x 0.2 = 1.2 s, and four rounds 4.8 s.
  for (int i = 1; i <= 3 && i < dots->childCount(); ++i) {
    engine::Transform& dot = dots->child(i)->transform();
    // The resting height is read before any tween runs, so each dot comes back to where it
    // started.
    const float y = dot.localPosition().y;
    seq.Append(engine::DOLocalMoveY(dot, y + kDotJump, kDotSeconds));
    seq.Append(engine::DOLocalMoveY(dot, y, kDotSeconds));
  }
  seq.SetLoops(kDotLoops).SetTarget(*mTransform);
}

void Loading::LoadCallback() {
  // Counts the pairs not yet requested: 14 on the first call, 12 once two bundles are in, 0 once
  // the last one is.
  const size_t left = mLoadQueue.size();
  // Extras along the way; the loading itself goes on with the next pair.
  if (left == 12) CreateTitle();
  if (left == 10) MainDef::IsSkeletonLoaded = true;
  if (left == 0) {
    // From here the watchdog in MainRun may fire if the title does not finish in time.
    MainDef::IsAllLoadEnd = true;
    StartRoutine(StartGame());
  } else {
    // The pair is copied, not referenced, so the strings survive the pop. Popping before the
    // request means the callback sees the shorter queue even if it runs at once.
    auto [group, bundle] = mLoadQueue.front();
    mLoadQueue.pop_front();
    auto life = lifetime();
    AssetManager::GetInstance()->LoadAssetBundleEX(group, bundle, [this, life](const std::string&) {
      if (engine::IsAlive(life)) LoadCallback();
    });
  }
  // The pair just requested already counts: the first call shows 1 / 14.1, about 0.07, and the
  // last 14 / 14.1, about 0.99.
  if (mPercentImg)
    mPercentImg->SetFillAmount(static_cast<float>(mMaxLoadCount - static_cast<int>(mLoadQueue.size())) / kFillDivisor);
}

void Loading::CreateTitle() {
  const bool cn = MainDef::IsCnLanguage;
  auto tpl = LoadTemplate("preloadsecond", cn ? "cn" : "en", cn ? kTitleTemplateCN : kTitleTemplate);
  if (!tpl) return;  // without a title the start waits; the watchdog offers the support mail
  engine::Object* title = tpl->Instantiate(mTransform.get());
  if (auto* skeleton = title->GetComponentInChildren<engine::SkeletonAnimation>(true)) {
    skeleton->Advance(0);
    skeleton->timeScale = kTitleTimeScale;
  }
  auto life = lifetime();
  LoomV2::GetInstance()->QueueOnMainThread(
      [this, life] {
        if (engine::IsAlive(life)) PlayTitleEffect();
      },
      kTitleStepSeconds);
}

void Loading::PlayTitleEffect() {
  const bool cn = MainDef::IsCnLanguage;
  if (auto tpl = LoadTemplate("preloadsecond", cn ? "cn" : "en", cn ? kTitleEffectCN : kTitleEffect)) {
    // Created outside the loading screen's object, which is why StartGame destroys it separately.
    mEffectTransform = tpl->Instantiate(nullptr);
    engine::Object* child = mEffectTransform->Find(kTitleEffectChild);
    auto* animator = child ? child->GetComponent<engine::Animator>() : nullptr;
    if (animator)
      animator->Play(cn ? kTitleEffectStateCN : kTitleEffectState);
    else
      engine::Log::Warning(std::string("Loading: the title effect has no animator on \"") + kTitleEffectChild + "\"");
  }
  // Reached even when the effect or its animator is missing, so the flag is still set about 2 s
  // after CreateTitle, one second for each step.
  auto life = lifetime();
  LoomV2::GetInstance()->QueueOnMainThread(
      [this, life] {
        if (!engine::IsAlive(life)) return;
        mIsTitleEffectPlayed = true;
        // The game start wins over the watchdog from here on.
        DisarmWatchdog();
      },
      kTitleStepSeconds);
}

engine::Routine Loading::StartGame() {
  engine::WaitUntil titleDone{[this] { return mIsTitleEffectPlayed; }};
  // If the title finished before the last bundle, the condition already holds.
  co_yield std::move(titleDone);
  // Has to come before the mail screen is hidden: while armed, MainRun asks for that screen on
  // every frame and could bring it back.
  DisarmWatchdog();
  UiManager* ui = UiManager::GetInstance();
  if (ui->IsShow<EmergencyMailUI>()) ui->HideLayer<EmergencyMailUI>();
  GameStateControl::GetInstance()->CreateGame();
  if (mEffectTransform) engine::Object::Destroy(mEffectTransform.get());
  if (mTransform) engine::Object::Destroy(mTransform.get());
  // Goes last, as the lines above still read this object's members.
  engine::Object::Destroy(object());
}
