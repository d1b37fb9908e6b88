#pragma once
// The daily leaderboard: the player's own row over the list of top rows
// (filled by ScrollMain on a recycling list).
#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DailyRankUI : public IUiBase {
 public:
  DailyRankUI() : IUiBase("DailyRankUI") {}
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;

 private:
  engine::Ref<engine::Text> mMyRankIndex, mMyRankName, mMyRankScore;
  engine::Ref<engine::Image> mMyRankMedal;
};
