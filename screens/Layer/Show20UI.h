#pragma once
// The milestone screen (a 15 or a 20, or the end of a daily game).
// Placeholder: the screen's own work (objects, buttons, entrance) fills it.
#include "screens/IUiBase.h"

class Show20UI : public IUiBase {
 public:
  Show20UI(int num, bool isShow15or20Ad) : IUiBase(false), mNum(num), mIsShow15or20Ad(isShow15or20Ad) {}
  int num() const { return mNum; }
  bool isShow15or20Ad() const { return mIsShow15or20Ad; }

 private:
  int mNum;
  bool mIsShow15or20Ad;
};
