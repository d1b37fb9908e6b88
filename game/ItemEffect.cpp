/*
 * Shows merges with objects that are made on demand and reused, and carries the board's work past
 * the pop of a new number. The constructor looks up templates, parents and banner parts once;
 * whatever it fails to find stays null and is skipped later. The frame update switches off spent
 * particles, while a pop copy is switched off by its own animation. The pop is more than
 * decoration: its closing callback releases the block and makes the board's follow-up calls, so it
 * is scheduled even with no copy to show.
 */
#include "game/ItemEffect.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tweens.h"
#include "game/GameAreaPaths.h"
#include "game/ItemController.h"
#include "game/ItemView.h"
#include "game/Items/Item.h"
#include "game/RuntimeParam.h"

namespace {

// The pop: up, down past the rest size, and back.
constexpr float kPopScales[3] = {1.3f, 0.8f, 1.0f};
// The three times add up to 0.11 s, the value of kPopSeconds, so the board continues after the
// same delay with or without a copy. Change both together.
constexpr float kPopTimes[3] = {0.02f, 0.065f, 0.025f};

constexpr float kComboScaleInSeconds = 0.1f;
// Grow, hold and fade together keep the banner up for 1.25 s after the last merge.
constexpr float kComboGrowSeconds = 0.5f;
constexpr float kComboHoldSeconds = 0.25f;
constexpr float kComboFadeSeconds = 0.5f;
constexpr float kComboColorSeconds = 0.5f;

// The first inactive object of a pool, or nullptr.
template <class Pool, class Get>
auto FirstInactive(Pool& pool, Get get) -> decltype(&pool.front()) {
  // An entry whose object is gone is passed over, not refilled. The returned pointer leads into
  // the vector, so it is valid only until the pool grows.
  for (auto& entry : pool)
    if (engine::Object* o = get(entry).get(); o && !o->activeSelf()) return &entry;
  return nullptr;
}

}  // namespace

