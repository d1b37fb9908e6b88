#pragma once
// A message with a title, a text and, when asked, a picture; OK or the cross
// closes it.
#include <string>

#include "screens/IUiBase.h"

class InfoUI : public IUiBase {
 public:
  InfoUI(std::string title, std::string content, bool isShowImg)
      : IUiBase("InfoUI"), title(std::move(title)), content(std::move(content)), isShowImg(isShowImg) {}
  void CreateObject() override;
  void AfterShow() override;
  void AfterHide() override;

  std::string title;
  std::string content;
  bool isShowImg;

 private:
  engine::Ref<engine::Object> mImg;
};
