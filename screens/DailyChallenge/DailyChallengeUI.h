#pragma once
// The daily-challenge calendar: one month of day cells with their medals, the
// month's trophy, the selected day's progress and the buttons to start, to
// the leaderboard, to the statistics and to the trophies; on the first visit
// it shows the trophies and then points at the start button.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "screens/IUiBase.h"

namespace engine {
class Image;
class Material;
class Text;
}  // namespace engine

class DailyChallengeUI : public IUiBase {
 public:
  static constexpr int kCells = 31;
  static constexpr int kColumns = 7;
  // Bar fill for 0, 1, 2 and more tasks done.
  static constexpr float kFills[] = {0, 0.38f, 0.7f, 1};

  DailyChallengeUI();
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;
  void Update() override;

  void RefreshMonthItem(int year, int month);
  void RefreshDayItem(int day);
  void RunTutorialAction();

  void LastMonthClick();
  void NextMonthClick();
  void StartEvent();
  void DailyItemClick(int index);

  bool startTutorial() const { return mStartTutorial; }
  bool handLoopRunning() const { return mDailyHandAction.valid() && mDailyHandAction.IsActive(); }
  engine::Object* cell(int index) const { return mDailyItems[static_cast<size_t>(index)].get(); }

 private:
  void Tutorial();
  void TrophyBtnEvent();
  void RankEvent();
  void InfoBtnEvent();
  void SetMonthLabel();
  void StopTrophyLight();

  std::array<std::string, 12> mMonthStrs;
  engine::Ref<engine::Text> mMonthTxt;
  engine::Ref<engine::Object> mMiddle;
  std::array<engine::Ref<engine::Object>, kCells> mDailyItems;
  engine::Ref<engine::Object> mSelect;
  engine::Ref<engine::Image> mDownPercentBar;
  engine::Ref<engine::Image> mDownStartBtnImg;
  engine::Ref<engine::Text> mDownStartBtnTxt;
  engine::Ref<engine::Text> mDownUnsolvedTxt;
  engine::Ref<engine::Image> mTrophyImg;
  engine::Ref<engine::Text> mTrophyTxt;
  engine::Ref<engine::Object> mTrophyLight;
  std::shared_ptr<engine::Material> mGrayNoMaterial;
  engine::Ref<engine::Object> mTutorialGo;
  engine::Ref<engine::Image> mTutorialHandImg;
  engine::Sequence mDailyHandAction;
  engine::Tween mTrophyLightTween;
  bool mStartTutorial = false;
};
