/*
 * Runs the life of a screen: building it from a template, showing, hiding and destroying it.
 * ShowLayer and HideLayer fix the order of the steps that derived screens fill in, while the
 * helpers look up parts, bind buttons and start animations. Missing parts raise ScreenBuildError
 * at once instead of leaving a half-bound screen. The shared mLive flag and the mActions list tie
 * callbacks and sequences to the screen, so that they end with it.
 */
#include "screens/IUiBase.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetManager.h"
#include "framework/utils/CommUtils.h"
#include "screens/LocalLanguage.h"
#include "screens/ScreenTable.h"
#include "screens/UiManager.h"

using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace {
// A kind that is not in the screen table counts as not back-closable.
bool BackClosableOf(std::string_view kind) {
  const ScreenKind* k = ScreenTable::Find(kind);
  return k && k->backClosable;
}
}  // namespace

IUiBase::IUiBase(std::string_view kind) : IUiBase(kind, BackClosableOf(kind)) {}

// The manager must exist before any screen is made, since its object is read here. This relies on
// mUiManager being declared before mRootParent.
IUiBase::IUiBase(std::string_view kind, bool isAddIBackBtnCloseUI)
    : mUiManager(UiManager::GetInstance()),
      mRootParent(mUiManager->object()),
      mIsBackToClose(isAddIBackBtnCloseUI),
      mKind(kind) {}

IUiBase::~IUiBase() { *mLive = false; }

void IUiBase::BeforeShow() {
  for (auto& part : mActionTransforms)
    if (engine::Object* o = part.get()) o->transform().SetLocalScale({0, 0, 0});
}

// Derived screens start their entrance after calling this, because it kills tweens on the entrance
// parts and empties mActions.
void IUiBase::AfterShow() {
  if (engine::Object* r = mRoot.get()) r->SetAsLastSibling();
  mCanClick = true;
  for (auto& part : mActionTransforms)
    if (engine::Object* o = part.get()) engine::Tweens::Kill(o->transform());
  for (auto& seq : mActions) seq.Kill(false);
  mActions.clear();
}

void IUiBase::ShowLayer() {
  if (IsShow) return;
  // Set before the steps run, so a nested ShowLayer call returns at once.
  IsShow = true;
  if (!mRoot.get()) CreateObject();
  // Runs while a newly shown root may still be inactive, so the entrance parts are at scale 0
  // before they can be seen.
  BeforeShow();
  if (engine::Object* r = mRoot.get(); r && !r->activeSelf()) r->SetActive(true);
  AfterShow();
}

void IUiBase::HideLayer() {
  if (!IsShow) return;
  // Cleared first, so that a HideLayer call reached again from AfterHide does nothing.
  IsShow = false;
  if (!mRoot.get()) CreateObject();
  if (engine::Object* r = mRoot.get(); r && r->activeSelf()) r->SetActive(false);
  AfterHide();
}

// The flag is cleared before anything else, so wrapped callbacks stop working even while the
// object itself still exists.
void IUiBase::Destory() {
  *mLive = false;
  for (auto& seq : mActions) seq.Kill(false);
  mActions.clear();
  if (engine::Object* r = mRoot.get()) engine::Object::Destroy(r);
}

engine::Object* IUiBase::LoadRoot(const std::string& templateName, const std::string& group,
                                  const std::string& bundle) {
  auto tpl = AssetManager::GetInstance()->LoadObject<engine::Template>(group, bundle, templateName, false, ".prefab");
  if (!tpl) throw ScreenBuildError(mKind + ": no template \"" + templateName + "\" in " + group + "/" + bundle);
  engine::Object* made = tpl->Instantiate(mRootParent.get());
  if (!made) throw ScreenBuildError(mKind + ": template \"" + templateName + "\" did not build");
  mRoot = made;
  return made;
}

engine::Object* IUiBase::Part(std::string_view path, engine::Object* from) const {
  engine::Object* base = from ? from : mRoot.get();
  // An empty path means the starting object itself. Without a root and without from there is
  // nothing to search, and that also ends in the exception.
  engine::Object* o = base ? (path.empty() ? base : base->Find(path)) : nullptr;
  if (!o) throw ScreenBuildError(mKind + ": no part \"" + std::string(path) + "\"");
  return o;
}

void IUiBase::OnClick(std::string_view path, std::function<void()> handler, bool gated) {
  OnClick(Part(path), std::move(handler), gated);
}

void IUiBase::OnClick(engine::Object* button, std::function<void()> handler, bool gated) {
  auto* b = button->GetComponent<engine::Button>();
  if (!b) throw ScreenBuildError(mKind + ": part \"" + button->Path() + "\" is no button");
  b->onClick.AddListener(
      Alive([this, gated, handler = std::move(handler)] {
        // The gate is read at the moment of the click, not when the button is bound, so handlers
        // bound in CreateObject work once AfterShow opens it.
        if (gated && !mCanClick) return;
        handler();
      }),
      button->lifetime());
}

engine::Text* IUiBase::SetText(std::string_view path, int textId, const std::string& suffix, engine::Object* from) {
  auto* text = PartComponent<engine::Text>(path, from);
  text->SetText(LocalLanguage::GetStringById(textId) + suffix);
  return text;
}

void IUiBase::CenterIconAndLabel(engine::Image* icon, engine::Text* label) {
  const std::vector<engine::Image*> icons{icon};
  const std::vector<engine::Text*> labels{label};
  CommUtils::UiToMiddleX(&icons, &labels, 7.5f);
}

engine::Sequence IUiBase::NewSequence() {
  engine::Sequence seq = engine::Tweens::NewSequence();
  // Call this after LoadRoot: without a root the sequence gets no target and is tied to the screen
  // through mActions alone.
  if (engine::Object* r = mRoot.get()) seq.SetTarget(*r);
  mActions.push_back(seq);
  return seq;
}

std::function<void()> IUiBase::Alive(std::function<void()> fn) const {
  // The weak pointer lets the wrapper outlive the screen: once the screen is gone the lock fails
  // and fn, which may hold a dangling this, is not run. The flag's value covers the time between
  // Destory and destruction.
  return [live = std::weak_ptr<bool>(mLive), fn = std::move(fn)] {
    auto l = live.lock();
    if (l && *l) fn();
  };
}

void IUiBase::StandardEntrance(const std::vector<float>& extraDelays) {
  for (size_t i = 0; i < mActionTransforms.size(); ++i) {
    engine::Object* part = mActionTransforms[i].get();
    // A part that is gone is skipped but keeps its place, so the delays of later parts do not
    // shift.
    if (!part) continue;
    const float extra = i < extraDelays.size() ? extraDelays[i] : 0.0f;
    // Part 2 with an extra delay of 0.5 waits 0.2 + 0.5 = 0.7 s and reaches full size at 1.3 s.
    // Each part has its own sequence, so they overlap.
    NewSequence()
        .AppendInterval(static_cast<float>(i) * 0.1f + extra)
        .Append(engine::DOScale(part->transform(), 1.0f, 0.6f).SetEase(engine::Ease::OutBack));
  }
}
