#pragma once
// Pictures and looks the daily-challenge screens share.
#include <memory>
#include <string_view>

namespace engine {
class Material;
struct Sprite;
}  // namespace engine

namespace DailyPictures {
// A sprite of a sheet of group and bundle "textures" (cached).
std::shared_ptr<engine::Sprite> Texture(std::string_view sheet, std::string_view sprite);
// The pointing hand of the "preload" bundle.
std::shared_ptr<engine::Sprite> Hand(std::string_view sprite);
// The medal of a leaderboard rank 1-3; nullptr for any other rank.
std::shared_ptr<engine::Sprite> RankMedal(int rank);
// The medal of a day with k tasks done; nullptr for none.
std::shared_ptr<engine::Sprite> DayMedal(int k);
// The grey of a trophy not yet won ("NoMaterialGray" of the "materials" bundle).
std::shared_ptr<engine::Material> LockedTrophyMaterial();
}  // namespace DailyPictures
