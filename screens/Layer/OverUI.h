#pragma once
// The results screen of a normal game: score, best score, the 20s of the
// game, the starting number of the next game, the trophy presentation of a
// new record, the daily-challenge unlock presentation after the first 20
// ever, and afterwards the interstitial and the rating or notification prompt.
//
// Its buttons stay shut while the results come in; only the daily button
// works then (and opens them all). Everything the presentation schedules dies
// with the screen, so a replay during it cannot reach into the next game.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "screens/IUiBase.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
class SkeletonAnimation;
}  // namespace engine

class OverUI : public IUiBase {
 public:
  // Hole of the cut-out at the start and the end of the unlock presentation.
  static constexpr float kHollowStart = 1500, kHollowEndX = 300, kHollowEndY = 100;
  static constexpr float kHollowStepX = 40, kHollowStepY = 46.67f;
  // Seconds from the show to the end event without and with a new record.
  static constexpr float kEndPlain = 2.0f, kEndRecord = 5.2f;

  OverUI() : IUiBase("OverUI") {}
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;
  void OnDestroy() override;

  void OverActionEndEvent();
  void SelectDifficult(int difficult);
  // The store's rating sheet; no button is bound to it.
  void Grade();

  bool isNewRecord() const { return mIsNewRecord; }
  bool dailyCanClick() const { return mDailyCanClick; }
  bool canSelectDifficult2() const { return mCanSelectDifficult2; }
  bool canSelectDifficult3() const { return mCanSelectDifficult3; }
  // The ribbon effect, once made (at the top level of the scene).
  engine::Object* effectCaidai() const { return mEffectCaidai.get(); }
  bool handLoopRuns() const { return mDailyHandAction.IsActive(); }

 private:
  void Replay();
  void GoHome();
  void DailyChallenge();
  void Email();
  void Share();
  void Rank();
  // Each entrance part but the title pops in after its delay from start;
  // boxEarlier moves the four boxes forward. The end event follows the last.
  void PopParts(engine::Sequence& seq, float start, float boxEarlier);
  void PlayRecord();
  engine::Routine DailyUnlock(std::weak_ptr<bool> live);
  engine::Object* Ribbon();

  engine::Ref<engine::Object> mEffectCaidai;
  engine::Ref<engine::Text> mScoreTxt, mBestScoreTxt;
  engine::Ref<engine::Object> mJiangbeiParent, mJiangbeiYinying, mJiangbei;
  std::vector<engine::Ref<engine::Object>> mHights;
  engine::Ref<engine::Object> mSelectImg, mDifficult1Btn, mDifficult2Btn, mDifficult3Btn;
  engine::Ref<engine::Image> mItemImg;
  engine::Ref<engine::Text> mItemTxt, m20CountTxt;
  bool mIsNewRecord = false;
  bool mCanSelectDifficult2 = false, mCanSelectDifficult3 = false;
  bool mDailyCanClick = true;
  engine::Ref<engine::Object> mDailyMask, mDailyTutorial;
  engine::Ref<engine::Image> mDailyHollow, mDailyHand, mDailyBtnMaskImg;
  engine::Ref<engine::SkeletonAnimation> mDailyUnlockAnim;
  engine::Sequence mDailyHandAction;
  engine::Ref<engine::Object> mMask;
  // Cleared when the manager removes the screen; the unlock routine (which
  // runs on the manager) stops at its next step.
  std::shared_ptr<bool> mPresentationLive = std::make_shared<bool>(true);
};
