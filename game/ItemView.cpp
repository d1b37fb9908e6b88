/*
 * Builds the board's objects from templates and plays its entrance and grey-out animations. The
 * constructor makes the game area and ends with CreateBg, which fills mItemBgTransforms in cell
 * order, so that an index in that list is also a cell index. Both animations let DealGroups split
 * indices into random groups, turn the group number into a delay and give the callback to the last
 * member of the last group. Assets come from the bundles or from an installed AssetSource, and a
 * missing template is replaced by a plain object where the board needs one.
 */
#include "game/ItemView.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Material.h"
#include "engine/ui/Screen.h"
#include "framework/assets/AssetManager.h"
#include "game/GameAreaPaths.h"
#include "game/ItemController.h"
#include "game/Items/Item.h"
#include "game/PooledList.h"
#include "game/RuntimeParam.h"
#include "game/TouchController.h"
#include "game/UserData.h"

namespace {

using ZQGameFrameworkHelper::AssetHelper::AssetManager;

ItemView::AssetSource& Source() {
  static ItemView::AssetSource source;
  static const bool registered = [] {
    // Registered once, on first use; a reset then empties all three loaders, and the bundles are
    // used again.
    engine::StaticResets::Register("game.ItemView.AssetSource", [] { Source() = {}; });
    return true;
  }();
  (void)registered;
  return source;
}

}  // namespace

void ItemView::SetAssetSource(AssetSource source) { Source() = std::move(source); }

std::shared_ptr<engine::Template> ItemView::LoadTemplate(const std::string& name, const std::string& bundle) {
  std::shared_ptr<engine::Template> tpl =
      Source().loadTemplate ? Source().loadTemplate(name)
                            : AssetManager::GetInstance()->LoadObject<engine::Template>("prefabs", bundle, name, false,
                                                                                       ".prefab");
  // The error is logged but null is still returned, so callers need their own fallback.
  if (!tpl) engine::Log::Error("ItemView: the template \"" + name + "\" is missing");
  return tpl;
}

std::shared_ptr<engine::Material> ItemView::LoadGreyMaterial() {
  std::shared_ptr<engine::Material> grey =
      Source().loadMaterial ? Source().loadMaterial("MaterialGray")
                            : AssetManager::GetInstance()->LoadObject<engine::Material>(
                                  "materials", "materials", "MaterialGray", false, ".prefab");
  if (!grey) {
    engine::Log::Warning("ItemView: \"MaterialGray\" is missing; the engine's grey is used");
    grey = engine::Material::GreyMaterial();
  }
  return grey;
}

std::shared_ptr<engine::Sprite> ItemView::LoadItem20Sprite() {
  // The choice hangs on loadTemplate, not loadSprite: a source with templates but no sprites gives
  // null and does not turn to the atlas.
  if (Source().loadTemplate) return Source().loadSprite ? Source().loadSprite("blocksWood", "item20wood") : nullptr;
  return AssetManager::GetInstance()->LoadSpriteFromSpriteAtlas("textures", "textures", "blocksWood", "item20wood",
                                                                true);
}

// The view keeps the pointer to the block list and reads it at each animation, so the list must
// outlive the view.
ItemView::ItemView(ItemController* itemController, std::vector<Item*>* items, engine::Object* root)
    : mItemController(itemController), mItems(items) {
  mGameAreaTemplate = LoadTemplate(GameAreaPaths::kGameArea);
  mItemTemplate = LoadTemplate(GameAreaPaths::kItemWood);
  engine::Object* area = mGameAreaTemplate ? mGameAreaTemplate->Instantiate(root) : nullptr;
  if (!area) area = engine::Object::Create(GameAreaPaths::kGameArea, root);
  mTransform = area;
  if (auto* touch = area->GetComponent<TouchController>())
    touch->itemController = itemController;
  else
    engine::Log::Error("ItemView: the game area has no TouchController; the board takes no touches");
  mItemParent = area->Find(GameAreaPaths::kItems);
  if (!mItemParent) {
    engine::Log::Error("ItemView: the game area has no \"Items\"; blocks go under the game area");
    mItemParent = area;
  }
  mBgTransform = area->Find(GameAreaPaths::kBg);
  // Comes last, because it needs mTransform and mBgTransform to be set.
  CreateBg();
}

void ItemView::CreateBg() {
  engine::Object* area = mTransform.get();
  if (!area) return;
  if (engine::Object* frame = mBgTransform.get()) frame->transform().SetSizeDelta(RuntimeParam::GameSize);
  engine::Object* parent = area->Find(GameAreaPaths::kItemBgs);
  if (!parent) parent = area;
  auto cellTemplate = LoadTemplate(GameAreaPaths::kItemBg);
  const int w = engine::Screen::width();
  // With whole-number sizes the quotient loses its fraction, so the smaller cell needs a height of
  // at least twice the width: 2400 by 1080 gives 2 and side 114, 1920 by 1080 gives 1 and side
  // 134.
  const float side = (w > 0 && engine::Screen::height() / w > 1) ? 114.0f : 134.0f;
  mItemBgTransforms.clear();
  for (int i = 0; i < UserData::MaxCol * UserData::MaxRow; ++i) {
    engine::Object* cell = cellTemplate ? cellTemplate->Instantiate(parent) : engine::Object::Create(GameAreaPaths::kItemBg, parent);
    cell->transform().SetSizeDelta({side, side});
    cell->transform().SetLocalPosition(RuntimeParam::GetItemPos(i));
    mItemBgTransforms.emplace_back(cell);
  }
}