ItemEffect::ItemEffect(ItemController* itemController, engine::Object* root) : mItemController(itemController) {
  mMergeEffectTemplate = ItemView::LoadTemplate("baoshihechengWood", "effect");
  mCopyItemTemplate = ItemView::LoadTemplate(GameAreaPaths::kCopyItem);
  if (!root) {
    engine::Log::Error("ItemEffect: no game area; merges show no effects");
    return;
  }
  mEffectParent = root->Find(GameAreaPaths::kItemEffects);
  mCopyItemParent = root->Find(GameAreaPaths::kItemCopys);
  mCombo = root->Find(GameAreaPaths::kComboTxt);
  if (!mEffectParent) engine::Log::Error("ItemEffect: the game area has no \"ItemEffects\"; merges show no particles");
  if (!mCopyItemParent) engine::Log::Error("ItemEffect: the game area has no \"ItemCopys\"; merges show no pop");
  engine::Object* combo = mCombo.get();
  if (!combo) {
    engine::Log::Error("ItemEffect: the game area has no \"ItemEffects/ComboTxt\"; combos show no banner");
    return;
  }
  combo->SetActive(false);
  mComboGroup = combo->GetComponent<engine::CanvasGroup>();
  std::string missing = mComboGroup ? "" : ", the fade group";
  auto text = [&](const char* path) -> engine::Text* {
    engine::Object* o = root->Find(path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    if (!t) missing += std::string(", the text \"") + path + "\"";
    return t;
  };
  mComboLabels = {text(GameAreaPaths::kComboLabel), text(GameAreaPaths::kComboLabelFront)};
  mCountLabels = {text(GameAreaPaths::kCountLabel), text(GameAreaPaths::kCountLabelFront)};
  // Filled after the two label arrays because it shares their front faces.
  mTxts = {mComboLabels[1], text(GameAreaPaths::kTimesLabelFront), mCountLabels[1]};
  if (!missing.empty())
    engine::Log::Warning("ItemEffect: the combo banner lacks " + missing.substr(2) + "; it shows without them");
}

std::vector<engine::Object*> ItemEffect::MergeEffects() const {
  std::vector<engine::Object*> out;
  for (const MergeEffect& e : mMergeEffects)
    if (engine::Object* o = e.object.get()) out.push_back(o);
  return out;
}

std::vector<engine::Object*> ItemEffect::CopyItems() const {
  std::vector<engine::Object*> out;
  for (const auto& c : mCopyItemEffects)
    if (engine::Object* o = c.get()) out.push_back(o);
  return out;
}

// ================================================================ particles

void ItemEffect::Update() {
  if (engine::Time::frameCount() % 5 != 0) return;
  for (MergeEffect& e : mMergeEffects) {
    engine::Object* o = e.object.get();
    if (!o || !o->activeSelf()) continue;
    // Without chips nothing could report the end, so such an object is switched off at the next
    // check.
    engine::ParticleSystem* chips = e.systems[0].get();
    if (!chips || !chips->isPlaying()) o->SetActive(false);
  }
}

void ItemEffect::ShowMergeEffect(int posIndex, int num) {
  // Colours are stored from index 0, so number 1 uses entry 0 and the last valid number equals the
  // table's size.
  if (num < 1 || num > static_cast<int>(RuntimeParam::ItemColors.size())) return;
  MergeEffect* effect = FirstInactive(mMergeEffects, [](MergeEffect& e) -> auto& { return e.object; });
  if (!effect) {
    engine::Object* parent = mEffectParent.get();
    if (!mMergeEffectTemplate || !parent) return;  // logged when the effect was made
    engine::Object* made = mMergeEffectTemplate->Instantiate(parent);
    if (!made) return;
    MergeEffect& e = mMergeEffects.emplace_back();
    e.object = made;
    for (size_t i = 0; i < e.systems.size(); ++i) {
      engine::Object* o = made->Find(kParticlePaths[i]);
      e.systems[i] = o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
      if (!e.systems[i])
        engine::Log::Warning(std::string("ItemEffect: the merge effect has no particles at \"") + kParticlePaths[i] +
                             "\"");
    }
    effect = &e;
  }
  engine::Object* o = effect->object.get();
  o->transform().SetLocalPosition(RuntimeParam::GetItemPos(posIndex));
  o->SetActive(true);
  // Set on each use, since a reused object still has the colour of its previous merge.
  const engine::Color color = RuntimeParam::ItemColors[num - 1];
  for (const auto& system : effect->systems)
    if (engine::ParticleSystem* ps = system.get()) ps->settings.startColor = color;
}

// ====================================================================== pop

void ItemEffect::ShowNewNumberEffect(Item* item, int posIndex, int num) {
  // A null block ends the call before the callback is set up, so the board's follow-up does not
  // run either.
  if (!item) return;
  item->SetItemState(ItemStateType::Merging);

  engine::Object* copy = nullptr;
  if (auto* free = FirstInactive(mCopyItemEffects, [](engine::Ref<engine::Object>& c) -> auto& { return c; }))
    copy = free->get();
  if (!copy && mCopyItemTemplate && mCopyItemParent)
    if ((copy = mCopyItemTemplate->Instantiate(mCopyItemParent.get()))) mCopyItemEffects.emplace_back(copy);
  if (copy) {
    engine::Transform& t = copy->transform();
    t.SetLocalPosition(RuntimeParam::GetItemPos(posIndex));
    t.SetLocalScale({1, 1, 1});
    t.SetSizeDelta(RuntimeParam::ItemSize);
    copy->SetActive(true);
    engine::Text* text = nullptr;
    if (engine::Object* label = copy->Find(GameAreaPaths::kCopyText)) {
      label->SetActive(true);
      if ((text = label->GetComponent<engine::Text>())) text->SetFontSize(num < 10 ? 60 : 50);
    }
    RuntimeParam::SetBlockImg(num, copy->GetComponent<engine::Image>(), text);
  }
  item->SetIsShow(false);

  ItemController* board = mItemController;
  // Remembered now so that the callback can tell a reset board from the one the pop began on; item
  // is a plain pointer and must not be touched before that test passes.
  const uint64_t generation = board->boardGeneration();
  engine::Ref<engine::Object> copyRef = copy;
  auto pop = engine::Tweens::NewSequence();
  if (copy) {
    for (int i = 0; i < 3; ++i) pop.Append(engine::DOScale(copy->transform(), kPopScales[i], kPopTimes[i]));
  } else {
    pop.AppendInterval(kPopSeconds);
  }
  pop.AppendCallback([board, life = board->lifetime(), generation, item, copyRef] {
       // The copy goes back to the pool first, since the next test can return early and would
       // leave it active and lost for reuse.
       if (engine::Object* c = copyRef.get()) c->SetActive(false);
       // A pop that ends after the board was reset leaves the new board alone.
       if (!engine::IsAlive(life) || board->boardGeneration() != generation) return;
       // A block deleted during the pop stays hidden and keeps its state, but the board's
       // follow-up still has to run.
       if (item->NowState() != ItemStateType::Delete) {
         item->SetIsShow(true);
         item->SetItemState(ItemStateType::DragEnd);
       }
       board->AfterAllFalldown();
       board->AfterCheckMergeTo20();
     })
      .SetTarget(*board);
}

// ==================================================================== combo

void ItemEffect::ShowComboEffect(int comboCount) {
  // The size and colour formulas further down rely on this limit: a count of 2 gives scale 1.0 and
  // colour entry 1.
  if (comboCount < 2) return;
  engine::Object* combo = mCombo.get();
  if (!combo) return;
  engine::Transform& t = combo->transform();
  combo->SetActive(true);
  if (engine::CanvasGroup* group = mComboGroup.get()) group->alpha = 1;
  t.SetLocalScale({1, 1, 1});
  for (const auto& label : mComboLabels)
    if (engine::Text* txt = label.get()) txt->SetText("Combo");
  for (const auto& label : mCountLabels)
    if (engine::Text* txt = label.get()) txt->SetText(std::to_string(comboCount));

  // Not valid means the banner is down: only then does it grow from nothing and return to the
  // first colour. During a running combo the next colour tween starts from the colour now shown.
  if (!mComboScale.valid()) {
    t.SetLocalScale({0, 0, 0});
    mComboScale = engine::DOScale(t, 1.0f, kComboScaleInSeconds);
    for (const auto& face : mTxts)
      if (engine::Text* txt = face.get()) txt->SetColor(mTxtColors[0]);
  }

  // Killing without completing skips the old closing callback, so the banner still counts as up
  // and the scale-in is not repeated.
  mComboSequence.Kill(false);
  mComboSequence = engine::Tweens::NewSequence();
  // Each further merge adds 0.1 with no upper limit: 3 gives 1.1, 7 gives 1.5.
  mComboSequence.Append(engine::DOScale(t, 1.0f + 0.1f * static_cast<float>(comboCount - 2), kComboGrowSeconds)
                            .SetEase(engine::Ease::OutBack))
      .AppendInterval(kComboHoldSeconds);
  // With no fade group the same time is waited, so the banner counts as up equally long.
  if (engine::CanvasGroup* group = mComboGroup.get())
    mComboSequence.Append(engine::DOFade(*group, 0, kComboFadeSeconds));
  else
    mComboSequence.AppendInterval(kComboFadeSeconds);
  mComboSequence.AppendCallback([this] { mComboScale.reset(); }).SetTarget(*this);

  // Old colour tweens have to go first, or two would write to the same text.
  for (engine::Tween& action : mTxtActions) action.Kill(false);
  mTxtActions.clear();
  // The last colour is reached at a count of 6 and held from there: 3 picks entry 2, while 6 and
  // 10 both pick entry 5.
  const engine::Color target = mTxtColors[std::min(5, comboCount - 1)];
  for (const auto& face : mTxts)
    if (engine::Text* txt = face.get())
      mTxtActions.push_back(engine::DOColor(*txt, target, kComboColorSeconds).SetEase(engine::Ease::OutBack));
}
