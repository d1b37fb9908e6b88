#pragma once
// The merge effects: particles in the colour of the new number, the pop of
// the new number and the combo banner.
//
// Particle objects and pop copies are pooled: an inactive one is free for the
// next merge, and nothing is ever destroyed. A particle object is handed back
// by the clean-up of every 5th frame once its wood chips have all died.
//
// The banner counts as up from the merge that scaled it in until one of its
// grow-and-fade animations runs to its end; a merge while it is up restarts
// the grow-and-fade and the colour tweens but not the scale-in.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Object;
class Template;
class ParticleSystem;
class CanvasGroup;
class Text;
}  // namespace engine
class Item;
class ItemController;

class ItemEffect : public engine::Trackable {
 public:
  // The particle systems of one effect object: the wood chips (whose end
  // frees the object), the smoke and the sparkles.
  static constexpr const char* kParticlePaths[3] = {"suipian", "suipian/smoke", "suipian/xingxing1"};
  // Orange to yellow: (250, g, 1) for g = 150, 170, ..., 250.
  static constexpr std::array<engine::Color, 6> mTxtColors{{{0.98039216f, 0.5882353f, 0.003921569f, 1},
                                                            {0.98039216f, 0.6666667f, 0.003921569f, 1},
                                                            {0.98039216f, 0.74509805f, 0.003921569f, 1},
                                                            {0.98039216f, 0.8235294f, 0.003921569f, 1},
                                                            {0.98039216f, 0.9019608f, 0.003921569f, 1},
                                                            {0.98039216f, 0.98039216f, 0.003921569f, 1}}};
  static constexpr float kPopSeconds = 0.11f;

  ItemEffect(ItemController* itemController, engine::Object* root);

  // The particle clean-up, every 5th frame.
  void Update();
  // Particles for a merge that made num in posIndex (none beyond the 30 tile colours).
  void ShowMergeEffect(int posIndex, int num);
  // The pop of the block that now shows num; the board's work follows its end.
  void ShowNewNumberEffect(Item* item, int posIndex, int num);
  void ShowComboEffect(int comboCount);

  // The pools and the banner, as they stand.
  std::vector<engine::Object*> MergeEffects() const;
  std::vector<engine::Object*> CopyItems() const;
  engine::Object* Combo() const { return mCombo.get(); }
  // The banner's scale-in has run and no banner animation has ended since.
  bool IsComboUp() const { return mComboScale.valid(); }

 private:
  struct MergeEffect {
    engine::Ref<engine::Object> object;
    std::array<engine::Ref<engine::ParticleSystem>, 3> systems;
  };

  ItemController* mItemController;
  engine::Ref<engine::Object> mEffectParent;
  engine::Ref<engine::Object> mCopyItemParent;
  std::shared_ptr<engine::Template> mMergeEffectTemplate;
  std::shared_ptr<engine::Template> mCopyItemTemplate;
  std::vector<MergeEffect> mMergeEffects;
  std::vector<engine::Ref<engine::Object>> mCopyItemEffects;

  engine::Ref<engine::Object> mCombo;
  engine::Ref<engine::CanvasGroup> mComboGroup;
  std::array<engine::Ref<engine::Text>, 2> mComboLabels;  // "combo", "combo/combo1"
  std::array<engine::Ref<engine::Text>, 2> mCountLabels;  // "count", "count/count1"
  std::array<engine::Ref<engine::Text>, 3> mTxts;         // the coloured faces
  engine::Sequence mComboSequence;
  engine::Tween mComboScale;
  std::vector<engine::Tween> mTxtActions;
};