engine::Object* ItemView::ItemBg(int posIndex) const {
  // Null stands both for an index off the board and for a cell object that no longer exists.
  if (posIndex < 0 || posIndex >= static_cast<int>(mItemBgTransforms.size())) return nullptr;
  return mItemBgTransforms[posIndex].get();
}

void ItemView::DealGroups(int count, int minSize, int maxSize, std::vector<std::vector<int>>& groups) {
  groups.clear();
  PooledList<int> left;
  for (int i = 0; i < count; ++i) left->push_back(i);
  while (!left->empty()) {
    // The upper bound is exclusive, hence the + 1. minSize must be at least 1: then no group is
    // empty, and the last group has a last member to carry the callback.
    const int size = engine::Random::Range(minSize, maxSize + 1);
    std::vector<int>& group = groups.emplace_back();
    for (int j = 0; j < size && !left->empty(); ++j) {
      const int at = engine::Random::Range(0, static_cast<int>(left->size()));
      group.push_back((*left)[at]);
      // A drawn index leaves the pool, so each one lands in exactly one group.
      left->erase(left->begin() + at);
    }
  }
}

void ItemView::EnterEffects(std::function<void()> callback) {
  // Stays set until the last cell's end step in DoItemShowEffect clears it.
  ItemController::IsRunAction = true;
  for (const auto& cell : mItemBgTransforms)
    if (engine::Object* c = cell.get()) c->transform().SetLocalScale({0, 0, 0});
  for (Item* item : *mItems)
    if (engine::Object* display = item->transform()) display->transform().SetLocalScale({0, 0, 0});
  if (engine::Object* frame = mBgTransform.get()) {
    frame->transform().SetLocalScale({0, 0, 0});
    engine::DOScale(frame->transform(), kFrameScale, kEnterSeconds).SetEase(engine::Ease::OutBack);
  }

  PooledList<std::vector<int>> groups;
  DealGroups(static_cast<int>(mItemBgTransforms.size()), 2, 3, *groups);
  for (size_t k = 0; k < groups->size(); ++k) {
    // Group 0 starts at 0.2 s and group 10 at 0.4 s. 48 cells in twos and threes make 16 to 24
    // groups, so the last one starts between 0.5 s and 0.66 s.
    const float delay = kFirstGroupDelay + kGroupDelay * static_cast<float>(k);
    const std::vector<int>& group = (*groups)[k];
    for (size_t j = 0; j < group.size(); ++j) {
      const bool ifend = k + 1 == groups->size() && j + 1 == group.size();
      DoItemShowEffect(delay, group[j], ifend, ifend ? callback : nullptr);
    }
  }
}

void ItemView::DoItemShowEffect(float delayTime, int posIndex, bool ifend, std::function<void()> callback) {
  // The board takes touches again as soon as the last cell starts to grow.
  auto end = [callback = std::move(callback)] {
    ItemController::IsRunAction = false;
    if (callback) callback();
  };
  engine::Object* cell = ItemBg(posIndex);
  if (cell) {
    engine::Tween grow =
        engine::DOScale(cell->transform(), 1.0f, kEnterSeconds).SetEase(engine::Ease::OutBack).SetDelay(delayTime);
    if (ifend) grow.OnStart(std::move(end));
  } else if (ifend) {
    // Without a cell there is no tween to start, so the end step runs at once; otherwise the board
    // would stay busy and the callback would be lost.
    end();
  }
  // Blocks grow with the cell they stand on, using the same delay. The loop does not stop at the
  // first match, so blocks sharing a cell all grow.
  for (Item* item : *mItems) {
    if (item->mPosIndex != posIndex) continue;
    if (engine::Object* display = item->transform())
      engine::DOScale(display->transform(), 1.0f, kEnterSeconds).SetEase(engine::Ease::OutBack).SetDelay(delayTime);
  }
}

void ItemView::GameOverEffect(std::function<void()> callback) {
  // With no blocks there is no last member to carry the callback, so it is called directly.
  if (mItems->empty()) {
    if (callback) callback();
    return;
  }
  PooledList<Item*> blocks;
  // The groups hold indices into this copy, so they stay valid even if the board's list changes
  // during the loop.
  blocks->assign(mItems->begin(), mItems->end());
  PooledList<std::vector<int>> groups;
  DealGroups(static_cast<int>(blocks->size()), 4, 7, *groups);
  for (size_t k = 0; k < groups->size(); ++k) {
    const std::vector<int>& group = (*groups)[k];
    for (size_t j = 0; j < group.size(); ++j) {
      // Ten blocks dealt as 6 and 4 give six a delay of 0 s and four a delay of 0.12 s; only the
      // tenth drawn gets the callback.
      const bool last = k + 1 == groups->size() && j + 1 == group.size();
      (*blocks)[group[j]]->SetGameOverEffect(kGreyGroupDelay * static_cast<float>(k), last ? callback : nullptr);
    }
  }
}
