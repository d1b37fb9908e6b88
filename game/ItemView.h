#pragma once
// The board's view: the game area under the game canvas, the board frame, the
// 48 cell backgrounds, the parent and template of the block displays, and the
// two board-wide animations.
//
// Entrance: everything shrinks to nothing, the frame grows back at once and
// the cells follow in small random groups, 0.02 s apart after 0.2 s; the board
// is busy (IsRunAction) until the last cell starts to grow.
// Grey-out: the blocks turn grey in random groups of 4 to 7, 0.12 s apart; the
// callback runs 0.12 s after the last group.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Template;
class Material;
struct Sprite;
}  // namespace engine
class Item;
class ItemController;

class ItemView {
 public:
  // Where the board's templates ("GameArea", "ItemWood", "ItemBg", "CopyItem")
  // and materials come from: the packed "prefabs"/"game" and
  // "materials"/"materials" bundles unless a test installs its own.
  struct AssetSource {
    std::function<std::shared_ptr<engine::Template>(const std::string& name)> loadTemplate;
    std::function<std::shared_ptr<engine::Material>(const std::string& name)> loadMaterial;
    std::function<std::shared_ptr<engine::Sprite>(const std::string& sheet, const std::string& name)> loadSprite;
  };
  static void SetAssetSource(AssetSource source);
  // A template of the "prefabs" group; a test source is asked by name only.
  static std::shared_ptr<engine::Template> LoadTemplate(const std::string& name, const std::string& bundle = "game");
  // "MaterialGray"; the engine's grey material when it cannot be loaded.
  static std::shared_ptr<engine::Material> LoadGreyMaterial();
  // The tile of a removed 20: "item20wood" of the sheet "blocksWood".
  static std::shared_ptr<engine::Sprite> LoadItem20Sprite();

  // The random deal of both animations: 0..count-1 into groups whose sizes
  // are drawn from minSize..maxSize (the last one smaller when fewer are
  // left), each member drawn from those left; groups in drawing order.
  static void DealGroups(int count, int minSize, int maxSize, std::vector<std::vector<int>>& groups);

  // The frame's scale at the end of the entrance, and the cells' timing.
  static constexpr engine::Vec3 kFrameScale{1.1f, 1.09f, 1.0f};
  static constexpr float kEnterSeconds = 0.6f;
  static constexpr float kFirstGroupDelay = 0.2f;
  static constexpr float kGroupDelay = 0.02f;
  static constexpr float kGreyGroupDelay = 0.12f;

  ItemView(ItemController* itemController, std::vector<Item*>* items, engine::Object* root);

  void CreateBg();
  void EnterEffects(std::function<void()> callback);
  void DoItemShowEffect(float delayTime, int posIndex, bool ifend, std::function<void()> callback);
  void GameOverEffect(std::function<void()> callback);

  engine::Object* transform() const { return mTransform.get(); }
  engine::Object* ItemParent() const { return mItemParent.get(); }
  const engine::Template* ItemTemplate() const { return mItemTemplate.get(); }
  engine::Object* ItemBg(int posIndex) const;
  // The board frame "Bg".
  engine::Object* BgFrame() const { return mBgTransform.get(); }

 private:
  std::shared_ptr<engine::Template> mGameAreaTemplate;
  std::shared_ptr<engine::Template> mItemTemplate;
  engine::Ref<engine::Object> mTransform;
  engine::Ref<engine::Object> mItemParent;
  engine::Ref<engine::Object> mBgTransform;
  std::vector<engine::Ref<engine::Object>> mItemBgTransforms;
  [[maybe_unused]] ItemController* mItemController;
  std::vector<Item*>* mItems;
};
