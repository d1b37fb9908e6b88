/*
 * Fetches the sprites and the material of the daily screens by name through the shared asset
 * manager. The two medal functions choose a sprite name and go through the same sheet lookup;
 * where no medal applies they return null without loading, which callers take as the sign to hide
 * the picture.
 */
#include "screens/DailyChallenge/DailyPictures.h"

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Material.h"
#include "framework/assets/AssetManager.h"
#include "screens/DailyChallenge/DailyChallengePaths.h"

using ZQGameFrameworkHelper::AssetHelper::AssetManager;

namespace DailyPictures {

std::shared_ptr<engine::Sprite> Texture(std::string_view sheet, std::string_view sprite) {
  return AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(
      "textures", "textures", std::string(sheet), std::string(sprite), true, ".png");
}

std::shared_ptr<engine::Sprite> Hand(std::string_view sprite) {
  return AssetManager::GetInstance()->LoadObjectFromAssetBundleSubAssets<engine::Sprite>(
      "preload", "preload", std::string(DailySprites::kHandSheet), std::string(sprite), true, ".png");
}

// Ranks start at 1, so 0 and negative ranks end in the default branch together with 4 and above.
std::shared_ptr<engine::Sprite> RankMedal(int rank) {
  switch (rank) {
    case 1: return Texture(DailySprites::kMedalSheet, DailySprites::kRank1);
    case 2: return Texture(DailySprites::kMedalSheet, DailySprites::kRank2);
    case 3: return Texture(DailySprites::kMedalSheet, DailySprites::kRank3);
    default: return nullptr;
  }
}

// The picture stops changing at 3: a day with 3, 4, 5 or 6 tasks done gets the third medal.
std::shared_ptr<engine::Sprite> DayMedal(int k) {
  if (k == 0) return nullptr;
  if (k == 1) return Texture(DailySprites::kMedalSheet, DailySprites::kMedal1);
  if (k == 2) return Texture(DailySprites::kMedalSheet, DailySprites::kMedal2);
  return Texture(DailySprites::kMedalSheet, DailySprites::kMedal3);
}

std::shared_ptr<engine::Material> LockedTrophyMaterial() {
  return AssetManager::GetInstance()->LoadObject<engine::Material>("materials", "materials", "NoMaterialGray", false,
                                                                    ".prefab");
}

}  // namespace DailyPictures
