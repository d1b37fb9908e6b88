#pragma once
// The in-game bar: score, best score, the counter of 20s (or the daily
// target), the pause button and the row-timer bar. Its per-frame step runs
// the row timer (a new row rises when it runs out and the board is at rest),
// the play-time counter and the score count-up.
//
// Two templates: "GameUI" for tall screens (height at least twice the
// width), "GameUIBig" for the others, whose top bar rests 50 reference pixels
// higher. Both bars ("Rect", "Rect1") slide in from above at the start of a
// game. No entrance parts; the click gate stays closed (the pause button
// does not use it).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GameUI : public IUiBase {
 public:
  // Score font sizes: up to 9999, up to 99999, above.
  static constexpr int kFontSmallScore = 62, kFontMidScore = 52, kFontLargeScore = 46;
  // Local position of both bars while they are away.
  static constexpr float kOutOfScreenY = 500;

  GameUI();

  void Update() override;
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override {}

  void ChangePauseBtnState(bool isShow);
  void ResetProgress();
  void SetScore(int score);
  // Raises the stored best score when best is larger, and shows the best score.
  void SetBestScore(int best);
  engine::Vec3 GetGameUIItemPos() const;
  void SetGameUIPos(bool ifOutOfScreen);
  void MoveToShow(std::function<void()> callback);
  void ProgressHideByTutorial();
  void ProgressShowByTutorial();
  void ShowGameTitleMask(float endValue, float time);
  void CheckProgress();
  void RefreshChallengeTaskUI();

  // Font size of a score text for the value.
  static int ScoreFontSize(int value);
  // The template for a screen size.
  static std::string TemplateFor(int screenWidth, int screenHeight);

  float timer() const { return mTimer; }
  int scoreNumber() const { return mScoreNumber; }
  engine::Vec3 restPosition() const { return mRectPosition; }

 private:
  void Pause();

  engine::Ref<engine::Object> mRect, mRect1, mProgressTransform;
  engine::Vec3 mProgressPos;
  engine::Ref<engine::Text> mScoreTxt, mBestScoreTxt;
  engine::Ref<engine::Image> mProgressImg;
  engine::Ref<engine::Object> pauseBtn;
  engine::Ref<engine::Image> mItemImg;
  engine::Ref<engine::Text> mItemNumTxt, m20CountTxt;
  engine::Ref<engine::Image> mTargetItemImg;
  engine::Ref<engine::Text> mTargetItemNumTxt, mTargetCountTxt;
  float mTimer = 0;
  int mScoreNumber = 0;
  engine::Vec3 mRectPosition;
};
