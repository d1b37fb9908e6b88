#pragma once
// The milestone screen: the first 15 or 20 of a game (it pauses the game and
// closes back into it, with an interstitial), or the result of a daily task:
// success, with the day's progress bar and its medal, or failure.
#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Show20UI : public IUiBase {
 public:
  // Fill of the day's bar after each completed task, and its start.
  static constexpr float kBarFill[] = {0, 0.38f, 0.7f, 1.0f};

  Show20UI(int num, bool isShow15or20Ad) : IUiBase("Show20UI"), mNumber(num), mIsShow15or20Ad(isShow15or20Ad) {}
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;

  // Runs when the screen closes: the interstitial of a milestone, or the
  // streak and the way back to the calendar after a daily result.
  void ShowAD();

  int num() const { return mNumber; }
  bool isShow15or20Ad() const { return mIsShow15or20Ad; }
  // A daily result that reached its count (decided when the screen shows).
  bool dailySuccess() const { return mDailySuccess; }
  // The day's completed tasks the bar shows (0 without a bar).
  int barCount() const { return mBarCount; }

 private:
  void Close();
  void Share();
  void RefreshTexts(int captionId);

  int mNumber;
  bool mIsShow15or20Ad;
  bool mDailySuccess = false;
  int mBarCount = 0;
  engine::Ref<engine::Image> mItemImg;
  engine::Ref<engine::Text> mItemNumTxt;
  engine::Ref<engine::Object> mOverTxt, mCaption, mDailyBar;
  engine::Ref<engine::Image> mDailyBarImg;
  engine::Ref<engine::Object> mDailyMedal1, mDailyMedal2, mDailyMedal3;
};
