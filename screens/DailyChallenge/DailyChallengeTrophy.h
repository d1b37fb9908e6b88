#pragma once
// The twelve monthly trophies of the current year. In tutorial mode it shows
// itself, flies into the calendar's trophy button and hands over to the
// calendar's pointing hand.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

namespace engine {
class Material;
}

class DailyChallengeTrophy : public IUiBase {
 public:
  // Where the trophies come from and fly to: the calendar's trophy button.
  static constexpr float kButtonX = 325, kButtonY = 750;
  static constexpr float kFlySeconds = 0.6f;
  static constexpr float kTutorialWait = 1.2f;

  explicit DailyChallengeTrophy(bool isTutorial);
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;

  void TrophyClick(int month);
  bool isTutorial() const { return mIsTutorial; }

 private:
  void RunTutorial();

  std::vector<engine::Ref<engine::Object>> mTrophyList;
  engine::Ref<engine::Object> mBg;
  std::shared_ptr<engine::Material> mGrayMaterial;
  bool mIsTutorial;
};
