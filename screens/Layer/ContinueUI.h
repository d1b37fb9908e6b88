#pragma once
// The offer to continue after a game over by watching a rewarded video, with
// its 10-second count-down; the hearts show the continues left.
#include "engine/core/Ref.h"
#include "screens/IUiBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ContinueUI : public IUiBase {
 public:
  // The close button appears this much later than the entrance would have it.
  static constexpr float kCloseDelay = 2.0f;

  ContinueUI() : IUiBase("ContinueUI") {}
  void Update() override;
  void CreateObject() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterHide() override;

  float countDown() const { return mCountDownTimer; }

 private:
  void Close();
  void Continue();

  engine::Ref<engine::Image> mProgressBar, mItemImg;
  engine::Ref<engine::Text> mItemTxt;
  engine::Ref<engine::Object> mHeart1, mHeart2;
  int mNowNumber = 5;
  float mCountDownTimer = 0;
};
